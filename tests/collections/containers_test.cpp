#include <gmock/gmock.h>

#include <thread>

#include "collections/disposable_bag.hpp"
#include "collections/keys_cache.hpp"
#include "collections/locked_collections.hpp"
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

TEST(LockedCollections, LoseNothingBetweenThreadsAndUnlockAfterAFailure) {
    SynchronizedHashSet<int> set;
    ConcurrentList<int> list;
    EXPECT_THROW(list.RemoveAt(0), std::out_of_range);
    EXPECT_THROW(list.Insert(-1, 0), std::out_of_range);

    const auto fill = [&] {
        for (int i = 0; i < 2000; ++i) {
            set.Add(i);
            list.Add(i);
        }
    };
    std::thread other(fill);
    fill();
    other.join();

    EXPECT_EQ(set.Count(), 2000);
    EXPECT_TRUE(list.Remove(5));
    EXPECT_TRUE(list.Contains(5));
    EXPECT_EQ(list.Count(), 3999);

    ConcurrentList<int> small({3, 1});
    std::vector<int> buffer{9, 9, 9};
    small.CopyList(buffer);
    EXPECT_THAT(buffer, ElementsAre(3, 1));
}

}  // namespace
}  // namespace jigsaw
