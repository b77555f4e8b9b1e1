/*
 * Keeps the stacking of the pieces in line with the order of their groups. Each system waits for
 * its own occasion: a pickup or an align, a merge, or a turn by the player. It changes the order
 * in the groups container and then calls RequestSiblingOrder, which must come second because it
 * reads the indices that the change has left.
 */
#include "puzzle/board/assembly/sort_order.hpp"

#include "ecs/input/drag.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {
namespace {

class SystemPuzzleGroupSortOrderOnMove final : public IEcsSystem {
public:
    explicit SystemPuzzleGroupSortOrderOnMove(EcsWorld& world)
        : _world(world),
          _pickedUp(world.Filter().With<MarkerPuzzle, SignalPointerDragStart>()),
          _aligned(world.Filter().With<SignalPuzzleAlignedOnAssembly>()) {}

    void OnUpdate(float) override {
        IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;
        // A group picked up goes on top at once.
        for (const EcsEntity piece : _pickedUp) {
            // If several groups are picked up in one frame, each goes last in its turn, so the one
            // handled last ends on top.
            groups->SetGroupAsLastSibling(piece.Get<ComponentPuzzleGroup>().group);
            RequestSiblingOrder(_world, *groups);
        }
        // A pickup alone moves its group to the end; the sort waits until a piece has been
        // aligned.
        if (_aligned.IsEmpty()) return;
        groups->SortGroups();
        RequestSiblingOrder(_world, *groups);
    }

private:
    EcsWorld& _world;
    EcsFilter _pickedUp;
    EcsFilter _aligned;
};

class SystemPuzzleGroupSortOrderOnConnect final : public IEcsSystem {
public:
    explicit SystemPuzzleGroupSortOrderOnConnect(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        // One sort covers all merges of the frame, however many there were.
        if (_world.Published<EventGroupsMerged>().IsEmpty()) return;
        IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;
        groups->SortGroups();
        RequestSiblingOrder(_world, *groups);
    }

private:
    EcsWorld& _world;
};

class SystemPuzzleGroupSortOrderOnRotation final : public IEcsSystem {
public:
    explicit SystemPuzzleGroupSortOrderOnRotation(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& event : _world.Published<EventPuzzleGroupRotationCompleted>()) {
            // A turn that did not come from input also yields null here, so the check below skips
            // it together with the case of no groups.
            IContainerPuzzlesGroups* groups = event.FromInput ? FindGroups(_world) : nullptr;
            if (!groups) continue;
            // Done before the sort, so that the sort starts from an order in which the turned
            // group is already last.
            groups->SetGroupAsLastSibling(event.ModelGroupPuzzles->IdGroup());
            groups->SortGroups();
            RequestSiblingOrder(_world, *groups);
        }
    }

private:
    EcsWorld& _world;
};

}  // namespace

// Asks anew for every piece, not just for those whose group has moved. Groups of two and three
// pieces with indices 0 and 1 ask for 0, 0, 1, 1, 1.
void RequestSiblingOrder(EcsWorld& world, const IContainerPuzzlesGroups& groups) {
    // All of a group's pieces ask for one place, and so end as one run above the groups before.
    for (const GroupPuzzles& group : groups.GetGroups()) {
        for (const EcsEntity& piece : group->GetPuzzles()) {
            world.Publish(RequestUpdateSiblingIndex{piece, group->IndexSort()});
        }
    }
}

void InstallerSystemsGroupSortOrder::InstallBindings(Container& container) {
    BindSystems<SystemPuzzleGroupSortOrderOnMove, SystemPuzzleGroupSortOrderOnConnect,
                SystemPuzzleGroupSortOrderOnRotation>(container);
}

}  // namespace jigsaw::inline puzzle
