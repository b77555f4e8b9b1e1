/*
 * Checks a locked set and a locked list, first under two threads adding at once and then after
 * calls that fail. The set keeps insertion order and the list keeps duplicates, which makes lost
 * or repeated additions show up in the counts.
 */
#include "engine/core/locked_collections.hpp"

#include <gmock/gmock.h>

#include <array>
#include <stdexcept>
#include <thread>

namespace jigsaw {
namespace {

using testing::ElementsAre;

TEST(LockedCollections, LoseNothingBetweenThreads) {
    SynchronizedHashSet<int> set;
    ConcurrentList<int> list;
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
    EXPECT_EQ(list.Count(), 4000);
    EXPECT_TRUE(set.Remove(0));
    EXPECT_FALSE(set.Remove(0));
    set.AddRange(std::vector{2, 0, 2});
    EXPECT_EQ(set.Count(), 2000);
    // Both threads add in rising order, so however they interleave, no number enters before its
    // predecessor. With 0 removed, 1 leads; adding 0 again puts it at the back, while 2 keeps its
    // place.
    EXPECT_EQ(set.GetEnumerator().front(), 1) << "in the order of their first adding";
    EXPECT_EQ(set.GetEnumerator().back(), 0);
}

TEST(LockedCollections, AFailedCallLeavesTheCollectionAsItWasAndItsLockFree) {
    SynchronizedHashSet<int> set(OrderedSet<int>{3, 1});
    std::array<int, 2> small{};
    EXPECT_THROW(set.CopyTo(small, 1), std::out_of_range);
    // The addition comes from another thread because a lock left held by the failed call might
    // still admit its own thread. In that case the join would never return.
    std::thread([&] { set.Add(4); }).join();
    std::array<int, 4> room{};
    set.CopyTo(room, 1);
    EXPECT_THAT(room, ElementsAre(0, 3, 1, 4));

    ConcurrentList<int> list(std::vector{5, 6, 5});
    EXPECT_THROW(list.Get(3), std::out_of_range);
    EXPECT_THROW(list.Insert(4, 0), std::out_of_range);
    // An index equal to the count appends, while one beyond it was refused above. The list goes
    // from 5, 6, 5, 7 to 6, 5, 7 when the first 5 is removed, then to 9, 5, 7 and finally 9, 7.
    std::thread([&] { list.Insert(3, 7); }).join();
    EXPECT_TRUE(list.Remove(5));
    EXPECT_FALSE(list.Remove(8));
    list.Set(0, 9);
    list.RemoveAt(1);
    EXPECT_EQ(list.IndexOf(7), 1);
    EXPECT_THAT(list.CopyList(), ElementsAre(9, 7));

    std::vector<int> buffer{1, 1, 1};
    // The old contents of the buffer are replaced, including its surplus third element.
    list.CopyList(buffer);
    EXPECT_THAT(buffer, ElementsAre(9, 7));
}

}  // namespace
}  // namespace jigsaw
