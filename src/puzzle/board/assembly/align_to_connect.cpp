#include "puzzle/board/assembly/align_to_connect.hpp"

#include <algorithm>

#include "ecs/world/bind_systems.hpp"
#include "engine/core/ordered_map.hpp"
#include "puzzle/atlas/grid_strategies.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/strategy_merge_groups.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"

namespace jigsaw::inline puzzle {
namespace {

/// The groups that the player has just put down or turned: by id, each with a piece of it.
using GroupsMoved = OrderedMap<int, EcsEntity>;
/// Groups that are about to become one.
using MergeSet = std::vector<GroupPuzzles>;

/// The group that the others come to. Of two, the player's goes to the resting one; of more, they come to it.
const GroupPuzzles& ChooseGroupAlignTo(const MergeSet& set, const GroupsMoved& moved) {
    const auto isMoved = [&](const GroupPuzzles& group) { return moved.contains(group->IdGroup()); };
    if (const auto blocked = std::ranges::find_if(set, &IModelGroupPuzzles::Blocked); blocked != set.end()) {
        return *blocked;
    }
    if (set.size() == 2) return isMoved(set[0]) ? set[1] : set[0];
    return *std::find_if(set.rbegin(), set.rend(), isMoved);
}

GroupBindPositionBounds BoundsOf(const MergeSet& set) {
    GroupBindPositionBounds bounds = set.front()->GetBindPositions();
    for (const GroupPuzzles& group : set) {
        const GroupBindPositionBounds own = group->GetBindPositions();
        bounds = {Min(bounds.PosMin, own.PosMin), Max(bounds.PosMax, own.PosMax)};
    }
    return bounds;
}

class SystemAlignToConnect final : public IEcsSystem {
public:
    SystemAlignToConnect(EcsWorld& world, IStrategyMergeGroups& strategy)
        : _world(world), _strategy(strategy) {}

    void OnUpdate(float) override {
        const EcsEntity board = FindBoardToPullOn(_world);
        if (!board) return;
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;

        GroupsMoved moved;
        const auto enter = [&](const IModelGroupPuzzles& group, const EcsEntity& piece) {
            if (!group.RequestedAlign()) moved[group.IdGroup()] = piece;
        };
        for (const auto& event : _world.Scheduled<EventAlignGroupCompleted>()) {
            if (event.FromInput) enter(*event.ModelGroupPuzzles, event.EntityPuzzleMoved);
        }
        for (const auto& event : _world.Scheduled<EventPuzzleGroupRotationCompleted>()) {
            if (event.FromInput) enter(*groups->GetGroup(event.EntityPuzzleMoved), event.EntityPuzzleMoved);
        }

        for (const auto& [id, set] : FindMergeSets(*groups, moved)) PullTogether(board, set, moved);
    }

private:
    /// Each set begins with its main group.
    OrderedMap<int, MergeSet> FindMergeSets(const IContainerPuzzlesGroups& groups, const GroupsMoved& moved) {
        const EcsEntity level = FindLevel(_world);
        if (!level) return {};
        const double tolerance = level.Get<ComponentLevelTolerancePositions>().tolerancePositionConnect;

        _strategy.BeginMerge();
        for (const auto& [id, pieceMoved] : moved) {
            for (const EcsEntity& piece : groups.GetPuzzlesInGroup(id)) {
                for (const EcsEntity& neighbour :
                     ExtensionsPuzzleGroups::GetNotConnectedNeighbourPuzzles(piece, tolerance)) {
                    _strategy.AddGroupsToMerge(id, neighbour.Get<ComponentPuzzleGroup>().group);
                }
            }
        }

        OrderedMap<int, MergeSet> sets;
        for (const auto [from, to] : _strategy.GetResultMergeGroups()) {
            MergeSet& set = sets[to];
            if (set.empty()) set.push_back(groups.GetGroupOrEmpty(to));
            if (from != to) set.push_back(groups.GetGroupOrEmpty(from));
        }
        _strategy.EndMerge();
        return sets;
    }

    static void PullTogether(const EcsEntity& board, const MergeSet& set, const GroupsMoved& moved) {
        const GroupPuzzles& main = ChooseGroupAlignTo(set, moved);
        const EcsEntity anchor =
            GetPuzzleToAlignBy(board, *main, moved.GetOr(main->IdGroup(), main->GetFirst()));

        Vector2 positionAnchor = GetPositionAssembly(anchor);
        if (!main->Blocked()) {
            const Vector2 aligned = ExtensionsAlign::GetAlignedPosition(board, anchor, BoundsOf(set), *main);
            RequestPull(main, aligned - positionAnchor, true);
            positionAnchor = aligned;
        }

        for (const GroupPuzzles& group : set) {
            if (group == main || group->Blocked()) continue;
            const EcsEntity first = group->GetFirst();
            const Vector2 move = positionAnchor + ExtensionsCore::GetActualDeltaBindPosition(first, anchor) -
                                 GetPositionAssembly(first);
            // One that lies in its place already is marked all the same, as one of the set being put
            // together.
            if (move == Vector2::Zero) {
                group->SetRequestedAlign(true);
            } else {
                RequestPull(group, move, false);
            }
        }
    }

    EcsWorld& _world;
    IStrategyMergeGroups& _strategy;
};

}  // namespace

void InstallerSystemsAssemblyAlignToConnect::Install(Container& container) {
    BindSystems<SystemAlignToConnect>(container);
}

}  // namespace jigsaw::inline puzzle
