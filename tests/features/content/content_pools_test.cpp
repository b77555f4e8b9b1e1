/*
 * Covers the pools from which levels are drawn at random, and the daily update that refills them.
 * The fixture binds a handler that fills two pools and a consumer that counts regenerations, then
 * moves the clock and calls TryUpdate to see when an update happens. The drawing tests work on the
 * pools directly and check that a drawn level is gone from each of them.
 */
#include "features/content/content_pools.hpp"

#include <set>

#include "features/content/service_level_content_update.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Both pools hold the same three levels, so a draw from one can be seen to empty the other. "oak"
// has no tag and cannot be drawn through one.
struct Filler final : IHandlerContentPool {
    void FillPool(IContainerPools& pools) override {
        ContentPool pool;
        pool.Add("cat", {"pets", "kids"});
        pool.Add("dog", {"pets"});
        pool.Add("oak", {});
        pools.SetContentPool("first", pool);
        pools.SetContentPool("second", pool);
    }
};

struct Consumer final : IHandlerLevelContentUpdate {
    bool EnsureValidContent() override { return valid; }
    void OnRegenerateContent() override {
        // The flag is cleared before the throw, so only one call fails and the next goes through.
        // The failed call is not counted.
        if (std::exchange(failOnce, false)) throw std::runtime_error("no content");
        ++regenerations;
    }

    bool valid = true;
    bool failOnce = false;
    int regenerations = 0;
};

class ContentPools : public StorageTest {
protected:
    ContentPools() {
        Start([this](Container& c) {
            c.Bind<ProviderTimeNative>().As<IProviderTime>();
            c.Bind<Filler>().As<IHandlerContentPool>();
            // Bound as an existing object, so the tests can change its answers and read its
            // counter, also after a restart.
            c.BindInstance(consumer).As<IHandlerLevelContentUpdate>();
            InstallerLevelsContentUpdate::Install(c, {.configContentUpdate = {.dateTimeUpdate = "04:00:00"}});
        });
    }

    // The container refers to `consumer`, a member that is destroyed right after this body; the
    // program has to be gone by then.
    ~ContentPools() override { Kill(); }

    bool UpdatesAt(int day, int hour, int minute = 0) {
        clock.SetUtcTicks(DateTime(2024, 6, day, hour, minute).Ticks());
        Resolve<IServiceLevelContentUpdate>().TryUpdate();
        // Reads the counter and resets it, so each call answers for itself. True means exactly one
        // regeneration; two would give false as well.
        return std::exchange(consumer.regenerations, 0) == 1;
    }

    IContainerPools& Pools() { return Resolve<IContainerPools>(); }

    Consumer consumer;
};

TEST_F(ContentPools, AreRefilledOnceADayOrWhenContentGoesBad) {
    // The first update is due at any hour. After it the day turns at 04:00: 3:59 on the 10th still
    // belongs to the day before, 4:00 starts a new one, and that lasts until 3:59 on the 11th. A
    // clock set back to the 5th brings no update.
    EXPECT_TRUE(UpdatesAt(10, 3));
    Restart();
    EXPECT_FALSE(UpdatesAt(10, 3, 59));
    EXPECT_TRUE(UpdatesAt(10, 4));
    EXPECT_FALSE(UpdatesAt(10, 23));
    EXPECT_FALSE(UpdatesAt(11, 3, 59));
    EXPECT_FALSE(UpdatesAt(5, 12));

    // Marked dirty, the content is refilled although the day's update is done. The mark is used up
    // by that one update.
    Resolve<IContainerContentUpdate>().SetDirty();
    EXPECT_TRUE(UpdatesAt(10, 12));
    EXPECT_FALSE(UpdatesAt(10, 12));

    // The error reaches the caller and the day does not count as updated: the same hour, tried
    // again, succeeds.
    consumer.failOnce = true;
    EXPECT_THROW(UpdatesAt(11, 12), std::runtime_error);
    EXPECT_TRUE(UpdatesAt(11, 12));

    // The filler does not write "stray", so finding it empty shows that an update clears the old
    // pools and does not merely fill over them.
    Pools().SetContentPool("stray", Pools().GetContentPool("first"));
    consumer.valid = false;
    EXPECT_TRUE(UpdatesAt(11, 12));
    EXPECT_THAT(Pools().GetContentPool("stray").GetModels(), IsEmpty());
}

TEST_F(ContentPools, ADrawnLevelLeavesEveryPoolAndTag) {
    Filler().FillPool(Pools());
    // "cat" is the only level tagged "kids", which makes the random draw predictable.
    EXPECT_EQ(ExtensionsContentPool::PopNextRandomOneFromTag(Pools(), "first", "kids"), "cat");
    EXPECT_EQ(ExtensionsContentPool::PopNextRandomOneFromTag(Pools(), "second", "kids"), std::nullopt);

    std::vector<std::string> drawn{"earlier"};
    // Five are asked for and one is left: the result is the number drawn, and the ids are added
    // after those already in the vector. An unknown pool gives 0 and no error.
    EXPECT_EQ(ExtensionsContentPool::PopNextRandomFromTag(Pools(), "second", "pets", 5, drawn), 1);
    EXPECT_EQ(ExtensionsContentPool::PopNextRandomFromTag(Pools(), "unknown", "pets", 5, drawn), 0);
    EXPECT_THAT(drawn, ElementsAre("earlier", "dog"));
    // The tags stay behind as empty sets, and the untagged "oak" is still in the pool.
    EXPECT_EQ(ToJson(Pools().GetContentPool("first")), R"({"m":{"oak":true},"t":{"pets":{},"kids":{}}})");
}

TEST_F(ContentPools, ADrawCanReachEveryLevelAndNeverRepeatsOne) {
    const std::vector<std::string> ids{"a", "b", "c", "d", "e"};
    for (int count = 1; count < 5; ++count) {
        std::set<std::string> seen;
        // With even chances, one id out of five stays undrawn through 200 single draws with a
        // probability of 0.8 to the 200th, about 4 in 10^20, so the check on `seen` does not fail
        // by bad luck.
        for (int round = 0; round < 200; ++round) {
            std::vector<std::string> drawn;
            ExtensionsContentPool::PopNextRandom(Pools(), ids, count, drawn);
            ASSERT_EQ(std::set(drawn.begin(), drawn.end()).size(), count);
            seen.insert(drawn.begin(), drawn.end());
        }
        EXPECT_EQ(seen.size(), ids.size());
    }
}

TEST_F(ContentPools, APickWhoseRemovalFailsIsLoggedAndTheDrawGoesOn) {
    // Only the removal throws; the remaining methods do nothing, as the ids to draw from are
    // passed in directly.
    struct Broken final : IContainerPools {
        void SetContentPool(std::string_view, ContentPool) override {}
        ContentPool GetContentPool(std::string_view) const override { return {}; }
        void RemoveModel(std::string_view) override { throw std::runtime_error("broken"); }
        void Clear() override {}
    } broken;
    std::vector<std::string> drawn;
    EXPECT_EQ(ExtensionsContentPool::PopNextRandom(broken, {"a", "b", "c"}, 2, drawn), 2);
    EXPECT_THAT(drawn, SizeIs(2));
    // One error for each of the two picks, and both picks are still delivered.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken"), HasSubstr("broken")));
}

}  // namespace
}  // namespace jigsaw
