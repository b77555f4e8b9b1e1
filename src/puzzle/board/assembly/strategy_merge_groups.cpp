/*
 * Keeps groups in numbered sets, with one map from group to set index and another from index to
 * main group, so that pairs added between BeginMerge and EndMerge grow or join sets and the result
 * points each group at its set's main group.
 */
#include "puzzle/board/assembly/strategy_merge_groups.hpp"

namespace jigsaw::inline puzzle {

void StrategyMergeGroups::AddGroupsToMerge(int groupA, int groupB) {
    const int indexA = IndexOf(groupA);
    const int indexB = IndexOf(groupB);
    if (indexA == InvalidIndex && indexB == InvalidIndex) {
        const int index = ++_lastUsedMergeIndex;
        _mapGroupsMerged[groupA] = index;
        _mapGroupsMerged[groupB] = index;
        _mapMergeMainGroup[index] = groupB;
        _bufMapGroupsMergedKeys.insert(groupA);
        _bufMapGroupsMergedKeys.insert(groupB);
    } else if (indexA == InvalidIndex) {
        _mapGroupsMerged[groupA] = indexB;
        _bufMapGroupsMergedKeys.insert(groupA);
    } else if (indexB == InvalidIndex) {
        _mapGroupsMerged[groupB] = indexA;
        _bufMapGroupsMergedKeys.insert(groupB);
    } else if (indexA != indexB) {
        // Relabels A's members so that a set has a single index. After (1, 2) and (3, 4), adding
        // (1, 3) moves 1 and 2 from index 0 to 1, and all four groups end up merging into 4.
        for (const int group : _bufMapGroupsMergedKeys) {
            int& index = _mapGroupsMerged.at(group);
            if (index == indexA) index = indexB;
        }
        _mapMergeMainGroup.erase(indexA);
    }
}

const std::vector<ResultMergeGroup>& StrategyMergeGroups::GetResultMergeGroups() {
    _bufList.clear();
    for (const auto& [group, index] : _mapGroupsMerged) {
        // A main group is paired with itself, so a caller must expect entries whose GroupFrom
        // equals GroupTo.
        _bufList.push_back({.GroupFrom = group, .GroupTo = _mapMergeMainGroup.at(index)});
    }
    return _bufList;
}

void StrategyMergeGroups::Reset() {
    _lastUsedMergeIndex = InvalidIndex;
    _mapGroupsMerged.clear();
    _mapMergeMainGroup.clear();
    _bufMapGroupsMergedKeys.clear();
}

int StrategyMergeGroups::IndexOf(int group) const {
    const auto found = _mapGroupsMerged.find(group);
    return found == _mapGroupsMerged.end() ? InvalidIndex : found->second;
}

}  // namespace jigsaw::inline puzzle
