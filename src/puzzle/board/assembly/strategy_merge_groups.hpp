#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline puzzle {

struct ResultMergeGroup {
    int GroupFrom = 0;
    /// The main group of its set, which survives.
    int GroupTo = 0;

    bool operator==(const ResultMergeGroup&) const = default;
};

/// Unites pairs of groups into sets, each with a main group. The world has one, which each user brackets
/// with `BeginMerge` and `EndMerge` within one update.
class IStrategyMergeGroups {
public:
    virtual ~IStrategyMergeGroups() = default;

    virtual void BeginMerge() = 0;
    /// A new set's main group is B. When two sets meet, A's joins B's, which keeps its main group.
    virtual void AddGroupsToMerge(int groupA, int groupB) = 0;
    /// Every group that was added, main groups included, in order of first mention. Good until the next call.
    virtual const std::vector<ResultMergeGroup>& GetResultMergeGroups() = 0;
    virtual void EndMerge() = 0;
};

class StrategyMergeGroups final : public IStrategyMergeGroups {
public:
    static constexpr int InvalidIndex = -1;

    void BeginMerge() override { Reset(); }
    void AddGroupsToMerge(int groupA, int groupB) override;
    const std::vector<ResultMergeGroup>& GetResultMergeGroups() override;
    void EndMerge() override { Reset(); }

private:
    void Reset();
    int IndexOf(int group) const;

    /// Group to the index of its set, in order of first mention.
    OrderedMap<int, int> _mapGroupsMerged;
    /// Index of a set to its main group.
    std::unordered_map<int, int> _mapMergeMainGroup;
    std::unordered_set<int> _bufMapGroupsMergedKeys;
    std::vector<ResultMergeGroup> _bufList;
    int _lastUsedMergeIndex = InvalidIndex;
};

}  // namespace jigsaw::inline puzzle
