/*
 * Turns groups of pieces and follows each turn to its end. A tap becomes a group request, which is
 * split into one position request and one angle request for each piece. As the view turns, its
 * angle is written back to the piece, and once no piece of the group is still waiting, a single
 * completed event is raised. That event leads to the align, the sound and the return of input.
 * ComponentPuzzleRotationAnimation holds a piece's target meanwhile, and
 * ComponentPuzzleWaitRotation ties the piece to the turn of its group.
 */
#include "puzzle/board/assembly/rotation.hpp"

#include <algorithm>

#include "ecs/input/drag.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/feedback.hpp"
#include "puzzle/board/assembly/groups_finished.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/provider_puzzle_rotation.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"
#include "services/audio_localization/audio/key_audio.hpp"

namespace jigsaw::inline puzzle {
namespace {

bool IsRotationMode(EcsWorld& world) {
    // Without a level the answer is false, so nothing turns by tap or by request.
    const EcsEntity level = FindLevel(world);
    return level && level.Get<ComponentConfigLevel>().optionsSetupPuzzle.modeRotation;
}

class InitializerPuzzleRotation final : public IEcsInitializer {
public:
    InitializerPuzzleRotation(EcsWorld& world, IProviderPuzzleRotation& rotations)
        : _world(world), _rotations(rotations) {}

    void OnAwake() override {
        const bool isRotationMode = IsRotationMode(_world);
        for (const EcsEntity piece : _world.Filter().With<MarkerPuzzle>()) {
            // A rotation that the piece already has is kept; a random one is drawn just for a
            // piece without any, and only in rotation mode.
            if (!piece.Has<ComponentPuzzleRotation>()) {
                piece.Set(ComponentPuzzleRotation{
                    isRotationMode ? static_cast<float>(_rotations.GetRandomRotation()) : 0});
            }
            // Published for each piece, even at angle 0, because the sync signal that follows is
            // what others wait for. UpdateImmediately is left at its default of true, so no
            // animation runs.
            _world.Publish(RequestUpdatePuzzleRotation{
                .Entity = piece, .ValueTo = piece.Get<ComponentPuzzleRotation>().rotation, .Initial = true});
        }
    }

private:
    EcsWorld& _world;
    IProviderPuzzleRotation& _rotations;
};

class SystemRequestPuzzleRotation final : public IEcsSystem {
public:
    // A click that comes with the end of a drag is not a tap. Pieces that are aligning or still
    // turning are left out too, so a tap starts from a settled angle and not from one in between.
    explicit SystemRequestPuzzleRotation(EcsWorld& world)
        : _world(world),
          _tapped(world.Filter()
                      .With<MarkerPuzzle, SignalPointerClick>()
                      .Without<SignalPointerDragEnd, ComponentPuzzleAligning,
                               ComponentPuzzleRotationAnimation>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _tapped)
            _world.Publish(RequestRotateGroup{.EntityPuzzle = piece, .FromInput = true});
    }

private:
    EcsWorld& _world;
    EcsFilter _tapped;
};

class SystemPuzzleRotation final : public IEcsSystem {
public:
    SystemPuzzleRotation(EcsWorld& world, IProviderPuzzleRotation& rotations)
        : _world(world), _rotations(rotations) {}

    void OnUpdate(float) override {
        for (const RequestRotateGroup& request : _world.Consume<RequestRotateGroup>()) {
            RequestUpdate(request.EntityPuzzle, request.Immediately, request.FromInput, request.Initial);
        }
    }

    /// Turns the piece's group one step at once, as a request would in the next update.
    void RequestUpdate(EcsEntity entityPuzzle, bool immediately, bool fromInput, bool initial) {
        // Checked here and not at the tap, so that it holds for queued requests and direct calls
        // alike.
        if (!IsRotationMode(_world)) return;
        if (const auto* groups = FindGroups(_world))
            Turn(groups->GetGroup(entityPuzzle), {entityPuzzle, immediately, fromInput, initial});
    }

private:
    static constexpr float DurationAnimatePosition = 0.1f;

    // The tapped piece alone sets the pivot and the next angle. All members get that same absolute
    // angle instead of a step added to their own, so small differences between them cannot build
    // up.
    void Turn(const GroupPuzzles& group, const RequestRotateGroup& request) {
        const EcsEntity& tapped = request.EntityPuzzle;
        const Vector2 pivot = GetPositionAssembly(tapped);
        // A tapped piece at 90 sends the whole group to 0, and one at 0 sends it to 270.
        const auto angle = static_cast<float>(
            _rotations.GetRotationNextCycled(tapped.Get<ComponentPuzzleRotation>().rotation));
        // The group takes the new angle at the start of the turn, while its pieces reach it only
        // as their own turns end.
        group->SetRotationEuler(angle);

        for (const EcsEntity& piece : group->GetPuzzles()) {
            const Vector2 target = ExtensionsCore::GetRotatedPositionAssembly(piece, tapped, pivot, angle);
            if (request.Immediately) {
                _world.Publish(RequestUpdatePositionAssembly{piece, target});
            } else {
                // The arc keeps each piece at its distance from the pivot. On a straight path, a
                // piece 100 away would come as near as about 71 halfway through a quarter turn,
                // and the group would seem to shrink. Move and turn share one duration, so that
                // they run in step.
                _world.Publish(RequestAnimatePositionAssembly{
                    .entity = piece, .positionAssemblyTo = target, .duration = DurationAnimatePosition}
                                   .SetCirclePath(pivot));
            }
            _world.Publish(RequestUpdatePuzzleRotation{piece, angle, request.Initial, request.Immediately,
                                                       DurationAnimatePosition});
            // Set on every member before any of them can arrive; a member without it would not
            // hold back the completed event.
            piece.Set(ComponentPuzzleWaitRotation{request.FromInput});
        }
        // Raised for immediate turns as well, so a start is announced for each turn made here.
        _world.Raise(EventPuzzleGroupRotationStarted{group, request.FromInput, tapped});
    }

    EcsWorld& _world;
    IProviderPuzzleRotation& _rotations;
};

class SystemUpdatePuzzleRotation final : public IEcsSystem {
public:
    explicit SystemUpdatePuzzleRotation(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& request : _world.Consume<RequestUpdatePuzzleRotation>()) {
            const EcsEntity& piece = request.Entity;
            if (request.UpdateImmediately) {
                // Left running, an earlier turn would carry the view off again.
                piece.Remove<ComponentAnimationRotation>();
                _world.Publish(RequestUpdateRotation{piece, {0, 0, request.ValueTo}});
            } else {
                _world.Publish(RequestAnimateRotation{piece, {0, 0, request.ValueTo}, request.Duration});
            }
            // The target is kept beside the view's own animation, because the view's final angle
            // may be written differently from the one requested.
            piece.Set(ComponentPuzzleRotationAnimation{request.ValueTo, request.UpdateImmediately,
                                                       request.Initial});
        }
    }

private:
    EcsWorld& _world;
};

/// The piece's rotation follows its view, and ends on the very target: the view may end on -90 for 270.
class SystemSyncPuzzleRotation final : public IEcsSystem {
public:
    explicit SystemSyncPuzzleRotation(EcsWorld& world)
        : _turned(world.Filter().With<MarkerPuzzle, SignalChangedRotation>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _turned) {
            // During a turn this angle in between is what the piece gets, so its rotation may pass
            // through values that are no quarter turn.
            float angle = piece.Get<ComponentRotation>().rotation.z;
            const auto* turn = piece.TryGet<ComponentPuzzleRotationAnimation>();
            // The turn is over when it was immediate or when the view's animation has gone. Until
            // then the target stays on the piece for a later frame.
            if (turn && (turn->Immediately || !piece.Has<ComponentAnimationRotation>())) {
                angle = turn->ValueTo;
                // Initial is read before the Remove below, because turn points into the component
                // that goes.
                piece.Set(SignalSyncedPuzzleRotation{turn->Initial});
                piece.Remove<ComponentPuzzleRotationAnimation>();
            }
            piece.Set(ComponentPuzzleRotation{angle});
            piece.Set<SignalChangedPuzzleRotation>();
        }
    }

private:
    EcsFilter _turned;
};

class SystemFireRotationGroupsCompleted final : public IEcsSystem {
public:
    // Needs both components, so a piece turned on its own, as at level setup, raises no group
    // event.
    explicit SystemFireRotationGroupsCompleted(EcsWorld& world)
        : _world(world),
          _arrived(world.Filter().With<ComponentPuzzleWaitRotation, SignalSyncedPuzzleRotation>()) {}

    void OnUpdate(float) override {
        if (_arrived.IsEmpty()) return;
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;

        GroupsFinished<ComponentPuzzleWaitRotation> finished(*groups);
        // All arrivals are marked before any group is reported, so a group whose last pieces
        // arrive together gives one event. If two of three pieces arrive in this frame, the third
        // still waits and nothing is raised; when it arrives, the event follows.
        for (const EcsEntity piece : _arrived) finished.Finish(piece);
        for (const auto& completed : finished.Reports<EventPuzzleGroupRotationCompleted>())
            _world.Raise(completed);
    }

private:
    EcsWorld& _world;
    EcsFilter _arrived;
};

/// Brings a group that has swung over the edge back onto the board.
class SystemAlignOnRotationCompleted final : public IEcsSystem {
public:
    explicit SystemAlignOnRotationCompleted(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& [group, fromInput, moved] : _world.Scheduled<EventPuzzleGroupRotationCompleted>()) {
            // Turns that did not come from the player leave the group where it is.
            if (!fromInput) continue;
            const EcsEntity board = FindAssembly(_world);
            // By a member in sight: were the group aligned by one that the zoom hides, it would be pulled
            // until that one came into sight, away from where the player turned it.
            const EcsEntity piece = board ? GetPuzzleToAlignBy(board, *group, moved) : moved;
            const Vector2 aligned =
                board ? ExtensionsAlign::GetAlignedPosition(board, piece, *group) : Vector2{};
            // The request carries a distance, not a place: a piece at (120, 50) whose aligned
            // position is (100, 50) gives (-20, 0). It is published for a zero distance too.
            _world.Publish(RequestAlignPuzzles{.ModelGroup = group,
                                               .VectorMoveAssembly = aligned - GetPositionAssembly(piece),
                                               .IsAlignedAsMain = true});
        }
    }

private:
    EcsWorld& _world;
};

class SystemAudioOnRotation final : public IEcsSystem {
public:
    explicit SystemAudioOnRotation(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        const auto& completed = _world.Scheduled<EventPuzzleGroupRotationCompleted>();
        // The check for emptiness is needed because all_of is true for an empty range, which would
        // play the sound in every frame. One completed turn that did not come from input silences
        // the frame, and several from input share one sound.
        if (!completed.IsEmpty() &&
            std::ranges::all_of(completed, &EventPuzzleGroupRotationCompleted::FromInput)) {
            _world.Publish(RequestPlayAudio{KeyAudio::s_puzzle_turn_r});
        }
    }

private:
    EcsWorld& _world;
};

class SystemInputOnRotation final : public IEcsSystem {
public:
    explicit SystemInputOnRotation(EcsWorld& world) : _world(world) {}

    // Input is off while a group turns. When a start and a completion are seen in the same frame,
    // the request to switch on is published last, so the pair leaves input on.
    void OnUpdate(float) override {
        if (!_world.Scheduled<EventPuzzleGroupRotationStarted>().IsEmpty()) {
            _world.Publish(RequestInputTargetsSetActive{.Value = false});
        }
        if (!_world.Scheduled<EventPuzzleGroupRotationCompleted>().IsEmpty()) {
            _world.Publish(RequestInputTargetsSetActive{.Value = true});
        }
    }

private:
    EcsWorld& _world;
};

}  // namespace

void InstallerSystemsAssemblyPuzzleRotation::InstallBindings(Container& container) {
    // The order follows a turn from tap to completion. The two cleanups stand before the sync, so
    // that its signals are still there for the completion step and are gone before the next sync.
    BindSystems<InitializerPuzzleRotation, SystemRequestPuzzleRotation, SystemPuzzleRotation,
                SystemUpdatePuzzleRotation, SystemCleanup<SignalChangedPuzzleRotation>,
                SystemCleanup<SignalSyncedPuzzleRotation>, SystemSyncPuzzleRotation,
                SystemFireRotationGroupsCompleted, SystemAlignOnRotationCompleted, SystemAudioOnRotation,
                SystemInputOnRotation>(container);
}

}  // namespace jigsaw::inline puzzle
