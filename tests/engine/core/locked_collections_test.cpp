#include "engine/core/locked_collections.hpp"

#include <gmock/gmock.h>

#include <thread>

namespace jigsaw {
namespace {

using testing::ElementsAre;

TEST(LockedCollections, LoseNothingBetweenThreads) {
    SynchronizedHashSet<int> set;
    const auto fill = [&] {
        for (int i = 0; i < 2000; ++i) set.Add(i);
    };
    std::thread other(fill);
    fill();
    other.join();

    EXPECT_EQ(set.Count(), 2000);
    set.Remove(0);
    set.AddRange({2, 0, 2});
    EXPECT_EQ(set.CopyList().front(), 1) << "in the order of their first adding";
    EXPECT_EQ(set.CopyList().back(), 0);

    SynchronizedHashSet<int> small;
    small.Add(3);
    small.Add(1);
    std::vector<int> buffer{9, 9, 9};
    small.CopyList(buffer);
    EXPECT_THAT(buffer, ElementsAre(3, 1));
}

}  // namespace
}  // namespace jigsaw
