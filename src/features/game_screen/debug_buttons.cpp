/*
 * Adds cheat buttons to the game screen that finish the puzzle, bring one group into place, or
 * zoom the board. The initializer wraps each button found in the window in an entity with a
 * marker, and the two systems here watch for a press on their own marker. Both move pieces through
 * the same requests, in the order detach, attach to the board, set position, but one presents the
 * move as set-up and the other as a player's drop. That difference decides whether progress has to
 * be requested separately.
 */
#include "features/game_screen/debug_buttons.hpp"

#include <cmath>

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "features/cheats/service_cheat.hpp"
#include "features/cheats/service_cheat_game.hpp"
#include "features/game_screen/assembly_zoom.hpp"
#include "features/start/key_scene_game.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/progress.hpp"
#include "ui/components/button_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

// The zone id under which both cheats attach pieces, whatever zone a piece was in before.
constexpr auto ZoneBoard = "0";

struct MarkerButtonDebugCompletePuzzle {};
struct MarkerButtonCheatConnectOne {};

// Makes the buttons once and afterwards changes only their visibility. Hidden buttons get entities
// too, so a later change of the settings can show them without searching the window again.
class InitializerViewButtonCheat final : public IEcsInitializer {
public:
    InitializerViewButtonCheat(EcsWorld& world, IServiceCheat& serviceCheat,
                               IServiceCheatGame& serviceCheatGame, WindowWidgets* windowWidgets)
        : _world(world),
          _serviceCheat(serviceCheat),
          _serviceCheatGame(serviceCheatGame),
          _window(windowWidgets),
          _complete(world.Filter().With<MarkerButtonDebugCompletePuzzle>()),
          _connectOne(world.Filter().With<MarkerButtonCheatConnectOne>()),
          _zoom(world.Filter().With<MarkerButtonZoom>()) {}

    void OnAwake() override {
        const bool visible = CheatButtonsEnabled();
        // Without a window there are no buttons, but the subscription is still made and Dispose
        // removes it.
        if (_window) {
            Create<MarkerButtonDebugCompletePuzzle>(KeyWindowGameElement::ButtonFinal, visible);
            Create<MarkerButtonCheatConnectOne>(KeyWindowGameElement::ButtonAttachOne, visible);
            Create<MarkerButtonZoom>(KeyWindowGameElement::ButtonZoom, visible);
        }
        _serviceCheatGame.OnStateChanged += {this, &InitializerViewButtonCheat::OnStateChanged};
    }

    void Dispose() override {
        _serviceCheatGame.OnStateChanged -= {this, &InitializerViewButtonCheat::OnStateChanged};
    }

private:
    bool CheatButtonsEnabled() const {
        // Both conditions must hold. They are evaluated on awake and when the game cheat settings
        // change; a change of the general cheat switch alone does not refresh the buttons.
        return _serviceCheat.CheatsEnabled() && _serviceCheatGame.GetState().enableCheatButtons;
    }

    // The window may hold several buttons under one id, and each gets its own entity. The marker
    // decides which system reacts to it and which filter finds it again in OnStateChanged.
    template <class Marker>
    void Create(std::string_view id, bool visible) {
        for (ButtonComponent* button :
             ExtensionsWindowObject::FindWithSearchId<ButtonComponent>(*_window, id)) {
            const EcsEntity entity = ExtensionsEntityButton::CreateEntityButton(_world, *button);
            entity.Set<Marker>();
            Show(entity, visible);
        }
    }

    void OnStateChanged() {
        const bool visible = CheatButtonsEnabled();
        for (const EcsFilter* buttons : {&_complete, &_connectOne, &_zoom}) {
            for (const EcsEntity button : *buttons) Show(button, visible);
        }
    }

    void Show(EcsEntity button, bool visible) {
        _world.Publish(
            RequestWindowObjectActivity{.Entity = button, .Value = visible, .ShowHideLayoutElement = true});
    }

    EcsWorld& _world;
    IServiceCheat& _serviceCheat;
    IServiceCheatGame& _serviceCheatGame;
    WindowWidgets* _window;
    EcsFilter _complete;
    EcsFilter _connectOne;
    EcsFilter _zoom;
};

/// Puts every piece, fixed or not, at its own place on the board, upright. The board takes those moves as
/// its own set-up and counts no progress for the joins that follow, so once they have made one group the
/// progress is asked for here: that is what finishes the puzzle.
class SystemCheatCompletePuzzle final : public IEcsSystem {
public:
    explicit SystemCheatCompletePuzzle(EcsWorld& world)
        : _world(world),
          _pressed(world.Filter().With<MarkerButtonDebugCompletePuzzle, SignalButtonInvoked>()),
          _pieces(world.Filter().With<MarkerPuzzle, ComponentBindPositionPicture>()),
          _groups(world.Filter().With<MarkerContainerPuzzlesGroups, ComponentContainerPuzzlesGroups>()) {}

    void OnUpdate(float) override {
        // Stands before the handling of a press, so the check first runs in the update after it,
        // when the requests have had a pass to be carried out.
        if (_awaitingJoins) RequestProgressOnceJoined();
        if (_pressed.IsEmpty()) return;
        for (const EcsEntity piece : _pieces) {
            _world.Publish(RequestDetachFromZoneInput{.Entity = piece});
            // These flags present the move as set-up rather than input, the reverse of what
            // SystemCheatConnectOne sends.
            _world.Publish(RequestAttachToZoneInput{
                .Entity = piece, .ZoneInputId = ZoneBoard, .InitialAttachment = true, .FromInput = false});
            _world.Publish(RequestUpdatePositionAssembly{
                .Entity = piece,
                .PositionAssemblyTo = piece.Get<ComponentBindPositionPicture>().PositionPicture});
            _world.Publish(RequestUpdatePuzzleRotation{
                .Entity = piece, .ValueTo = 0, .Initial = true, .UpdateImmediately = true, .Duration = 0});
        }
        const EcsEntity groups = _groups.First();
        if (!groups)
            return RirEreruv::Exception("Couldn't update system, entityContainerGroups doesn't exist");
        // A group has an angle of its own besides those of its pieces, so it is set upright as
        // well.
        for (const GroupPuzzles& group :
             groups.Get<ComponentContainerPuzzlesGroups>().ContainerPuzzlesGroups->GetGroups())
            group->SetRotationEuler(0);
        // Reached only when the groups exist, so a press that failed above does not leave the
        // system waiting.
        _awaitingJoins = true;
    }

private:
    void RequestProgressOnceJoined() {
        const EcsEntity groups = _groups.First();
        // With three groups left it keeps waiting and looks again in the next update; with exactly
        // one it goes on.
        if (!groups ||
            groups.Get<ComponentContainerPuzzlesGroups>().ContainerPuzzlesGroups->GetGroups().size() != 1)
            return;
        _world.Publish<RequestUpdateStateProgress>();
        // Cleared so that one press leads to one progress request, not one in each later update.
        _awaitingJoins = false;
    }

    EcsWorld& _world;
    EcsFilter _pressed;
    EcsFilter _pieces;
    EcsFilter _groups;
    // Carries a press over the updates that the joins take.
    bool _awaitingJoins = false;
};

/// Puts the group of the first piece that is out of place into place, upright. Repeated presses bring the
/// groups in one after another.
class SystemCheatConnectOne final : public IEcsSystem {
public:
    explicit SystemCheatConnectOne(EcsWorld& world)
        : _world(world),
          _pressed(world.Filter().With<MarkerButtonCheatConnectOne, SignalButtonInvoked>()),
          _pieces(world.Filter()
                      .With<MarkerPuzzle, ComponentBindPositionPicture, ComponentPositionAssembly>()
                      .Without<ComponentPuzzleBlocked>()),
          _levels(world.Filter().With<MarkerLevel, ComponentLevelTolerancePositions>()),
          _groups(world.Filter().With<MarkerContainerPuzzlesGroups, ComponentContainerPuzzlesGroups>()) {}

    void OnUpdate(float) override {
        if (_pressed.IsEmpty()) return;
        const EcsEntity level = _levels.First();
        if (!level) return RirEreruv::Exception("Couldn't update system, entityLevel doesn't exist");
        const double tolerance = level.Get<ComponentLevelTolerancePositions>().tolerancePositionMove;

        EcsEntity found;
        // The order of the filter decides which piece comes first. Fixed pieces, and pieces
        // without a position on the board, are not in the filter and cannot be chosen.
        for (const EcsEntity piece : _pieces) {
            const Vector2 at = piece.Get<ComponentPositionAssembly>().positionAssembly;
            const Vector2 own = piece.Get<ComponentBindPositionPicture>().PositionPicture;
            // One axis is enough, and the limit itself counts as out of place: with a tolerance of
            // 0.5, an offset of 0.5 is picked and one of 0.49 is not. Small offsets are passed
            // over, so repeated presses move on to other groups.
            if (std::abs(at.x - own.x) >= tolerance || std::abs(at.y - own.y) >= tolerance) {
                found = piece;
                break;
            }
        }
        if (!found) return;
        const EcsEntity groups = _groups.First();
        if (!groups)
            return RirEreruv::Exception("Couldn't update system, entityContainerGroups doesn't exist");
        const GroupPuzzles group =
            groups.Get<ComponentContainerPuzzlesGroups>().ContainerPuzzlesGroups->GetGroup(found);
        group->SetRotationEuler(0);
        // A copy: the requests may regroup the pieces.
        const std::vector<EcsEntity> pieces = group->GetPuzzles();
        // The whole group moves, not just the piece that was found, so its pieces keep their
        // places relative to each other.
        for (const EcsEntity& piece : pieces) {
            PublishUpdatePosition(piece, piece.Get<ComponentBindPositionPicture>().PositionPicture);
            _world.Publish(RequestUpdateRotation{.Entity = piece, .Value = {}});
            // The stored angle is set besides the request above, as they are separate values; a
            // piece without this component needs no change.
            if (auto* rotation = piece.TryGet<ComponentPuzzleRotation>()) rotation->rotation = 0;
        }
    }

private:
    /// Onto the board, as a drop of the player's would put it there.
    void PublishUpdatePosition(const EcsEntity& piece, Vector2 positionAssemblyTo) {
        _world.Publish(RequestDetachFromZoneInput{.Entity = piece});
        _world.Publish(RequestAttachToZoneInput{
            .Entity = piece, .ZoneInputId = ZoneBoard, .InitialAttachment = false, .FromInput = true});
        _world.Publish(
            RequestUpdatePositionAssembly{.Entity = piece, .PositionAssemblyTo = positionAssemblyTo});
    }

    EcsWorld& _world;
    EcsFilter _pressed;
    EcsFilter _pieces;
    EcsFilter _levels;
    EcsFilter _groups;
};

}  // namespace

// Without a window no entity gets the markers, so both `_pressed` filters stay empty and the
// systems do nothing.
void InstallerSystemsCheat::InstallBindings(Container& container) {
    BindSystems<InitializerViewButtonCheat, SystemCheatCompletePuzzle, SystemCheatConnectOne>(container);
}

}  // namespace jigsaw::inline features
