/*
 * Flies tagged pieces to places behind the items the tray shows and has them attached there.
 * `SystemReturnPuzzle` answers a request by giving each tagged piece a target and a duration: a
 * target inside the tray's right edge is reached by a simulated drag, a farther one by a plain
 * move. Markers pass the pieces on from system to system. `MarkerNeedApplyAttachScroll` leads a
 * moved piece to `SystemApplyZoneInputPuzzleReturn`, and `MarkerProcessReturnPuzzle` lets
 * `SystemReturnPuzzleEnd` recognise a landing and request active input targets again.
 */
#include "features/game_screen/puzzle_return.hpp"

#include <algorithm>

#include "app/support/rect_layout.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"
#include "puzzle/board/zones/zone_scroll.hpp"
#include "services/audio_localization/audio/key_audio.hpp"
#include "services/audio_localization/audio/service_audio.hpp"

namespace jigsaw::inline features {
namespace {

constexpr auto ZoneIdTray = "1";

// Attaches the pieces that were moved past the tray's edge. The filter holds a piece back while a
// position animation or a simulated drag is still on it, so that the attachment does not compete
// with a running movement.
class SystemApplyZoneInputPuzzleReturn final : public IEcsSystem {
public:
    explicit SystemApplyZoneInputPuzzleReturn(EcsWorld& world)
        : _world(world),
          _arrived(world.Filter()
                       .With<MarkerNeedApplyAttachScroll>()
                       .Without<ComponentAnimationPosition, ComponentSimulateDrag>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _arrived) {
            _world.Publish(RequestDetachFromZoneInput{piece});
            _world.Publish(RequestAttachToZoneInput{
                .Entity = piece, .ZoneInputId = ZoneIdTray, .InitialAttachment = false, .FromInput = true});
            // Takes the piece out of the filter. If the marker stayed, the next update would
            // request the same attachment again.
            piece.Remove<MarkerNeedApplyAttachScroll>();
            piece.Remove<ComponentInputTargetWaitToAttach>();
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _arrived;
};

class SystemReturnPuzzleStartSound final : public IEcsSystem {
public:
    SystemReturnPuzzleStartSound(EcsWorld& world, IServiceAudio& serviceAudio)
        : _world(world), _serviceAudio(serviceAudio) {}

    void OnUpdate(float) override {
        // One sound per update, however many return events were published.
        if (!_world.Published<EventStartReturn>().IsEmpty())
            _serviceAudio.PlayAudio(KeyAudio::s_puzzle_return_multiple);
    }

private:
    EcsWorld& _world;
    IServiceAudio& _serviceAudio;
};

// Spreads the tagged pieces over the slots behind the tray's visible items and starts their
// movements.
class SystemReturnPuzzle final : public IEcsSystem {
public:
    SystemReturnPuzzle(EcsWorld& world, IViewCamera& viewCamera,
                       IContainerScrollsZones& containerScrollsZones,
                       ConfigPuzzleReturnTime configPuzzleReturnTime)
        : _world(world),
          _viewCamera(viewCamera),
          _containerScrollsZones(containerScrollsZones),
          _config(configPuzzleReturnTime),
          _toReturn(world.Filter().With<MarkerReturnPuzzle>()) {}

    void OnUpdate(float) override {
        for (const RequestSinglePuzzlesReturn& request : _world.Consume<RequestSinglePuzzlesReturn>()) {
            _world.Raise(EventStartReturn{});
            Launch(request.PuzzleAmount);
        }
    }

private:
    void Launch(int amount) {
        const ViewZoneInputScroll* zone = _containerScrollsZones.FindViewZoneById(ZoneIdTray);
        if (!zone || !zone->viewScrollPuzzles)
            return RirEreruv::Exception("Couldn't return pieces, there is no tray");
        const ViewScrollPuzzles& tray = *zone->viewScrollPuzzles;

        // The slots continue behind the items that the tray shows, in world units.
        const RectTransform& viewport = tray.Viewport();
        const float visible = static_cast<float>(tray.VisibleItemsCount());
        const float width = viewport.TransformVector(tray.GetSizeViewPuzzle()).x;
        const float spacing = viewport.TransformVector({tray.Params.ContentSpacing, 0}).x;
        const float padding = viewport.TransformVector({tray.Params.ContentPadding.left, 0}).x;
        const Rect rect = ExtensionsRectLayout::GetWorldRect(viewport);
        const float xMin = rect.x;
        const float xRight = rect.x + rect.width;
        // Lets targets run four pieces and three gaps past the right edge. With an edge at 100, a
        // width of 10 and a spacing of 2, the limit is 146.
        const float xMax = xRight + 4 * width + 3 * spacing;
        const float y = viewport.WorldPosition().y;
        // For 5 pieces and 0.5 seconds the step is 0.1, so they arrive after 0.1, 0.2 and so on up
        // to 0.5. The amount must be above zero and equal the number of tagged pieces for the last
        // arrival to fall on the configured time.
        const float step = _config.timeToReturnPuzzlesSec / static_cast<float>(amount);

        float duration = 0;
        int index = 0;
        for (const EcsEntity piece : _toReturn) {
            // The centre of the piece's slot. With a left edge at 0, padding 5, width 10, spacing
            // 2 and 3 visible items, the first piece goes to 5 + 3 * 12 + 5 = 46 and the next to
            // 58. Pieces past the limit share `xMax` as their target.
            const float x = std::clamp(
                xMin + padding + (visible + static_cast<float>(index++)) * (width + spacing) + 0.5f * width,
                xMin, xMax);
            const Vector2 from =
                _viewCamera.WorldToScreenPoint(piece.Get<ComponentPositionWorld>().positionWorld);
            const Vector2 to = _viewCamera.WorldToScreenPoint({x, y});
            // Judged by the piece's centre; a centre exactly on the edge still counts as inside
            // and is dragged.
            const bool beyondEdge = x > xRight;
            Prepare(piece, beyondEdge);
            duration += step;
            if (beyondEdge) {
                _world.Publish(RequestAnimatePositionWorld{
                    .Entity = piece, .PositionWorldTo = {x, y}, .Duration = duration});
            } else {
                _world.Publish(RequestSimulateDrag{.Entity = piece,
                                                   .PositionScreenFrom = from,
                                                   .PositionScreenTo = to,
                                                   .Duration = duration});
            }
        }
    }

    void Prepare(EcsEntity piece, bool beyondEdge) {
        if (beyondEdge) piece.Set<MarkerNeedApplyAttachScroll>();
        piece.Set<MarkerIgnoreScrollCreateEmptyItem>();
        piece.Set<MarkerAttachToEndInputZone>();
        piece.Set<MarkerProcessReturnPuzzle>();
        // The request for this piece is now served; with the marker left on, a later request would
        // launch it again.
        piece.Remove<MarkerReturnPuzzle>();
        // One such request goes out per launched piece, and `SystemReturnPuzzleEnd` sends the
        // opposite one per landed piece. Keep the two paired.
        _world.Publish(RequestInputTargetsSetActive{.Value = false});
    }

    EcsWorld& _world;
    IViewCamera& _viewCamera;
    IContainerScrollsZones& _containerScrollsZones;
    ConfigPuzzleReturnTime _config;
    EcsFilter _toReturn;
};

class SystemReturnPuzzleEnd final : public IEcsSystem {
public:
    // The process marker narrows the attach signal to pieces launched here, so a piece that gets
    // into the tray in another way does not switch the input targets on.
    explicit SystemReturnPuzzleEnd(EcsWorld& world)
        : _world(world), _landed(world.Filter().With<MarkerProcessReturnPuzzle, SignalAttachedToScroll>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _landed) {
            piece.Remove<MarkerProcessReturnPuzzle>();
            _world.Publish(RequestInputTargetsSetActive{.Value = true});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _landed;
};

}  // namespace

void InstallerSystemsCorePuzzleReturn::InstallBindings(Container& container) {
    BindSystems<SystemApplyZoneInputPuzzleReturn, SystemReturnPuzzleStartSound>(container);
    // The half second covers a whole batch, not a single piece.
    BindSystem<SystemReturnPuzzle>(container).WithArguments(ConfigPuzzleReturnTime{0.5f});
    BindSystem<SystemReturnPuzzleEnd>(container);
}

}  // namespace jigsaw::inline features
