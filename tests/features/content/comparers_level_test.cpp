/*
 * Checks the exact numbers that the default order of levels returns, by a table of pairs compared
 * as a against b; a negative result puts a first.
 */
#include "features/content/comparers_level.hpp"

#include <gmock/gmock.h>

#include <limits>

namespace jigsaw {
namespace {

ModelLevel Level(std::string id, DateTime visible, int index) {
    auto config = std::make_shared<ConfigLevel>(std::move(id));
    // A default date means undated: the component is left out altogether, not added with an empty
    // date.
    if (visible != DateTime())
        config->AddComponent(ComponentConfigLevelDateVisible{.DateTimeVisible = visible});
    config->AddComponent(ComponentConfigLevelIndex{.Index = index});
    return ModelLevel(std::move(config));
}

TEST(ComparerModelLevelDefault, TheLaterDateFirstThenTheHigherIndexByTheirDifference) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    const DateTime may(2024, 5, 1);
    const DateTime june(2024, 6, 1);
    struct Case {
        DateTime dateA;
        int indexA;
        DateTime dateB;
        int indexB;
        int expected;
    };
    // With equal dates the result is index b minus index a: 10 - 3 = 7 puts b first. Max - Min
    // does not fit an int, so the result stops at Max; wrapping would turn it into -1 and reverse
    // the order.
    const Case cases[]{
        {may, 9, june, 1, 1},   // b is later: whatever the indices
        {june, 1, may, 9, -1},  // a is later
        {may, 3, may, 10, 7},   // one date: index b minus index a
        {may, 10, may, 3, -7},     {may, 4, may, 4, 0}, {DateTime(), 2, DateTime(), 5, 3},  // neither dated
        {may, Min, may, Max, Max},  // held to an int, not wrapped negative
        {may, Max, may, Min, Min},
    };
    const ComparerModelLevelDefault comparer;
    for (const Case& c : cases) {
        EXPECT_EQ(comparer.Compare(Level("a", c.dateA, c.indexA), Level("b", c.dateB, c.indexB)), c.expected)
            << c.indexA << " against " << c.indexB;
    }
}

}  // namespace
}  // namespace jigsaw
