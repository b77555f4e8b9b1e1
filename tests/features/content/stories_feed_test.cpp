#include "features/content/stories/stories_feed.hpp"

#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

class StoriesFeed : public LevelsTest {
protected:
    void Open() {
        Start();
        game.WaitWindow("WindowScreenMain");
        game.Seconds(0.5);
    }

    std::vector<std::string> Order() {
        return game.Resolve<IProviderOrderStoriesProfiles>().GetOrderProfiles();
    }
    IServiceLevelContentStories& Stories() { return game.Resolve<IServiceLevelContentStories>(); }

    void SeeAll(const std::string& profileId) {
        StateProfileStories profile = Stories().GetState(profileId).value();
        for (auto& [level, story] : *profile.states) story.seen = true;
        Stories().SetState(profileId, profile);
    }

    /// The row's items, left to right.
    std::vector<std::string> Row(const std::vector<std::string>& candidates) {
        std::vector<std::pair<float, std::string>> shown;
        for (const std::string& id : candidates) {
            if (game.IsVisible(id + "_stories")) shown.emplace_back(game.AreaOf(id + "_stories").x, id);
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> ids;
        for (const auto& [x, id] : shown) ids.push_back(id);
        return ids;
    }
};

TEST_F(StoriesFeed, TheRowShowsEveryProfileInOrderByNameWithTheDayOnTheDailyOne) {
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(Row(order), order);
    EXPECT_EQ(game.TextOf("daily_stories/label_stories"), "Daily");
    EXPECT_EQ(game.TextOf("daily_stories/label_day"), "15");
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_FALSE(game.IsVisible(order[i] + "_stories/label_day")) << order[i];
        EXPECT_FALSE(game.TextOf(order[i] + "_stories/label_stories").empty()) << order[i];
        EXPECT_NE(game.TextOf(order[i] + "_stories/label_stories"), "Daily") << order[i];
    }
    for (const std::string& id : order) EXPECT_FALSE(game.IsVisible(id + "_stories/ring_seen")) << id;
}

TEST_F(StoriesFeed, AProfileSeenToTheEndLooksSeenAndMovesLastWhenTheRowIsShownAgain) {
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_GE(order.size(), 2u);
    SeeAll("daily");

    Open();
    std::vector<std::string> expected(order.begin() + 1, order.end());
    expected.push_back("daily");
    EXPECT_EQ(Row(order), expected);
    EXPECT_TRUE(game.IsVisible("daily_stories/ring_seen"));
    EXPECT_FALSE(game.IsVisible(order[1] + "_stories/ring_seen"));
}

}  // namespace
}  // namespace jigsaw
