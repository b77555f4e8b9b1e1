/*
 * Lets the player pull a piece out of the tray in one gesture, by handing the drag from the item
 * view's entity to the piece itself. One system watches the dragged items and publishes a request
 * once the finger has left the list's band towards a greater screen y. Another consumes the
 * request: it moves the piece to the finger, makes it an active input target and publishes a
 * pointer press and a drag start for it. A third switches the lists' own dragging off while a
 * piece is being moved.
 */
#include "puzzle/board/zones/forward_drag.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "app/support/rect_layout.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/scene/rect_transform.hpp"
#include "puzzle/board/tray/tray_items.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/config_screen_game.hpp"

namespace jigsaw::inline puzzle {
namespace {

EcsFilter ActiveTargets(EcsWorld& world) {
    return world.Filter().With<MarkerInputTarget, ComponentInputTargetActive>();
}

/// Whether the point lies within the list's band across its scroll axis, edges included.
bool IsScrollingPosition(const IViewCamera& camera, Vector2 positionScreen, const ViewScrollPuzzles& list) {
    // The list has a like test of its own for pointer events. Here only a screen position is at
    // hand, so the view camera turns it into a world point.
    const Vector2 point = camera.ScreenToWorldPoint(positionScreen);
    const Rect viewport = ExtensionsRectLayout::GetWorldRect(list.Viewport());
    switch (list.GetOrientation()) {
        case ScrollOrientation::Horizontal:
            return viewport.YMin() <= point.y && point.y <= viewport.YMin() + viewport.height;
        case ScrollOrientation::Vertical:
            return viewport.XMin() <= point.x && point.x <= viewport.XMin() + viewport.width;
    }
    throw std::out_of_range(
        fmt::format("A list cannot lie in orientation {}", static_cast<int>(list.GetOrientation())));
}

class SystemScrollPuzzlesForwardDrag final : public IEcsSystem {
public:
    SystemScrollPuzzlesForwardDrag(EcsWorld& world, IViewCamera& camera)
        : _world(world),
          _camera(camera),
          _items(ActiveTargets(world).With<MarkerScrollPuzzlesItem, ComponentViewTransformable>()),
          _itemsDragged(_items.With<SignalPointerDragging, ComponentPointerDragging>()),
          _piecesDragged(ActiveTargets(world).With<MarkerPuzzle, ComponentPointerDragging>()) {}

    void OnUpdate(float) override {
        // The list moves its items without the world's knowing.
        for (const EcsEntity item : _items) _world.Publish(RequestRebuildTransformable{item});
        // While a piece is being dragged nothing more is forwarded, which also keeps the same item
        // from starting its piece again on later updates. The rebuild requests above are sent
        // regardless.
        if (!_piecesDragged.IsEmpty()) return;

        for (const EcsEntity item : _itemsDragged) {
            const auto& [list, view] = item.Get<MarkerScrollPuzzlesItem>();
            const ComponentPointerDragging& drag = item.Get<ComponentPointerDragging>();
            // A finger still within the band belongs to the list, and this ends the pass for the
            // remaining items too.
            if (IsScrollingPosition(_camera, drag.positionDragScreen, *list)) return;
            // Outside the band only a greater y than at the start counts: for a drag begun at y
            // 200, a finger at 320 forwards the piece and one at 150 does not.
            if (drag.positionDragScreen.y <= drag.positionDragScreenStart.y) continue;
            // An empty cell sends an empty entity, which the receiving system drops. The item's
            // world rectangle goes along because the offset may be worked out from its height.
            _world.Publish(RequestForwardDragToPuzzle{
                .Entity = view->ViewModel ? view->ViewModel->EntityPuzzle : EcsEntity(),
                .PositionScreenMouse = drag.positionDragScreen,
                .StartInput = true,
                .RectWorldPuzzleForOffset = item.Get<ComponentRectNode>().WorldRect(),
                .PositionOffsetFromEntity = drag.PositionOffsetFromEntity});
        }
    }

private:
    EcsWorld& _world;
    IViewCamera& _camera;
    // Declared before _itemsDragged, which the constructor builds from it; members are initialised
    // in the order of their declaration.
    EcsFilter _items;
    EcsFilter _itemsDragged;
    EcsFilter _piecesDragged;
};

class SystemForwardDragToPuzzle final : public IEcsSystem {
public:
    SystemForwardDragToPuzzle(EcsWorld& world, IViewCamera& camera, IServiceConfigDragPuzzle& config)
        : _world(world),
          _forwarded(world.Filter().With<ComponentForwardingDrag>()),
          _camera(camera),
          _config(config) {}

    void OnUpdate(float) override {
        for (const RequestForwardDragToPuzzle& request : _world.Consume<RequestForwardDragToPuzzle>()) {
            const EcsEntity& piece = request.Entity;
            // A piece that is already held or dragged has its own input running, and a further
            // request must not restart it.
            if (piece && !piece.Has<ComponentPointerHeld>() && !piece.Has<ComponentPointerDragging>()) {
                ForwardDragToPuzzle(request);
            }
        }
        // The filter does not show the marks just added.
        for (const EcsEntity piece : _forwarded) {
            piece.Set(SignalForwardedDrag{piece.Get<ComponentForwardingDrag>().positionScreen});
            piece.Remove<ComponentForwardingDrag>();
        }
    }

private:
    void ForwardDragToPuzzle(const RequestForwardDragToPuzzle& request) {
        const EcsEntity& piece = request.Entity;
        const Vector2 finger = request.PositionScreenMouse;
        const Vector2 offset = GetOffsetFromEntity(request);
        // The offset is in screen pixels, so it is added to the finger before the conversion to
        // world space.
        _world.Publish(RequestUpdatePositionWorld{piece, _camera.ScreenToWorldPoint(finger + offset)});

        // The piece becomes an active target before the input requests below name it.
        TrySetInputTarget(piece);
        if (request.StartInput) {
            _world.Publish(RequestInputPointerDown{finger, piece});
            _world.Publish(RequestInputDragStart{finger, piece, offset});
        }
        // A mark that is already there keeps its earlier position.
        if (!piece.Has<ComponentForwardingDrag>()) piece.Set(ComponentForwardingDrag{finger});
    }

    Vector2 GetOffsetFromEntity(const RequestForwardDragToPuzzle& request) const {
        // With the setting off, the piece keeps the offset at which the item was grabbed.
        if (!_config.IsEnabledPuzzleOffsetOnDetachFromScroll()) return request.PositionOffsetFromEntity;
        const float height = GetSizePuzzleForOffset(request.RectWorldPuzzleForOffset);
        // The setting is used as a fraction of the height: with an item 100 pixels high and a
        // value of 0.2 the offset is 100 * (0.2 + 0.5), or 70 pixels. The half accounts for the
        // distance from a piece's middle to its edge, and the setting adds the gap beyond it.
        return {0, height * (_config.GetOffsetDragInPercentOfPuzzleSize() + 0.5f)};
    }

    /// The item's height in screen pixels.
    float GetSizePuzzleForOffset(const Rect& rectWorldPuzzleForOffset) const {
        // Both corners pass through the camera, so the height follows its current scale.
        return _camera.WorldToScreenPoint(rectWorldPuzzleForOffset.Max()).y -
               _camera.WorldToScreenPoint(rectWorldPuzzleForOffset.Min()).y;
    }

    /// The piece takes input again, hidden as it was in the tray.
    static void TrySetInputTarget(const EcsEntity& piece) {
        // The drag component is added only together with the marker; a piece that is already a
        // target keeps its present drag setting. Being active is checked apart from this, so a
        // target that was switched off is switched on again.
        if (!piece.Has<MarkerInputTarget>()) {
            piece.Set<MarkerInputTarget>();
            piece.Set<ComponentInputTargetActiveDrag>();
        }
        if (!piece.Has<ComponentInputTargetActive>()) piece.Set<ComponentInputTargetActive>();
    }

    EcsWorld& _world;
    EcsFilter _forwarded;
    IViewCamera& _camera;
    IServiceConfigDragPuzzle& _config;
};

class SystemScrollEnabledOnDrag final : public IEcsSystem {
public:
    SystemScrollEnabledOnDrag(EcsWorld& world, IContainerViewScrolls& scrolls)
        : _moving(world.Filter().With<MarkerPuzzle, SignalPointerDragging>()), _scrolls(scrolls) {}

    void OnUpdate(float) override {
        // Written on every update, so it replaces what the list last set from the pointer's
        // position. If a list is itself being dragged when a piece starts to move, the change to
        // false makes it end that drag at its next step.
        for (const auto& scroll : _scrolls.GetScrollsAll()) scroll->SetDragEnabled(_moving.IsEmpty());
    }

private:
    EcsFilter _moving;
    IContainerViewScrolls& _scrolls;
};

}  // namespace

void InstallerSystemsScrollForwardDrag::InstallBindings(Container& container) {
    BindSystem<SystemScrollPuzzlesForwardDrag>(container);
}

void InstallerSystemsInputPuzzleForwardDrag::InstallBindings(Container& container) {
    // The cleanup is listed ahead of the system that sets the signal, so that a new signal is not
    // removed in the update that made it and other systems can read it.
    BindSystems<SystemCleanup<SignalForwardedDrag>, SystemForwardDragToPuzzle>(container);
}

void InstallerSystemsScrollEnabledDrag::InstallBindings(Container& container) {
    BindSystem<SystemScrollEnabledOnDrag>(container);
}

}  // namespace jigsaw::inline puzzle
