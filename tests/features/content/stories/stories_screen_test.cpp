#include "engine/core/files.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/stories/stories_test.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "textures/loading/service_load_texture.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::HasSubstr;

TEST_F(StoriesScreen, AStoryIsSeenAsItShowsAndItsTimeOrASwipeLeftMovesOnUntilTheLastProfileCloses) {
    std::vector<std::string> order;
    std::size_t at = 0;
    ASSERT_NO_FATAL_FAILURE(OpenAtProfileOfMany(order, at, 4));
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

TEST_F(StoriesScreen, AProfileLeftWithoutStoriesClosesTheScreenAsItComesInAndTakesNoStepMeanwhile) {
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_GE(order.size(), 2u);
    // The row was drawn before its last profile lost its stories, as when the content is drawn anew.
    const std::string last = order.back();
    Stories().SetState(last, StateProfileStories{.states = OrderedMap<std::string, StateStory>{}});

    game.Tap(last + "_stories");
    game.WaitUntil([] {
        const WindowBase* window = WindowSystem::FindOpened(KeyWindow::WindowScreenStories);
        return window && window->GetState() == ObjectState::Showing;
    });
    // A swipe back and a tap on the story, while none shows, find nothing to step from: the stories say so,
    // and take no step.
    const Vector2 size = game.screenSize;
    const float y = size.y * 0.6F;
    game.Flick({size.x * 0.1F, y}, {size.x * 0.9F, y}, 0.05);
    ASSERT_TRUE(StoriesShown());
    game.Tap(Vector2{size.x * 0.2F, y});
    game.WaitWindowClosed(KeyWindow::WindowScreenStories);
    EXPECT_THAT(log.TakeErrors(), testing::Each("Couldn't update system, entityStorySelected doesn't exist"));
}

TEST_F(StoriesScreen, BackFromAProfilesFirstStoryOpensThePreviousProfileAtItsFirstUnseenStory) {
    std::vector<std::string> order;
    std::size_t at = 0;
    ASSERT_NO_FATAL_FAILURE(OpenAtProfileOfMany(order, at, 4));
    const std::string previous = order[at];
    const std::string next = order[at + 1];
    // With three stories its first unseen one, the second, is not its last.
    ASSERT_GE(Count(previous), 3);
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

TEST_F(StoriesScreen, TheBarsShowEarlierStoriesFullTheShownOneFillingAndLaterOnesEmptyForEachProfile) {
    std::vector<std::string> order;
    std::size_t at = 0;
    ASSERT_NO_FATAL_FAILURE(OpenAtProfileOfMany(order, at));
    const std::string category = order[at];
    const int count = Count(category);
    ASSERT_GE(count, 3);
    StateProfileStories state = Stories().GetState(category).value();
    for (auto& [level, story] : *state.states) story.seen = story.order < 2;
    Stories().SetState(category, state);
    game.Frames(1);
    Open();
    ASSERT_EQ(Order(), order);

    // Opened on its third story, half of whose 5 s have gone.
    OpenProfile(category);
    game.Seconds(2.5);
    std::vector<float> bars = Bars();
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(count));
    EXPECT_FLOAT_EQ(bars[0], 1);
    EXPECT_FLOAT_EQ(bars[1], 1);
    EXPECT_NEAR(bars[2], 0.5F, 0.1F);
    for (int i = 3; i < count; ++i) EXPECT_FLOAT_EQ(bars[i], 0) << i;

    // Back to the second: it starts over, and the third empties.
    game.Tap("button_story_previous");
    game.Seconds(0.5);
    bars = Bars();
    EXPECT_FLOAT_EQ(bars[0], 1);
    EXPECT_NEAR(bars[1], 0.1F, 0.08F);
    for (int i = 2; i < count; ++i) EXPECT_FLOAT_EQ(bars[i], 0) << i;

    // The next profile has bars of its own, and none of this one's.
    const std::string next = order[at + 1];
    for (int i = 0; i < count + 2 && Seen(next) == 0; ++i) {
        game.Tap("button_story_next");
        game.Seconds(0.2);
    }
    ASSERT_EQ(Seen(next), 1);
    game.Seconds(1);
    bars = Bars();
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(Count(next)));
    EXPECT_NEAR(bars[0], 0.24F, 0.08F);
}

TEST_F(StoriesScreen, APuzzleStartedFromTheDailyStoryIsTheDaysAndSaysWhereItBegan) {
    Open();
    OpenProfile("daily");
    EXPECT_FALSE(game.TextOf("names/day").empty()) << "the day's profile shows no date";
    EXPECT_TRUE(game.IsVisible("daily_ground"));

    // The next profile, of a category, has not the day's look; back, it returns. The sizes are the same
    // control on both, as on every start screen.
    const auto cuttings = [&] { return game.Find("cuttings").GetComponent<Image>()->color; };
    const Color daily = cuttings();
    // Each story's level fills the menu anew with its own cuttings, and nothing of the last one's stays.
    EXPECT_EQ(Menu(), "36|64|100|144|225|400");
    game.Tap("button_story_next");
    game.Seconds(0.2);
    EXPECT_FALSE(game.IsVisible("names/day"));
    EXPECT_FALSE(game.IsVisible("daily_ground"));
    EXPECT_EQ(cuttings(), daily);
    EXPECT_EQ(Menu(), "16|36|64|100|144|225|400");
    game.Tap("button_story_previous");
    game.Seconds(0.2);
    EXPECT_TRUE(game.IsVisible("names/day"));
    EXPECT_TRUE(game.IsVisible("daily_ground"));
    EXPECT_EQ(Menu(), "36|64|100|144|225|400");
    game.TakeEvents();
    game.Tap("button_play");
    game.WaitUntil(
        [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
    game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
    EXPECT_THAT(game.TakeEvents("event_puzzle_started"),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr(R"("puzzle_id":"2024_06_15")"),
                                                    testing::HasSubstr(R"("location_from":"dialog_stories")"),
                                                    testing::HasSubstr(R"({"dialog_stories":"daily"})"))));
    EXPECT_THAT(game.TakeEvents("dialog"),
                testing::Contains(R"(dialog {"stories":{"puzzle_start":{"type":"daily","rotate":"off"}}})"));
}

TEST_F(StoriesScreen, TheConnectionAlertOverADailyStoryNamesTheDailyStoriesAsItsPlace) {
    game.SetRemote("vq_stories_settings", "{stories_show_time_sec: 60}");
    Open();
    OpenProfile("daily");
    game.TakeEvents();
    for (int failure = 0; failure < 15; ++failure) {
        game.Resolve<IEventBus>().Raise(EventTextureLoadFailed{});
        game.Seconds(0.4);
    }
    EXPECT_THAT(
        game.TakeEvents("dialog"),
        testing::Contains(testing::HasSubstr(R"({"connection_lost":{"open":"dialog_stories_daily"}})")));
}

TEST_F(StoriesScreen, OfflineAStoryThatMovesOnBeforeItsPictureIsDueKeepsTheMarkInPlaceOfASpinner) {
    game.AddSettings("content: {behaviour: Fail}");
    Open();
    const std::vector<std::string> order = Order();
    const std::size_t at = Many(order);
    ASSERT_GT(at, 0u);
    OpenProfile(order[at]);
    EXPECT_TRUE(game.IsVisible("WindowScreenStories/loading"));

    // Each story's time is the picture's patience: the second story comes as the first would give up.
    game.Seconds(5.5);
    EXPECT_EQ(Seen(order[at]), 2);
    EXPECT_FALSE(game.IsVisible("WindowScreenStories/loading"));
    EXPECT_TRUE(game.IsVisible("WindowScreenStories/unavailable"));
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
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

TEST_F(StoriesScreen, OfTwoStoriesChosenInOneFrameTheLaterIsTheOneSelectedShownAndTimed) {
    Open();
    const std::vector<std::string> order = Order();
    const std::size_t at = Many(order);
    ASSERT_GT(at, 0u);
    const std::string category = order[at];
    const int count = Count(category);
    ASSERT_GE(count, 3);
    OpenProfile(category);
    EcsWorld& world = World();
    const std::vector<EcsEntity> stories = StoryEntities(world);
    ASSERT_EQ(stories.size(), static_cast<std::size_t>(count));

    const auto seen = [&] {
        std::vector<int> orders;
        const StateProfileStories state = Stories().GetState(category).value();
        for (const auto& [level, story] : *state.states)
            if (story.seen) orders.push_back(story.order);
        std::ranges::sort(orders);
        return orders;
    };
    // A tap forward and a swipe back that land in one frame, in either order. The story passed over in the
    // frame never showed, and so is not seen.
    struct Case {
        int first, second;
        std::vector<int> seen;
    };
    for (const auto& [first, second, seenAfter] : std::vector<Case>{{1, 2, {0, 2}}, {2, 1, {0, 1, 2}}}) {
        world.Publish(RequestSelectStory{stories[first], KeyMethodSelectStory::FromInput});
        world.Publish(RequestSelectStory{stories[second], KeyMethodSelectStory::FromInput});
        game.Seconds(2.5);
        std::vector<int> selected;
        for (const EcsEntity story : world.Filter().With<ComponentStorySelected>())
            selected.push_back(story.Get<ComponentStoryOrder>().Order);
        EXPECT_THAT(selected, testing::ElementsAre(second)) << first << " then " << second;
        EXPECT_EQ(seen(), seenAfter) << first << " then " << second;
        const std::vector<float> bars = Bars();
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            if (i < second) EXPECT_FLOAT_EQ(bars[i], 1) << i;
            if (i == second) EXPECT_NEAR(bars[i], 0.5F, 0.1F) << "its time does not run";
            if (i > second) EXPECT_FLOAT_EQ(bars[i], 0) << i;
        }
    }
}

TEST_F(StoriesScreen, PlayOnABegunPuzzleReportsAContinueAndWhatTheMapsLackReportsNull) {
    Open();
    const std::vector<std::string> order = Order();
    const std::size_t at = Many(order);
    ASSERT_GT(at, 0u);
    OpenProfile(order[at]);
    game.TakeEvents();

    IEventBus& bus = Window().EventBus;
    const auto play = [&](float progress, bool rotation) {
        StateLevelProgress state;
        state.progress = progress;
        state.modeRotation = rotation;
        bus.Raise(KeyEventButtonPlay::EventScreenInvokedStartPuzzle, EventScreenInvokedStartPuzzle{state});
    };
    play(0.3F, true);
    play(0, false);
    // The screen's own first choice is not reported; a method that the map lacks is, as null.
    bus.Raise(KeyEventStories::EventScreenInvokedSelectStory,
              EventScreenInvokedSelectStory{KeyMethodSelectStory::Initial});
    bus.Raise(KeyEventStories::EventScreenInvokedSelectStory, EventScreenInvokedSelectStory{"sideways"});
    // A profile that nothing claims has no type.
    World()
        .Filter()
        .With<MarkerProfileSelected>()
        .First()
        .Get<MarkerProfileSelected>()
        .ModelProfileStories.ProfileType = "";
    play(1, false);
    EXPECT_THAT(game.TakeEvents("dialog"),
                testing::ElementsAre(
                    R"(dialog {"stories":{"puzzle_continue":{"type":"regular_category","rotate":"on"}}})",
                    R"(dialog {"stories":{"puzzle_start":{"type":"regular_category","rotate":"off"}}})",
                    R"(dialog {"stories":{"swipe":null}})",
                    R"(dialog {"stories":{"puzzle_continue":{"type":null,"rotate":"off"}}})"));
}

/// Takes a frame to load, as a picture from afar would.
struct ComponentBarLoadingSlowly final : WindowComponent, ILoadable {
    void Load(Callback<> onComplete) override { Finish(onComplete).Forget(); }

    static Task<> Finish(Callback<> onComplete) {
        co_await NextFrame();
        onComplete();
    }
};
JIGSAW_TYPE(ComponentBarLoadingSlowly);

// A bar that is not ready in the call that adds it cannot be tied to its story: the row says so and stops,
// and the stories go on with their time.
TEST_F(StoriesScreen, ABarThatIsNotReadyAtOnceIsReportedAndTheStoriesStillMoveOn) {
    game.assetFolder = game.dataFolder / "assets";
    std::filesystem::create_directories(game.assetFolder / "windows/stories");
    WriteFile(game.assetFolder / "windows/stories/progress_bar.yaml", R"(grow: 1
height: 9
ComponentStoryProgressbar: {componentProgressbar: .}
ProgressbarComponent: {image: fill}
ComponentBarLoadingSlowly: {}
Image: {}
children:
  - {name: fill, Image: {fillAmount: 0}}
)");
    std::vector<std::string> order;
    std::size_t at = 0;
    ASSERT_NO_FATAL_FAILURE(OpenAtProfileOfMany(order, at));
    const std::string category = order[at];
    OpenProfile(category);
    game.Seconds(5.5);
    EXPECT_EQ(Seen(category), 2);
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("Couldn't add a story's progress bar")));
}

/// Gives each profile an icon of its own at once, but that of `held`, which waits for `release`.
struct HandlerIconHeldBack final : Owner, IHandlerIconProfileStories {
    std::string held;
    TaskSource<Resource> release;
    std::map<std::string, std::shared_ptr<Sprite>> icons;

    const std::shared_ptr<Sprite>& Of(const std::string& profileId) {
        std::shared_ptr<Sprite>& icon = icons[profileId];
        if (!icon)
            icon = Sprite::Create(std::make_shared<Texture>(Bitmap(2, 2, {255, 255, 255, 255}), profileId));
        return icon;
    }

    Task<Resource> GetIcon(ModelProfileStories model) override {
        if (model.ProfileId == held) co_return co_await release.GetTask();
        co_return Resource::Direct(Of(model.ProfileId), Resource::ObjectType::Sprite);
    }
};

class StoriesTitle : public StoriesScreen {
protected:
    StoriesTitle() {
        game.installProjectFirst = [this](Container& project) {
            project.BindInstance<IHandlerIconProfileStories>(icons);
        };
    }

    /// The profile whose icon the title shows; empty for none.
    std::string TitleIcon() {
        const std::shared_ptr<Sprite> shown = game.Find("title/icon").GetComponent<Image>()->GetSprite();
        for (const auto& [profileId, icon] : icons.icons)
            if (shown && icon == shown) return profileId;
        return {};
    }

    HandlerIconHeldBack icons;
};

// Look-ups of the title's icon are not cancelled: one that the next profile overtook would end by putting
// its own profile's icon beside the next one's name.
TEST_F(StoriesTitle, AnIconLookUpThatTheNextProfileOvertookShowsNothing) {
    std::vector<std::string> order;
    std::size_t at = 0;
    ASSERT_NO_FATAL_FAILURE(OpenAtProfileOfMany(order, at));
    const std::string first = order[at];
    const std::string next = order[at + 1];
    icons.held = first;
    OpenProfile(first);
    game.Seconds(0.5);
    for (int i = 0; i < Count(first) + 2 && Seen(next) == 0; ++i) {
        game.Tap("button_story_next");
        game.Seconds(0.2);
    }
    ASSERT_EQ(Seen(next), 1);
    game.Seconds(0.5);
    ASSERT_EQ(TitleIcon(), next);

    icons.release.TrySetResult(Resource::Direct(icons.Of(first), Resource::ObjectType::Sprite));
    game.Seconds(0.5);
    EXPECT_EQ(TitleIcon(), next);
}

}  // namespace
}  // namespace jigsaw
