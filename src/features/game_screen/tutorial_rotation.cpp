/*
 * Shows the rotation tutorial for a piece that has come to lie on the board and closes it on the
 * next press. One marker entity holds the state: while a tutorial is open, it carries
 * `ComponentActiveTutorialRotation` with the window and the piece. Two systems watch presses and
 * board signals and publish hide and show requests, and `SystemTutorialRotation` carries them out,
 * as the one place that sets and removes that component.
 */
#include "features/game_screen/tutorial_rotation.hpp"

#include "app/view/view_camera.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "features/finish/screen_tutorial_rotation.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/pieces/view_puzzle.hpp"
#include "puzzle/play/level.hpp"

namespace jigsaw::inline features {
namespace {

struct MarkerTutorialRotation {};

/// While the tutorial shows.
struct ComponentActiveTutorialRotation {
    // Kept so that the same window can be handed back to the command's `Hide`.
    Handle<WindowWidgets> WindowTutorial;
    EcsEntity EntityPuzzle;
};

struct RequestShowTutorialRotation {
    EcsEntity EntityPuzzle;
};

struct RequestHideTutorialRotation {
    /// The closing press hit the piece.
    bool PuzzleTouched = false;
};

// Creates the entity that the other systems look up. Without it neither showing nor hiding has an
// effect.
class InitializerTutorialRotation final : public IEcsInitializer {
public:
    explicit InitializerTutorialRotation(EcsWorld& world) : _world(world) {}

    void OnAwake() override { _world.CreateEntity(MarkerTutorialRotation{}); }

private:
    EcsWorld& _world;
};

/// Any press closes the tutorial; whether it hit the piece is only reported. The presses are those of this
/// frame: one seen a frame late could have been made before the tutorial showed, which it must not close.
class SystemTutorialRotationHideOnInput final : public IEcsSystem {
public:
    SystemTutorialRotationHideOnInput(EcsWorld& world, IViewCamera& viewCamera)
        : _world(world),
          _viewCamera(viewCamera),
          _active(world.Filter().With<MarkerTutorialRotation, ComponentActiveTutorialRotation>()) {}

    void OnUpdate(float) override {
        const EcsEntity tutorial = _active.First();
        if (!tutorial) return;
        const EcsEntity piece = tutorial.Get<ComponentActiveTutorialRotation>().EntityPuzzle;
        for (const EventMouseHeldInput& sample : _world.Scheduled<EventMouseHeldInput>()) {
            // Samples of a button that is merely held down are skipped, so a press that began
            // earlier does not close the tutorial.
            if (!sample.mouseDown) continue;
            // The piece may be gone or have no rectangle by now. The press then counts as a miss
            // but still closes the tutorial.
            const auto* rect = piece ? piece.TryGet<ComponentRectNode>() : nullptr;
            const bool touched = rect && rect->ContainsScreenPoint(sample.positionScreenMouse, _viewCamera);
            _world.Publish(RequestHideTutorialRotation{.PuzzleTouched = touched});
        }
    }

private:
    EcsWorld& _world;
    IViewCamera& _viewCamera;
    EcsFilter _active;
};

/// The first drop that attaches a piece to the board asks for the tutorial; so does a piece that settles
/// after aligning there, unless its group still waits for an alignment.
class SystemTutorialRotationShow final : public IEcsSystem {
public:
    // Both piece filters leave out blocked pieces, and the second also leaves out those still
    // aligning, so it matches once a piece has settled.
    explicit SystemTutorialRotationShow(EcsWorld& world)
        : _world(world),
          _dropped(world.Filter()
                       .With<MarkerPuzzle, SignalPuzzleDroppedOnAssembly>()
                       .Without<ComponentPuzzleBlocked>()),
          _aligned(world.Filter()
                       .With<MarkerPuzzle, SignalPuzzleAlignedOnAssembly>()
                       .Without<ComponentPuzzleBlocked, ComponentPuzzleAligning>()),
          _groups(world.Filter().With<MarkerContainerPuzzlesGroups, ComponentContainerPuzzlesGroups>()),
          _levels(world.Filter().With<MarkerLevel, ComponentConfigLevel>()) {}

    void OnUpdate(float) override {
        // Looks at the first dropped piece alone. If its drop was not an initial attachment, the
        // update goes on to the aligned pieces.
        if (const EcsEntity dropped = _dropped.First();
            dropped && dropped.Get<SignalPuzzleDroppedOnAssembly>().InitialAttachment)
            return Request(dropped);

        const EcsEntity groups = _groups.First();
        if (!groups)
            return RirEreruv::Exception("Couldn't update system, entityContainerGroups doesn't exist");
        const EcsEntity aligned = _aligned.First();
        if (!aligned) return;
        const auto& container = groups.Get<ComponentContainerPuzzlesGroups>().ContainerPuzzlesGroups;
        if (!container->GetGroup(aligned)->RequestedAlign()) Request(aligned);
    }

private:
    // Asks for the tutorial only in a puzzle with rotation. Earlier requests are not remembered
    // here; whether the tutorial is still wanted is decided in `SystemTutorialRotation::Show`
    // through `ShouldInvoke`.
    void Request(EcsEntity piece) {
        const EcsEntity level = _levels.First();
        if (!level) return RirEreruv::Exception("Couldn't update system, entityLevel doesn't exist");
        if (level.Get<ComponentConfigLevel>().optionsSetupPuzzle.modeRotation)
            _world.Publish(RequestShowTutorialRotation{.EntityPuzzle = piece});
    }

    EcsWorld& _world;
    EcsFilter _dropped;
    EcsFilter _aligned;
    EcsFilter _groups;
    EcsFilter _levels;
};

/// Hides before it shows. One tutorial at a time: a show that is still opening blocks the next request too.
class SystemTutorialRotation final : public IEcsSystem {
public:
    SystemTutorialRotation(EcsWorld& world,
                           ICommandShowScreenTutorialRotation& commandShowScreenTutorialRotation)
        : _world(world),
          _command(commandShowScreenTutorialRotation),
          _tutorials(world.Filter().With<MarkerTutorialRotation>()),
          _assemblies(world.Filter().With<MarkerAssembly>()) {}

    void OnUpdate(float) override {
        // Optional, because false is a real value here: it means a press beside the piece, while
        // an empty one means no request.
        std::optional<bool> touched;
        for (const RequestHideTutorialRotation& request : _world.Consume<RequestHideTutorialRotation>()) {
            // The loop takes in the whole batch but keeps the first value. Two presses in one
            // frame, a miss and then a hit, end in a single `Hide(false)`.
            if (!touched) touched = request.PuzzleTouched;
        }
        // Removes the active component before `Show` tests for it, so a press and a new show
        // request in the same frame close the old tutorial and can open the next.
        if (touched) Hide(*touched);

        std::optional<EcsEntity> piece;
        for (const RequestShowTutorialRotation& request : _world.Consume<RequestShowTutorialRotation>()) {
            if (!piece) piece = request.EntityPuzzle;
        }
        if (piece) Show(*piece).Forget();
    }

private:
    void Hide(bool puzzleTouched) {
        const EcsEntity tutorial = _tutorials.First();
        const auto* active = tutorial ? tutorial.TryGet<ComponentActiveTutorialRotation>() : nullptr;
        if (!active) return;
        // Comes before the removal below, because `active` points into the component that is
        // removed there.
        _command.Hide(active->WindowTutorial, puzzleTouched).Forget();
        tutorial.Remove<ComponentActiveTutorialRotation>();
    }

    // Opens the tutorial unless one is open or opening, the command declines, or the piece has no
    // view to point at.
    Task<> Show(EcsEntity piece) {
        const EcsEntity tutorial = _tutorials.First();
        if (_showing || !tutorial || !_command.ShouldInvoke() ||
            tutorial.Has<ComponentActiveTutorialRotation>())
            co_return;
        const auto* view = piece ? piece.TryGet<ComponentPuzzleView>() : nullptr;
        if (!view || !view->viewPuzzle) co_return;

        Handle<RectTransform> viewport;
        if (const EcsEntity assembly = _assemblies.First()) {
            const EcsEntity field = assembly.Get<MarkerAssembly>().FieldLayout;
            if (const auto* rect = field ? field.TryGet<ComponentRectNode>() : nullptr)
                viewport = rect->rectNode;
        } else {
            // Reported but not fatal: the tutorial opens with an empty viewport, as it does when
            // the field has no rectangle.
            RirEreruv::Exception("Couldn't update system, entityAssembly doesn't exist");
        }

        // The component is set only once the window has arrived, so this flag has to turn away
        // requests that come in during the wait.
        _showing = true;
        Handle<WindowWidgets> window;
        try {
            window = co_await _command.Show(&view->viewPuzzle->Transform(), viewport);
        } catch (...) {
            // Without this reset, one failed opening would block the tutorial for the rest of this
            // system's life.
            _showing = false;
            throw;
        }
        _showing = false;
        // Tested again after the wait, since the command may return no window and the entity may
        // have gone meanwhile. From here on a press can close the tutorial; during the opening,
        // the input system finds no active component and ignores presses.
        if (window && tutorial)
            tutorial.Set(ComponentActiveTutorialRotation{.WindowTutorial = window, .EntityPuzzle = piece});
    }

    EcsWorld& _world;
    ICommandShowScreenTutorialRotation& _command;
    EcsFilter _tutorials;
    EcsFilter _assemblies;
    bool _showing = false;
};

}  // namespace

void InstallerSystemsTutorialRotation::InstallBindings(Container& container) {
    // `SystemTutorialRotation` is listed last, behind the two systems whose requests it consumes.
    BindSystems<InitializerTutorialRotation, SystemTutorialRotationHideOnInput, SystemTutorialRotationShow,
                SystemTutorialRotation>(container);
}

}  // namespace jigsaw::inline features
