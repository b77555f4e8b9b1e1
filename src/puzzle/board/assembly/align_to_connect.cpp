/*
 * Pulls groups that the player has just put down or turned near a matching neighbour exactly onto
 * it. The system gathers the moved groups and hands each near pair to the merge strategy. The
 * algorithm then turns the merge results into sets, each with a bounding box and one group that
 * the others come to, and the system requests a slide for the groups that have to move. BeginMerge
 * and EndMerge enclose the whole pass. The result sets are borrowed from a pool and stay with the
 * algorithm until its next call, so they are used up within the same update.
 */
#include "puzzle/board/assembly/align_to_connect.hpp"

#include "ecs/world/bind_systems.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "puzzle/atlas/grid_strategies.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"

namespace jigsaw::inline puzzle {
namespace {

using PoolSetGroupsPuzzles = PoolHashSet<GroupPuzzles>;

class SystemAlignToConnect final : public IEcsSystem {
public:
    SystemAlignToConnect(EcsWorld& world, IAlgorithmGetPuzzlesAlignToConnect& algorithm,
                         IStrategyMergeGroups& strategyMergeGroups)
        : _world(world), _algorithm(algorithm), _strategyMergeGroups(strategyMergeGroups) {}

    void OnUpdate(float) override {
        const EcsEntity board = FindBoardToPullOn(_world);
        if (!board) return;
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;

        _mapEntityMoved.clear();
        _setGroupsMoved.clear();
        _strategyMergeGroups.BeginMerge();
        for (const auto& event : _world.Scheduled<EventAlignGroupCompleted>()) {
            if (event.FromInput) AddGroupMoved(event.ModelGroupPuzzles, event.EntityPuzzleMoved);
        }
        // A group that ends both a slide and a turn in this frame is entered twice: the set keeps
        // it once, and the piece from the turn replaces the one from the slide.
        for (const auto& event : _world.Scheduled<EventPuzzleGroupRotationCompleted>()) {
            if (event.FromInput)
                AddGroupMoved(groups->GetGroup(event.EntityPuzzleMoved), event.EntityPuzzleMoved);
        }

        // The list must be empty before the call, which appends to it. Clearing it first also
        // drops last pass's references to the pooled sets before the algorithm gives those back.
        _resultList.clear();
        _algorithm.ProvideAlignEntities(_strategyMergeGroups.GetResultMergeGroups(), *groups, _setGroupsMoved,
                                        _resultList);
        for (const ResultGetAlignEntities& result : _resultList) AlignResult(board, result);
        _strategyMergeGroups.EndMerge();
    }

private:
    /// A group with an align pending is left alone.
    void AddGroupMoved(const GroupPuzzles& group, EcsEntity entityPuzzleMoved) {
        if (group->RequestedAlign()) return;
        _mapEntityMoved.insert_or_assign(group->IdGroup(), entityPuzzleMoved);
        _setGroupsMoved.insert(group);
        CollectCandidates(*group);
    }

    // Merges nothing itself, only names pairs of groups. Two groups that touch along several
    // pieces are named once for each such contact.
    void CollectCandidates(const IModelGroupPuzzles& group) {
        for (const EcsEntity& piece : group.GetPuzzles()) {
            const EcsEntity level = FindLevel(_world);
            if (!level) continue;
            const double tolerance = level.Get<ComponentLevelTolerancePositions>().tolerancePositionConnect;
            for (const EcsEntity& neighbour :
                 ExtensionsPuzzleGroups::GetNotConnectedNeighbourPuzzles(piece, tolerance)) {
                _strategyMergeGroups.AddGroupsToMerge(piece.Get<ComponentPuzzleGroup>().group,
                                                      neighbour.Get<ComponentPuzzleGroup>().group);
            }
        }
    }

    // Settles where the anchor piece of the main group will lie, then measures the other groups
    // against that point.
    void AlignResult(EcsEntity board, const ResultGetAlignEntities& result) {
        const GroupPuzzles& main = result.GroupAlignTo;
        // A piece of the main group that the zoom hides would drag the whole set away under the player's
        // eyes: the group is aligned by one in sight instead.
        const EcsEntity anchor =
            GetPuzzleToAlignBy(board, *main, _mapEntityMoved.GetOr(main->IdGroup(), main->GetFirst()));

        Vector2 positionMain = GetPositionAssembly(anchor);
        // A blocked main group gets no request, so the others are measured against where its
        // anchor lies now.
        if (!main->Blocked()) {
            const Vector2 aligned = ExtensionsAlign::GetAlignedPosition(
                board, anchor, GroupBindPositionBounds{result.BoundGroup.Min, result.BoundGroup.Max}, *main);
            RequestPull(main, aligned - positionMain, true);
            // The others must aim at where the anchor is going. Measured from its old place, they
            // would miss it by the main group's own move.
            positionMain = aligned;
        }

        // The main group's own request below repeats its move; the first request of a group in a frame wins.
        for (const GroupPuzzles& group : *result.Groups) {
            const EcsEntity first = group->GetFirst();
            if (!first || group->Blocked()) continue;
            // The target of `first` is the anchor's place plus the offset between the two pieces.
            // With the anchor at (100, 50), an offset of (40, 0) and `first` at (137, 52), the
            // move is (3, -2).
            const Vector2 move = positionMain - GetPositionAssembly(first) +
                                 ExtensionsCore::GetActualDeltaBindPosition(first, anchor);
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
    IAlgorithmGetPuzzlesAlignToConnect& _algorithm;
    IStrategyMergeGroups& _strategyMergeGroups;
    /// By group id, the piece that moved the group.
    OrderedMap<int, EcsEntity> _mapEntityMoved;
    SetGroupsPuzzles _setGroupsMoved;
    std::vector<ResultGetAlignEntities> _resultList;
};

}  // namespace

// Widens the box rather than replacing it: a box from 0 to 100 that meets a group from 80 to 200
// ends as 0 to 200. The infinite start values let the first group set both corners.
void BoundGroup::SetMinMaxFromGroup(const IModelGroupPuzzles& modelGroupPuzzles) {
    const GroupBindPositionBounds bounds = modelGroupPuzzles.GetBindPositions();
    Min = jigsaw::Min(Min, bounds.PosMin);
    Max = jigsaw::Max(Max, bounds.PosMax);
}

// The sets of the last call are still on loan when the algorithm goes away, so they are given back
// here.
AlgorithmGetPuzzlesAlignToConnect::~AlgorithmGetPuzzlesAlignToConnect() {
    for (auto& [group, set] : _bufMerged) PoolSetGroupsPuzzles::RecycleIfRunning(set);
}

// Gathers the merge results by target: A to C and B to C give one set of C, A and B with one box
// around all three.
void AlgorithmGetPuzzlesAlignToConnect::ProvideAlignEntities(
    const std::vector<ResultMergeGroup>& resultsMerge, const IContainerPuzzlesGroups& containerPuzzlesGroups,
    const SetGroupsPuzzles& setGroupsMoved, std::vector<ResultGetAlignEntities>& resultList) {
    RecycleSets();
    for (const ResultMergeGroup& result : resultsMerge) {
        const GroupPuzzles from = containerPuzzlesGroups.GetGroupOrEmpty(result.GroupFrom);
        const GroupPuzzles to = containerPuzzlesGroups.GetGroupOrEmpty(result.GroupTo);
        BoundGroup bound = _bufBoundGroup.GetOr(to, {});
        std::shared_ptr<SetGroupsPuzzles>& set = _bufMerged[to];
        // The target enters the set and the box once, when its set is created; later results for
        // it add only their source group.
        if (!set) {
            set = PoolSetGroupsPuzzles::Spawn();
            set->insert(to);
            bound.SetMinMaxFromGroup(*to);
        }
        set->insert(from);
        bound.SetMinMaxFromGroup(*from);
        _bufBoundGroup.insert_or_assign(to, bound);
    }
    for (const auto& [main, set] : _bufMerged) {
        resultList.push_back({.BoundGroup = _bufBoundGroup.at(main),
                              .GroupAlignTo = GetGroupAlignTo(*set, setGroupsMoved),
                              .Groups = set});
    }
}

// Both maps are cleared together. A box left from an earlier call would be picked up as the
// starting box of the same main group and stay too large.
void AlgorithmGetPuzzlesAlignToConnect::RecycleSets() noexcept {
    for (auto& [group, set] : _bufMerged) PoolSetGroupsPuzzles::RecycleIfRunning(set);
    _bufMerged.clear();
    _bufBoundGroup.clear();
}

GroupPuzzles AlgorithmGetPuzzlesAlignToConnect::GetGroupAlignTo(const SetGroupsPuzzles& groups,
                                                                const SetGroupsPuzzles& setGroupsMoved) {
    // Blocked groups come first because AlignResult never moves them: with any other target, the
    // rest would gather away from the blocked one.
    for (const GroupPuzzles& group : groups)
        if (group->Blocked()) return group;
    // With one moved and one resting group, the resting one is returned. If both were moved,
    // neither qualifies here and the choice falls to the loop below.
    if (groups.size() == 2) {
        for (const GroupPuzzles& group : groups)
            if (!setGroupsMoved.contains(group)) return group;
    }
    // Every set holds a moved group, whose neighbours put the set together.
    GroupPuzzles moved = *groups.begin();
    for (const GroupPuzzles& group : groups)
        if (setGroupsMoved.contains(group)) moved = group;
    return moved;
}

void InstallerSystemsAssemblyAlignToConnect::InstallBindings(Container& container) {
    container.Bind<AlgorithmGetPuzzlesAlignToConnect>().As<IAlgorithmGetPuzzlesAlignToConnect>();
    BindSystems<SystemAlignToConnect>(container);
}

}  // namespace jigsaw::inline puzzle
