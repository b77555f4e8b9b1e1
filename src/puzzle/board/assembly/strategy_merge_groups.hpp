#pragma once

#include <vector>

namespace jigsaw::inline puzzle {

struct ResultMergeGroup {
    int GroupFrom = 0;
    /// The main group of its set, which survives.
    int GroupTo = 0;

    bool operator==(const ResultMergeGroup&) const = default;
};

/// Unites the pairs of groups of one frame into sets, each with a main group.
class StrategyMergeGroups {
public:
    /// A new set's main group is B. When two sets meet, B's keeps its main group.
    void AddGroupsToMerge(int groupA, int groupB);

    /// Every group that was added, main groups included, in order of first mention.
    const std::vector<ResultMergeGroup>& GetResultMergeGroups() const { return _results; }

private:
    std::vector<ResultMergeGroup> _results;
};

}  // namespace jigsaw::inline puzzle
