/*
 * Lets the board take part as a zone that accepts a piece at any position, and keeps each piece's
 * state in step with that. The container answers questions about the zone from its view alone,
 * while the systems react to the attach, detach and hover signals that name the board's id.
 * Attaching marks the piece, asks for it to be parented under the zone's transform and for its
 * scale to go to 1; detaching takes the mark off. Hovering asks for the dropped size in advance,
 * so that the piece does not jump in size when it lands.
 */
#include "puzzle/board/zones/zone_assembly.hpp"

#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {
namespace {

constexpr float DurationScale = 0.05f;

/// It keeps no list: a piece on the board has `ComponentPuzzleOnAssembly`.
class ContainerZoneInputAssembly final : public IContainerZoneInput {
public:
    explicit ContainerZoneInputAssembly(ViewZoneInputAssembly& view) : _view(&view) {}

    const ViewZoneInputAssembly& ViewZoneInput() const { return *_view; }

    bool ContainsZone(const std::string& zoneId) const override { return zoneId == _view->GetZoneId(); }
    // Gives the board's id whatever the piece or position, so a caller that takes the first answer
    // would not reach a zone asked after this one.
    std::optional<std::string> CanAttachPuzzle(EcsEntity, Vector2) const override {
        return _view->GetZoneId();
    }
    // Attaching and detaching are empty because the systems below set and remove the piece's mark
    // when the signals reach them.
    void AttachPuzzle(EcsEntity, const std::string&) override {}
    void DetachPuzzle(EcsEntity) override {}
    std::optional<std::string> TryHoverByPuzzle(EcsEntity) const override { return _view->GetZoneId(); }

private:
    Handle<ViewZoneInputAssembly> _view;
};

class SystemDetachFromAssembly final : public IEcsSystem {
public:
    SystemDetachFromAssembly(EcsWorld& world, ContainerZoneInputAssembly& zone)
        : _zone(zone), _detached(world.Filter().With<MarkerPuzzle, SignalDetachedFromZone>()) {}

    void OnUpdate(float) override {
        // The component removed here is not one that the filter asks for, so removing it leaves
        // the set being walked unchanged.
        for (const EcsEntity piece : _detached) {
            if (_zone.ContainsZone(piece.Get<SignalDetachedFromZone>().ZoneId))
                piece.Remove<ComponentPuzzleOnAssembly>();
        }
    }

private:
    ContainerZoneInputAssembly& _zone;
    EcsFilter _detached;
};

class SystemAttachToAssembly final : public IEcsSystem {
public:
    SystemAttachToAssembly(EcsWorld& world, ContainerZoneInputAssembly& zone)
        : _world(world), _zone(zone), _attached(world.Filter().With<MarkerPuzzle, SignalAttachedToZone>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _attached) {
            const auto& [zoneId, isInitial] = piece.Get<SignalAttachedToZone>();
            if (!_zone.ContainsZone(zoneId)) continue;
            piece.Set<ComponentPuzzleOnAssembly>();
            // From here on the zoom reaches the piece through its parent.
            _world.Publish(RequestUpdateParent{piece, &_zone.ViewZoneInput().TransformZone()});
            // The parent already applies the zoom, so the piece needs no factor of its own.
            // Keeping the hover scale here would apply the zoom twice.
            _world.Publish(RequestAnimateScale{piece, 1, DurationScale, isInitial});
            piece.Set(SignalPuzzleDroppedOnAssembly{isInitial});
        }
    }

private:
    EcsWorld& _world;
    ContainerZoneInputAssembly& _zone;
    EcsFilter _attached;
};

/// Shows a free piece at the size that it will have once it is dropped.
class SystemHoverAssembly final : public IEcsSystem {
public:
    SystemHoverAssembly(EcsWorld& world, ContainerZoneInputAssembly& zone)
        : _world(world), _zone(zone), _hovering(world.Filter().With<MarkerPuzzle, SignalHoveredZone>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _hovering) {
            const float width = piece.Get<ComponentSizeLocal>().sizeLocal.x;
            // The width is the divisor below, so a piece without a positive width gets no request
            // and keeps its scale.
            if (!_zone.ContainsZone(piece.Get<SignalHoveredZone>().ZoneId) || width <= 0) continue;
            // Turns the width on the board into a factor of the piece's own width: 150 on the
            // board for a local width of 200 gives 0.75.
            const float scale = _zone.ViewZoneInput().ViewAssembly().GetSizeViewPuzzleScaled(piece).x / width;
            _world.Publish(
                RequestAnimateScale{piece, scale, DurationScale, piece.Has<SignalDetachedFromZone>()});
        }
    }

private:
    EcsWorld& _world;
    ContainerZoneInputAssembly& _zone;
    EcsFilter _hovering;
};

}  // namespace

JIGSAW_TYPE(ViewZoneInputAssembly);

void ViewZoneInputAssembly::Describe(Fields<ViewZoneInputAssembly>& fields) {
    fields.Base<ViewZoneInput>();
    // Both handles are required because the accessors dereference them without a check.
    fields("viewAssembly", &ViewZoneInputAssembly::viewAssembly).Required();
    fields("transformZone", &ViewZoneInputAssembly::transformZone).Required();
}

JIGSAW_TYPE(InstallerViewZoneInputAssembly);

void InstallerViewZoneInputAssembly::Describe(Fields<InstallerViewZoneInputAssembly>& fields) {
    fields("viewZoneInputAssembly", &InstallerViewZoneInputAssembly::viewZoneInputAssembly).Required();
}

void InstallerViewZoneInputAssembly::InstallBindings(Container& container) {
    viewZoneInputAssembly.Bind(container).As<ViewZoneInputAssembly>();
    // Bound under its own type as well, because the systems here need the view, which the
    // interface does not offer.
    container.Bind<ContainerZoneInputAssembly>().As<IContainerZoneInput, ContainerZoneInputAssembly>();
}

void InstallerSystemsZoneInputAssembly::InstallBindings(Container& container) {
    // Detaching comes before attaching, so a piece that carries both signals for the board ends up
    // marked as on it. The cleanup comes before the attach system, which sets the drop signal;
    // after it, the signal would be gone before later systems could see it.
    BindSystems<SystemDetachFromAssembly, SystemCleanup<SignalPuzzleDroppedOnAssembly>,
                SystemAttachToAssembly, SystemHoverAssembly>(container);
}

}  // namespace jigsaw::inline puzzle
