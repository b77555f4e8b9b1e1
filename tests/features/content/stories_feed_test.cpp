#include "features/content/stories/stories_feed.hpp"

#include "support/levels_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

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

class StoriesScreen : public StoriesFeed {
protected:
    int Seen(const std::string& profileId) {
        return Stories().GetState(profileId).value().GetCountStoriesSeen();
    }
    int Count(const std::string& profileId) {
        return Stories().GetState(profileId).value().GetCountStories();
    }

    void OpenProfile(const std::string& profileId) {
        game.Tap(profileId + "_stories");
        game.WaitWindow("WindowScreenStories");
        game.Frames(3);
    }
    /// The first category profile with more than one story.
    std::size_t Many(const std::vector<std::string>& order) {
        for (std::size_t i = 1; i < order.size(); ++i)
            if (Count(order[i]) >= 2) return i;
        return 0;
    }
    bool StoriesShown() {
        const std::vector<std::string> open = game.OpenWindows();
        return std::find(open.begin(), open.end(), "WindowScreenStories") != open.end();
    }
};

TEST_F(StoriesScreen, AStoryIsSeenAsItShowsAndItsTimeOrASwipeLeftMovesOnUntilTheLastProfileCloses) {
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_EQ(order.size(), 4u);
    const std::size_t at = Many(order);
    ASSERT_GT(at, 0u);
    ASSERT_LT(at + 1, order.size());
    const std::string category = order[at];

    game.TakeEvents();
    OpenProfile(category);
    game.Seconds(0.5);
    EXPECT_EQ(Seen(category), 1);
    EXPECT_THAT(game.TakeEvents("dialog"),
                testing::ElementsAre(R"(dialog {"stories":{"open":{"type":"regular_category"}}})"));
    game.Seconds(4);
    EXPECT_EQ(Seen(category), 1);
    game.Seconds(1);
    EXPECT_EQ(Seen(category), 2);
    EXPECT_THAT(game.TakeEvents("dialog"),
                testing::ElementsAre(R"(dialog {"stories":{"swipe":"automatically"}})"));

    // A swipe to the right goes back and shows nothing new; one to the left goes on, to the story seen last
    // and then to new ones. The button under the finger takes no tap.
    const Rect zone = game.AreaOf("button_story_next");
    const Vector2 left{zone.x + zone.width * 0.1F, zone.y + zone.height / 2};
    const Vector2 right{zone.x + zone.width * 0.9F, zone.y + zone.height / 2};
    game.Drag(left, right);
    game.Frames(3);
    EXPECT_EQ(Seen(category), 2);
    game.Drag(right, left);
    game.Frames(3);
    EXPECT_EQ(Seen(category), 2);
    while (Seen(category) < Count(category)) {
        const int before = Seen(category);
        game.Drag(right, left);
        game.Frames(3);
        ASSERT_EQ(Seen(category), before + 1);
    }
    game.Drag(right, left);
    game.Frames(3);
    EXPECT_EQ(Seen(order[at + 1]), 1);

    for (int i = 0; i < 20 && StoriesShown(); ++i) {
        game.Tap("button_story_next");
        game.Seconds(0.2);
    }
    EXPECT_FALSE(StoriesShown());
    const std::vector<std::string> events = game.TakeEvents("dialog");
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], R"(dialog {"stories":{"swipe":"by_tap"}})");
    EXPECT_EQ(events.back(), R"(dialog {"stories":{"close":{"type":"regular_category"}}})");
    for (std::size_t i = at; i < order.size(); ++i) EXPECT_EQ(Seen(order[i]), Count(order[i])) << order[i];
}

TEST_F(StoriesScreen, BackFromAProfilesFirstStoryOpensThePreviousProfileAtItsFirstUnseenStory) {
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_EQ(order.size(), 4u);
    const std::size_t at = Many(order);
    ASSERT_GT(at, 0u);
    ASSERT_LT(at + 1, order.size());
    const std::string previous = order[at];
    const std::string next = order[at + 1];
    StateProfileStories state = Stories().GetState(previous).value();
    for (auto& [level, story] : *state.states) story.seen = story.order == 0;
    Stories().SetState(previous, state);

    game.Frames(1);
    Open();
    ASSERT_EQ(Order(), order);
    OpenProfile(next);
    game.Tap("button_story_previous");
    game.Seconds(0.2);
    EXPECT_EQ(Seen(previous), 2);
    const StateProfileStories after = Stories().GetState(previous).value();
    for (const auto& [level, story] : *after.states) EXPECT_EQ(story.seen, story.order <= 1) << level;
}

TEST_F(StoriesScreen, APuzzleStartedFromTheDailyStoryIsTheDaysAndSaysWhereItBegan) {
    Open();
    OpenProfile("daily");
    game.TakeEvents();
    game.Tap("button_play");
    game.WaitUntil(
        [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
    game.WaitWindowClosed("WindowScreenLoad");
    EXPECT_THAT(game.TakeEvents("event_puzzle_started"),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr(R"("puzzle_id":"2024_06_15")"),
                                                    testing::HasSubstr(R"("location_from":"dialog_stories")"),
                                                    testing::HasSubstr(R"({"dialog_stories":"daily"})"))));
    EXPECT_THAT(game.TakeEvents("dialog"),
                testing::Contains(R"(dialog {"stories":{"puzzle_start":{"type":"daily","rotate":"off"}}})"));
}

TEST_F(StoriesScreen, HoldingTheStoryStopsItsTimeUntilTheCooldownAfterTheLiftAndALongHoldDoesNotStep) {
    Open();
    const std::vector<std::string> order = Order();
    const std::size_t at = Many(order);
    ASSERT_GT(at, 0u);
    const std::string category = order[at];
    ASSERT_GE(Count(category), 3);
    OpenProfile(category);
    const Rect zone = game.AreaOf("button_story_next");
    const Vector2 point{zone.x + zone.width / 2, zone.y + zone.height / 2};
    // Lifted off the button, so that it takes no tap, and straight up, so that it is no swipe.
    const Vector2 off{point.x, zone.y - 20};

    // A story shows for 5 s; the cooldown after a lift is 0.5 s. One second in, it is held for seven.
    game.Seconds(1);
    game.TouchDown(point);
    game.Seconds(7);
    game.TouchUp(point);
    game.Frames(3);
    EXPECT_EQ(Seen(category), 1) << "the lift of a long hold stepped, or the story went on while held";
    game.Seconds(3);
    EXPECT_EQ(Seen(category), 1) << "the story lost the time it was held";
    game.Seconds(2);
    EXPECT_EQ(Seen(category), 2) << "the story did not go on after the cooldown";

    // A short press pauses the story; a press within the cooldown calls the resume off.
    game.TouchDown(point);
    game.TouchSlide(point, off, 0.1);
    game.TouchUp(off);
    game.Seconds(0.2);
    game.TouchDown(point);
    game.Seconds(6);
    EXPECT_EQ(Seen(category), 2) << "the resume of the earlier lift was not called off";
    game.TouchSlide(point, off, 0.1);
    game.TouchUp(off);
    game.Seconds(0.4);
    EXPECT_EQ(Seen(category), 2);
    game.Seconds(5);
    EXPECT_EQ(Seen(category), 3);

    // After a long hold a tap presses the zone again, and so steps.
    game.TouchDown(point);
    game.Seconds(1.5);
    game.TakeEvents();
    game.TouchUp(point);
    game.Frames(3);
    EXPECT_THAT(game.TakeEvents("dialog"), testing::IsEmpty());
    game.Tap("button_story_next");
    game.Seconds(0.2);
    EXPECT_THAT(game.TakeEvents("dialog"), testing::ElementsAre(R"(dialog {"stories":{"swipe":"by_tap"}})"));
}

}  // namespace
}  // namespace jigsaw
