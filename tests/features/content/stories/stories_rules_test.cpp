#include <fmt/format.h>

#include "engine/reflect/serialize.hpp"
#include "features/content/stories/stories_content.hpp"
#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

TEST(StoriesRecord, AbsentAndEmptyMapsReadAsTheirOwnAndTheSavedNamesAreShort) {
    StateProfileStories absent;
    EXPECT_FALSE(absent.IsSeen());
    EXPECT_EQ(absent.GetCountStories(), 0);
    EXPECT_EQ(absent.GetCountStoriesSeen(), 0);
    EXPECT_FALSE(absent.GetState("x").seen);
    StateProfileStories empty{.order = 2, .states = OrderedMap<std::string, StateStory>{}};
    EXPECT_TRUE(empty.IsSeen());
    absent.SetState("a", {.order = 1, .seen = true});
    EXPECT_TRUE(absent.IsSeen());
    absent.SetState("b", {.order = 0, .seen = false});
    EXPECT_FALSE(absent.IsSeen());
    EXPECT_EQ(absent.GetCountStoriesSeen(), 1);

    StateContentStoriesGenerated state;
    EXPECT_EQ(state.Count(), 0);
    EXPECT_FALSE(state.GetState("daily").has_value());
    state.SetState("daily", absent);
    EXPECT_EQ(ToJson(state), R"({"m":{"daily":{"i":0,"m":{"a":{"i":1,"s":true},"b":{"i":0,"s":false}}}}})");
    // For the log: each profile and its levels, one after another.
    state.SetState("birds", StateProfileStories{.order = 1});
    EXPECT_EQ(state.ToString(), "daily: " + ToJsonValue(std::vector<std::string>{"a", "b"}).DumpIndented() +
                                    "birds: " + ToJsonValue(std::vector<std::string>{}).DumpIndented());
}

class StoriesRules : public LevelsTest {
protected:
    std::vector<std::string> Order() {
        return game.Resolve<IProviderOrderStoriesProfiles>().GetOrderProfiles();
    }
    IServiceLevelContentStories& Stories() { return game.Resolve<IServiceLevelContentStories>(); }
    static std::string Settings(int count, const char* types, const char* sort) {
        return fmt::format(
            "{{stories_count: {}, puzzles_type_in_stories: [{}], "
            "stories_category_list: [birds, food, art], puzzles_sort: [{}]}}",
            count, types, sort);
    }
};

// The count is looked at after a profile is given, so even none asked for gives one.
TEST_F(StoriesRules, ACountOfNoneStillDrawsOneCategoryProfile) {
    game.SetRemote("vq_stories_settings", Settings(0, "free", "daily, regular"));
    Start();
    EXPECT_THAT(Order(), SizeIs(2));
}

// A locked or random story has no pool of its own and comes from the fallback; without it no category
// would have a profile.
TEST_F(StoriesRules, LockedAndRandomSlotsAreFilledFromTheFallback) {
    game.SetRemote("vq_stories_settings", Settings(3, "locked, random", "daily, regular"));
    Start();
    const std::vector<std::string> order = Order();
    ASSERT_THAT(order, SizeIs(4));
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_GE(Stories().GetState(order[i])->GetCountStories(), 1) << order[i];
}

// A saved order that begins with the configured one is still valid; the stories stay.
TEST_F(StoriesRules, ASavedOrderThatBeginsWithTheConfiguredOneKeepsTheStories) {
    game.SetRemote("vq_stories_settings", Settings(3, "free", "daily, regular"));
    Start();
    Order();
    const auto before = Stories().GetStatesProfiles();
    ASSERT_TRUE(before.has_value());
    game.SetRemote("vq_stories_settings", Settings(3, "free", "daily"));
    Start();
    Order();
    EXPECT_EQ(ToJson(Stories().GetStatesProfiles()), ToJson(before));
}

}  // namespace
}  // namespace jigsaw
