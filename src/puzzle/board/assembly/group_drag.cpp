/*
 * Makes a whole group follow the finger that drags one of its pieces. The first system converts
 * the finger's screen position into a position on the board and leaves it as a signal on the held
 * piece. The second reads that signal, finds the group and asks for a new position for each
 * member. Neither writes positions itself; they go out as requests, immediate on the first frame
 * of a drag and animated afterwards.
 */
#include "puzzle/board/assembly/group_drag.hpp"

#include "app/view/view_camera.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/world/bind_systems.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {
namespace {

class SystemFirePuzzleDragOnAssembly final : public IEcsSystem {
public:
    SystemFirePuzzleDragOnAssembly(EcsWorld& world, IViewCamera& viewCamera)
        : _world(world),
          _viewCamera(viewCamera),
          _dragged(world.Filter().With<MarkerPuzzle, ComponentPointerDragging, SignalPointerDragging>()) {}

    void OnUpdate(float) override {
        const EcsEntity board = FindAssembly(_world);
        // With no board there is nothing to measure against, so no signal is set and the group
        // stays put.
        if (!board) return;
        for (const EcsEntity piece : _dragged) {
            const auto& drag = piece.Get<ComponentPointerDragging>();
            // The offset is added before the conversion, so it has to be in screen units like the
            // finger's position.
            const Vector2 point =
                _viewCamera.ScreenToWorldPoint(drag.positionDragScreen + drag.PositionOffsetFromEntity);
            piece.Set(SignalDragPuzzleAssembly{ExtensionsAssembly::PositionRelativeFromWorld(board, point)});
        }
    }

private:
    EcsWorld& _world;
    IViewCamera& _viewCamera;
    EcsFilter _dragged;
};

/// After the first frame each piece gets a short move that the next frame retargets, which smooths the
/// finger. A release leaves the last move running: the drop waits for it, so the group glides the rest of
/// the way to where the finger lifted and lands there.
class SystemPuzzleGroupDrag final : public IEcsSystem {
public:
    explicit SystemPuzzleGroupDrag(EcsWorld& world)
        : _world(world), _dragged(world.Filter().With<SignalDragPuzzleAssembly>()) {}

    void OnUpdate(float) override {
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;
        // The lookup gives an empty group rather than null for an unknown number, so the call is
        // valid and then moves nothing.
        for (const EcsEntity held : _dragged) Follow(*groups->GetGroup(held), held);
    }

private:
    static constexpr float DurationSecAnimatePosition = 0.1f;
    static constexpr bool UseDurationPerDistance = true;
    static constexpr float DistanceForDuration = 1;

    void Follow(const IModelGroupPuzzles& group, const EcsEntity& held) {
        const Vector2 target = held.Get<SignalDragPuzzleAssembly>().PositionAssemblyTo;
        // Read from the held piece, the only one with the pointer's signals, and applied to all
        // members so that they set off in the same way.
        const bool isStart = held.Has<SignalPointerDragStart>();
        for (const EcsEntity& piece : group.GetPuzzles()) {
            // Every member is placed from the same held piece, target and group rotation, which
            // keeps the group in shape. The held piece is in the list too and gets its request
            // like the rest.
            const Vector2 position =
                ExtensionsCore::GetRotatedPositionAssembly(piece, held, target, group.GetRotationEuler());
            if (isStart) {
                // The first frame sets the position outright, without an animation to catch up.
                _world.Publish(RequestUpdatePositionAssembly{piece, position});
            } else {
                RequestAnimatePositionAssembly request{
                    .entity = piece, .positionAssemblyTo = position, .duration = DurationSecAnimatePosition};
                // With the switch off, the request would keep the plain duration of 0.1 s.
                if (UseDurationPerDistance) request.SetDistanceForDuration(DistanceForDuration);
                _world.Publish(request);
            }
        }
    }

    EcsWorld& _world;
    EcsFilter _dragged;
};

}  // namespace

void InstallerSystemsAssemblyFireDrag::InstallBindings(Container& container) {
    // The signal stands for one frame's drag. Without the cleanup a released piece would stay in
    // the filter and its group would keep being sent to the old target.
    BindSystems<SystemCleanup<SignalDragPuzzleAssembly>, SystemFirePuzzleDragOnAssembly>(container);
}

void InstallerSystemsDragGroup::InstallBindings(Container& container) {
    // Works from SignalDragPuzzleAssembly alone; unless a system sets it, the filter is empty and
    // no group moves.
    BindSystems<SystemPuzzleGroupDrag>(container);
}

}  // namespace jigsaw::inline puzzle
