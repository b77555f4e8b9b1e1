#include <gmock/gmock.h>

#include "collections/disposable_bag.hpp"
#include "collections/keys_cache.hpp"
#include "collections/map_key.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(DisposableBags, SubscriptionsGoBeforeActionsAndAFailureKeepsTheRest) {
    std::string undone;
    DisposableBag bag;
    bag.Add(Subscription([&] { undone += '1'; }));
    bag.Add(DisposableAction{[&] { undone += 'a'; }});
    bag.Add(Subscription([] { throw std::runtime_error("broken"); }));
    bag.Add(Subscription([&] { undone += '2'; }));

    EXPECT_THROW(bag.Dispose(), std::runtime_error);
    EXPECT_EQ(undone, "1");

    std::move(bag).ToSubscription().Dispose();
    EXPECT_EQ(undone, "12a");
}

TEST(KeyedMaps, ReadingAnUnknownKeyAddsNothing) {
    MapKeyList<int> lists;
    lists.AddItem("k", 1);
    lists.AddItem("j", 2);
    lists.AddItem("k", 1);

    EXPECT_THAT(lists.GetItems("other"), IsEmpty());
    EXPECT_THAT(lists.GetItems("k"), ElementsAre(1, 1));
    EXPECT_THAT(lists.GetKeys(), ElementsAre("k", "j"));
}

TEST(KeyCaches, BuildEachKeyOnce) {
    int built = 0;
    KeysCache<int> cache([&](int value) { return std::to_string(value + built++); });
    EXPECT_EQ(cache.GetKey(7), "7");
    EXPECT_EQ(cache.GetKey(7), "7");

    EXPECT_EQ(KeysCacheTemplate("level_{0}").GetKey("a"), "level_a");
    EXPECT_EQ(KeysCacheTemplate("").GetKey("a"), "a");
    EXPECT_EQ(KeysCacheSymbolReplaced('/', '_').GetKey("a/b/c"), "a_b_c");
}

}  // namespace
}  // namespace jigsaw
