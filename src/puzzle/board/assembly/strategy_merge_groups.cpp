#include "puzzle/board/assembly/strategy_merge_groups.hpp"

#include <algorithm>
#include <optional>

namespace jigsaw::inline puzzle {

void StrategyMergeGroups::AddGroupsToMerge(int groupA, int groupB) {
    const auto mainOf = [this](int group) {
        const auto found = std::ranges::find(_results, group, &ResultMergeGroup::GroupFrom);
        return found == _results.end() ? std::nullopt : std::optional(found->GroupTo);
    };
    const std::optional<int> mainA = mainOf(groupA);
    const std::optional<int> mainB = mainOf(groupB);
    const int main = mainB.value_or(mainA.value_or(groupB));

    if (mainA && mainA != main) {
        for (ResultMergeGroup& result : _results) {
            if (result.GroupTo == mainA) result.GroupTo = main;
        }
    }
    if (!mainA) _results.push_back({groupA, main});
    if (!mainB && groupB != groupA) _results.push_back({groupB, main});
}

}  // namespace jigsaw::inline puzzle
