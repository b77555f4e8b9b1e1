/*
 * Checks a map and a set that iterate in insertion order. Beyond order, the tests cover ownership:
 * copies and moves of nested maps that outlive their source, and references that stay valid while
 * the map grows.
 */
#include "engine/core/ordered_map.hpp"

#include <gmock/gmock.h>

#include <memory>

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, KeepsInsertionOrderThroughAssignmentAndRemoval) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    map["z"] = 4;
    map.insert_or_assign("a", 5);
    EXPECT_FALSE(map.emplace("m", 9).second);
    EXPECT_EQ(map.erase(std::string_view("a")), 1u);
    map[std::string("a")] = 6;
    // Assigning to an existing key changes the value but keeps its place. Only erasing "a" and
    // adding it again moves it to the end, and the refused emplace leaves 3 under "m".
    EXPECT_THAT(map, ElementsAre(Pair("z", 4), Pair("m", 3), Pair("a", 6)));
    EXPECT_THROW(map.at("missing"), std::out_of_range);
    EXPECT_EQ(map.GetOr("missing", 7), 7);

    OrderedSet<int> set{3, 1, 3, 2, 4};
    erase_if(set, [](int value) { return value == 1; });
    EXPECT_THAT(set, ElementsAre(3, 2, 4));
    // Equality of sets ignores order, although iteration does not.
    EXPECT_EQ(set, (OrderedSet<int>{2, 3, 4}));
}

TEST(OrderedMap, CopiesAndMovesOutliveTheirSource) {
    struct Node {
        // The map is declared with a value type that is still incomplete here, which the container
        // has to allow for trees like this.
        OrderedMap<std::string, Node> children;
    };
    auto source = std::make_unique<Node>();
    source->children["child"].children["grandchild"];
    Node copy = *source;
    const Node moved = std::move(*source);
    source.reset();
    EXPECT_TRUE(moved.children.contains("child"));

    // The right side lives inside the map being replaced, so it must be copied or taken out before
    // the old contents are destroyed.
    copy.children = copy.children.at("child").children;
    EXPECT_TRUE(copy.children.contains("grandchild"));
}

TEST(OrderedMap, ReferencesSurviveGrowth) {
    OrderedMap<int, std::unique_ptr<int>> map;
    // Refers to the stored pointer inside the map, not to a copy, so moving elements as the map
    // grows would leave it dangling.
    const auto& first = map[0] = std::make_unique<int>(42);
    for (int key = 1; key < 1000; ++key) map.try_emplace(key);
    EXPECT_EQ(*first, 42);
}

}  // namespace
}  // namespace jigsaw
