/*
 * Checks the set and the list that several threads may share, both for plain results and while two
 * threads work on them at once. The threaded parts join the second thread before the final count,
 * since only then is the total fixed. Walks and copies are compared with the contents at that
 * moment, and places out of range must throw and leave the collection usable.
 */
#include "services/collector/storage/synchronized_collections.hpp"

#include <gmock/gmock.h>

#include <array>
#include <thread>

namespace jigsaw::inline services::collector {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(CollectorSynchronizedSet, KeepsEachItemOnceAndLosesNoneBetweenThreads) {
    SynchronizedHashSet<int> set;
    // Both threads add the same 2000 numbers, so 4000 adds must leave 2000 items. A lost or
    // doubled add would change the count.
    const auto fill = [&] {
        for (int i = 0; i < 2000; ++i) set.Add(i);
    };
    std::thread other(fill);
    fill();
    other.join();
    EXPECT_EQ(set.Count(), 2000);

    SynchronizedHashSet<int> small;
    small.Add(4);
    small.Add(4);
    // Adds 1, 4, 1, 2 to a set that holds 4, so only 1 and 2 are new.
    small.AddRange(std::vector{1, 4, 1, 2});
    EXPECT_THAT(small.GetEnumerator(), UnorderedElementsAre(1, 2, 4));
    EXPECT_TRUE(small.Remove(4));
    EXPECT_FALSE(small.Remove(4));
    EXPECT_FALSE(small.Contains(4));

    // Another synchronized set is read through its lock, and so is the set itself, whose lock is taken twice.
    SynchronizedHashSet<int> target;
    target.AddRange(small);
    target.AddRange(target);
    EXPECT_THAT(target.GetEnumerator(), UnorderedElementsAre(1, 2));

    std::array<int, 3> array{9, 9, 9};
    // Two items starting at index 1 fill places 1 and 2 and leave place 0 alone. Starting at 2
    // leaves room for one, so that call throws.
    target.CopyTo(array, 1);
    EXPECT_EQ(array[0], 9);
    EXPECT_THAT((std::vector{array[1], array[2]}), UnorderedElementsAre(1, 2));
    EXPECT_THROW(target.CopyTo(array, 2), std::out_of_range);
}

TEST(CollectorSynchronizedSet, AWalkIsOfTheItemsWhenItBeganWhileAnotherThreadAdds) {
    SynchronizedHashSet<int> set;
    // These hundred are in place before the other thread starts, so each of the 50 walks sees at
    // least 100 items. That gives the lower bound of 5000; the exact number depends on timing.
    for (int i = 0; i < 100; ++i) set.Add(i);
    std::thread adding([&] {
        for (int i = 100; i < 20000; ++i) set.Add(i);
    });
    int walked = 0;
    for (int round = 0; round < 50; ++round)
        for ([[maybe_unused]] int item : set.GetEnumerator()) ++walked;
    adding.join();
    EXPECT_GE(walked, 50 * 100);
    EXPECT_EQ(set.Count(), 20000);
}

TEST(CollectorSynchronizedList, AnswersByIndexAndStaysUsableAfterAPlaceOutOfRange) {
    SynchronizedList<int> list({3, 1, 3});
    EXPECT_EQ(list.IndexOf(3), 0);
    EXPECT_EQ(list.IndexOf(7), -1);
    EXPECT_FALSE(list.Contains(7));
    // For RemoveAt the count is already one past the end, while Insert below accepts it and
    // appends.
    EXPECT_THROW(list.RemoveAt(list.Count()), std::out_of_range);
    EXPECT_THROW(list.Insert(-1, 0), std::out_of_range);
    EXPECT_THROW(list.Get(3), std::out_of_range);

    // From 3, 1, 3 the steps give 3, 1, 3, 5, then 3, 2, 3, 5. Remove takes only the first 3,
    // leaving 2, 3, 5, and RemoveAt(0) leaves 3, 5.
    list.Insert(list.Count(), 5);
    list.Set(1, 2);
    EXPECT_TRUE(list.Remove(3));
    list.RemoveAt(0);
    EXPECT_THAT(list.CopyList(), ElementsAre(3, 5));

    std::vector<int> buffer{9, 9, 9};
    // The buffer's old contents are replaced and its size follows the list: three nines become two
    // items.
    list.CopyList(buffer);
    EXPECT_THAT(buffer, ElementsAre(3, 5));

    std::array<int, 2> array{};
    list.CopyTo(array, 0);
    EXPECT_THAT(array, ElementsAre(3, 5));
    EXPECT_THROW(list.CopyTo(array, 1), std::out_of_range);

    const auto fill = [&] {
        for (int i = 0; i < 2000; ++i) list.Add(i);
    };
    std::thread other(fill);
    fill();
    other.join();
    // A list keeps duplicates, so the two items from before and 2000 from each thread make 4002.
    EXPECT_EQ(list.Count(), 4002);
}

}  // namespace
}  // namespace jigsaw::inline services::collector
