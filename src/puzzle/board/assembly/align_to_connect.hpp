// With free movement, groups that the player left near a neighbour are pulled exactly onto it, so that they
// join.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/strategy_merge_groups.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// The picture places of groups that are about to become one. Empty, it holds nothing.
struct BoundGroup {
    Vector2 Min{Infinity, Infinity};
    Vector2 Max{-Infinity, -Infinity};

    void SetMinMaxFromGroup(const IModelGroupPuzzles& modelGroupPuzzles);
};

/// Groups, by identity. Nothing here depends on their order but the choice among several groups that were
/// moved in one frame, which any of them may win.
using SetGroupsPuzzles = std::unordered_set<GroupPuzzles>;

/// One merge set: its groups, the box of their picture places, and the group that the others come to.
struct ResultGetAlignEntities {
    jigsaw::BoundGroup BoundGroup;
    GroupPuzzles GroupAlignTo;
    /// Valid until the next call of the algorithm that gave it.
    std::shared_ptr<const SetGroupsPuzzles> Groups;
};

/// Turns the merge sets of the groups just put down into what each is aligned to.
class IAlgorithmGetPuzzlesAlignToConnect {
public:
    virtual ~IAlgorithmGetPuzzlesAlignToConnect() = default;

    /// Appends one result for each main group, in the order in which the main groups first appear.
    virtual void ProvideAlignEntities(const std::vector<ResultMergeGroup>& resultsMerge,
                                      const IContainerPuzzlesGroups& containerPuzzlesGroups,
                                      const SetGroupsPuzzles& setGroupsMoved,
                                      std::vector<ResultGetAlignEntities>& resultList) = 0;
};

/// Of two groups, the player's goes to the resting one; of more, they come to the one that was moved. A
/// blocked group never moves, and everything comes to it.
class AlgorithmGetPuzzlesAlignToConnect final : public IAlgorithmGetPuzzlesAlignToConnect {
public:
    AlgorithmGetPuzzlesAlignToConnect() = default;
    AlgorithmGetPuzzlesAlignToConnect(const AlgorithmGetPuzzlesAlignToConnect&) = delete;
    AlgorithmGetPuzzlesAlignToConnect& operator=(const AlgorithmGetPuzzlesAlignToConnect&) = delete;
    ~AlgorithmGetPuzzlesAlignToConnect() override;

    void ProvideAlignEntities(const std::vector<ResultMergeGroup>& resultsMerge,
                              const IContainerPuzzlesGroups& containerPuzzlesGroups,
                              const SetGroupsPuzzles& setGroupsMoved,
                              std::vector<ResultGetAlignEntities>& resultList) override;

private:
    static GroupPuzzles GetGroupAlignTo(const SetGroupsPuzzles& groups,
                                        const SetGroupsPuzzles& setGroupsMoved);
    void RecycleSets() noexcept;

    /// By main group, each set borrowed from the pool.
    OrderedMap<GroupPuzzles, std::shared_ptr<SetGroupsPuzzles>> _bufMerged;
    OrderedMap<GroupPuzzles, BoundGroup> _bufBoundGroup;
};

struct InstallerSystemsAssemblyAlignToConnect : FeatureInstaller<InstallerSystemsAssemblyAlignToConnect> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
