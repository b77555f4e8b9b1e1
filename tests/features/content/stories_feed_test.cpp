/*
 * Drives the running game through its stories: the row of profiles on the main screen, the row's
 * collapse as the feed scrolls, and the screen that plays a profile's stories. The feed fixture
 * starts the game and reads or changes stored story states through the game's own services; the
 * screen fixture builds on it to open a profile and read its bars and cutting menu. Tests act by
 * taps, drags and simulated time, then check the screen, the states and the logged events. They
 * take events in stages, so the place of each such call matters. One test checks the collapse
 * arithmetic without a game.
 */
#include "features/content/stories/stories_feed.hpp"

#include <cmath>

#include "engine/render/image.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/stories/stories_feed_collapse.hpp"
#include "features/start/screen/start_screen_components.hpp"
#include "support/levels_test.hpp"
#include "textures/loading/service_load_texture.hpp"
#include "ui/components/list_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/widgets/tools/progressbar_component.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {
namespace {

// Services are resolved anew at each call rather than kept in a field, so the helpers stay usable
// after a test calls Open a second time.
class StoriesFeed : public LevelsTest {
protected:
    // A test calls this again when the row should be built from states changed since the last
    // time. The half second gives the screen time to come in before positions are read.
    void Open() {
        Start();
        game.WaitWindow("WindowScreenMain");
        game.Seconds(0.5);
    }

    std::vector<std::string> Order() {
        return game.Resolve<IProviderOrderStoriesProfiles>().GetOrderProfiles();
    }
    IServiceLevelContentStories& Stories() { return game.Resolve<IServiceLevelContentStories>(); }

    // The state is edited in a local variable and takes effect only through SetState. Tests that
    // look at the row afterwards call Open again.
    void SeeAll(const std::string& profileId) {
        StateProfileStories profile = Stories().GetState(profileId).value();
        for (auto& [level, story] : *profile.states) story.seen = true;
        Stories().SetState(profileId, profile);
    }

    /// The row's items, left to right.
    std::vector<std::string> Row(const std::vector<std::string>& candidates) {
        // A profile that is not among the candidates goes unnoticed, so the caller must list each
        // id that might wrongly appear.
        std::vector<std::pair<float, std::string>> shown;
        for (const std::string& id : candidates) {
            if (game.IsVisible(id + "_stories")) shown.emplace_back(game.AreaOf(id + "_stories").x, id);
        }
        // Pairs compare by x first, so the sort gives the order on the screen; the id decides only
        // between equal positions.
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> ids;
        for (const auto& [x, id] : shown) ids.push_back(id);
        return ids;
    }
};

TEST_F(StoriesFeed, TheRowShowsEveryProfileInOrderByNameWithTheDayOnTheDailyOne) {
    Open();
    // The daily profile stands first, which is why the loop below starts at 1 and expects no day
    // label, and a name other than "Daily", from the rest.
    const std::vector<std::string> order = Order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(Row(order), order);
    EXPECT_EQ(game.TextOf("daily_stories/label_stories"), "Daily");
    // The day of the month on the fixture's date, the same day whose puzzle a later test finds as
    // 2024_06_15.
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
    // Looks for the first category profile with at least two stories, since one seen story out of
    // one would make the profile wholly seen. The loop stops at the last profile even if that has
    // too few, and the assertion below catches it.
    std::size_t at = 1;
    while (at + 1 < order.size() && Stories().GetState(order[at]).value().GetCountStories() < 2) ++at;
    StateProfileStories partly = Stories().GetState(order[at]).value();
    ASSERT_GE(partly.GetCountStories(), 2);
    partly.states->begin()->second.seen = true;
    Stories().SetState(order[at], partly);

    Open();
    // Only the wholly seen profile changes place. From daily, a, b, c the row becomes a, b, c,
    // daily, even though one story of a or another category is seen by now.
    std::vector<std::string> expected(order.begin() + 1, order.end());
    expected.push_back("daily");
    EXPECT_EQ(Row(order), expected);
    EXPECT_TRUE(game.IsVisible("daily_stories/ring_seen"));
    EXPECT_FALSE(game.IsVisible(order[1] + "_stories/ring_seen"));
    // The bright arc is the share not yet seen.
    const auto arc = [&](const std::string& id) {
        return game.Find(id + "_stories/ring_unseen").GetComponent<Image>()->fillAmount;
    };
    EXPECT_FLOAT_EQ(arc("daily"), 0);
    const int count = partly.GetCountStories();
    // One story of count is seen: with four stories the arc fills 1 - 1/4 = 0.75.
    EXPECT_FLOAT_EQ(arc(order[at]), 1 - 1.0F / static_cast<float>(count));
    // A profile of which nothing was seen: index 2 when the partly seen one is at 1, otherwise
    // index 1.
    EXPECT_FLOAT_EQ(arc(order[at == 1 ? 2 : 1]), 1);
}

TEST(StoriesFeedCollapse, TheAspectSpacingAndFadesFollowTheFeedWithoutDividingByZero) {
    struct AspectCase {
        float slot, inset, aspect;
    };
    // The aspect is (slot + inset) / slot, held at 0 from below but not at 1 from above: 300 with
    // -150 gives 150 / 300 = 0.5, -450 gives 0 rather than -0.5, and 60 gives 360 / 300 = 1.2. A
    // slot of 0 has no ratio to take and yields 0.
    for (const auto [slot, inset, aspect] : std::vector<AspectCase>{{300, 0, 1},
                                                                    {300, -150, 0.5F},
                                                                    {300, -300, 0},
                                                                    {300, -450, 0},
                                                                    {300, 60, 1.2F},
                                                                    {0, 0, 0},
                                                                    {0, -5, 0}})
        EXPECT_FLOAT_EQ(StoriesFeedAspect(slot, inset), aspect) << slot << " " << inset;

    // Seven items of 100 collapse into the length of five spaced 10 apart: they overlap.
    const float packed = (10.0F * 4 + 500 - 700) / 6;
    // Here packed is (40 + 500 - 700) / 6, about -26.7, spread over the six gaps between seven
    // items. The spacing is the expanded 40 at aspect 1 and packed at 0, and runs linearly between
    // them, so 0.5 gives about 6.7.
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(1, 7, 100, 10, 40, 5), 40);
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(0.5F, 7, 100, 10, 40, 5), (40 + packed) / 2);
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(0, 7, 100, 10, 40, 5), packed);
    // An aspect below 0 counts as 0, so the items never pack tighter than when fully collapsed.
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(-1, 7, 100, 10, 40, 5), packed);
    // Five items fill the collapsed length exactly: (40 + 500 - 500) / 4 = 10, which is the
    // collapsed spacing itself.
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(0, 5, 100, 10, 40, 5), 10);
    // A single item has no gaps, and dividing by the count less one would divide by zero, so the
    // spacing is 0.
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(0, 1, 100, 10, 40, 0), 0);

    struct AlphaCase {
        float aspect, threshold;
        bool fadeIn;
        float alpha;
    };
    // Without fadeIn the alpha is 0 up to the threshold and climbs to 1 at aspect 1: (0.75 - 0.5)
    // / (1 - 0.5) = 0.5. With fadeIn it runs the other way, from 1 at aspect 0 down to 0 at the
    // threshold. A threshold of 1 leaves the first form no range to climb, so it jumps from 0 just
    // below 1 to 1.
    for (const auto [aspect, threshold, fadeIn, alpha] : std::vector<AlphaCase>{{1, 0.5F, false, 1},
                                                                                {0.75F, 0.5F, false, 0.5F},
                                                                                {0.5F, 0.5F, false, 0},
                                                                                {0.2F, 0.5F, false, 0},
                                                                                {0, 0.5F, true, 1},
                                                                                {0.5F, 0.5F, true, 0},
                                                                                {1, 1, false, 1},
                                                                                {0.99F, 1, false, 0},
                                                                                {0, 1, true, 1}}) {
        const float got = StoriesFeedAlpha(aspect, threshold, fadeIn);
        // With aspect and threshold both 1 the plain formula is 0 / 0, which is NaN in floating
        // point.
        EXPECT_FALSE(std::isnan(got));
        EXPECT_FLOAT_EQ(got, alpha) << aspect << " " << threshold << " " << fadeIn;
    }
}

TEST_F(StoriesFeed, ARowDrawnBeforeTheDailyContentChangesOffersOnlyProfilesThatStillExist) {
    // One minute before midnight, so that moving the clock to 00:05 changes the day under a row
    // already drawn.
    SetNow(DateTime(2024, 6, 15, 23, 59));
    Open();
    const std::vector<std::string> before = Order();

    // Past midnight the next look at the stories draws the day's profiles; the row is redrawn when its
    // screen comes back.
    game.clock.SetUtcTicks(DateTime(2024, 6, 16, 0, 5).Ticks());
    // Going to the settings and back brings the main screen in again without starting the game
    // anew, as a second Open would.
    game.Tap("WindowScreenMain/button_settings");
    game.WaitWindow("WindowScreenSettings");
    game.Back();
    game.WaitWindowClosed("WindowScreenSettings");
    game.Seconds(1);
    const std::vector<std::string> after = Order();
    // If both days drew the same profiles, the checks below would pass even with a stale row.
    ASSERT_NE(after, before) << "the day's content should have changed";

    // Profiles that only the old day had are added, because Row reports nothing but its candidates
    // and a leftover item would otherwise go unseen.
    std::vector<std::string> candidates = after;
    for (const std::string& id : before)
        if (std::ranges::find(after, id) == after.end()) candidates.push_back(id);
    const std::vector<std::string> row = Row(candidates);
    EXPECT_THAT(row, testing::UnorderedElementsAreArray(after));
    // Being in the row is not enough: each profile must also open, and its screen must still be up
    // a second later.
    for (const std::string& id : row) {
        game.Tap(id + "_stories");
        game.WaitWindow("WindowScreenStories");
        game.Seconds(1);
        EXPECT_TRUE(game.IsVisible("WindowScreenStories")) << id;
        game.Back();
        game.WaitWindowClosed("WindowScreenStories");
        game.Seconds(0.5);
    }
}

TEST_F(StoriesFeed, ScrollingTheFeedUpCollapsesTheRowOntoTheHeaderAndItsButtonOpensItAgain) {
    Open();
    const Rect expanded = game.AreaOf("list_stories");
    // The header lies along the top of the row's slot, 156 of its 324 high.
    const float headerHeight = expanded.height * 156 / 324;
    // Here y grows upwards, so the top edge is y plus height. It is kept because the row must
    // shrink towards it: collapsed, it has another height but the same top.
    const float top = expanded.y + expanded.height;
    EXPECT_FALSE(game.IsVisible("button_expand"));

    const Rect feed = game.AreaOf("list_levels_feed");
    // Up the screen, below the row.
    const Vector2 from{feed.x + feed.width / 2, feed.y + feed.height * 0.3F};
    // The header is about 0.48 of the full height, so the row has about 0.52 of it to lose. A drag
    // of 0.3 stops partway, and the later one of 1.5 goes well past the end.
    game.Drag(from, {from.x, from.y + expanded.height * 0.3F});
    game.Frames(2);
    const Rect half = game.AreaOf("list_stories");
    EXPECT_LT(half.height, expanded.height);
    // The margin equals the tolerance used for the collapsed row below, so a row that has already
    // collapsed cannot pass as half open.
    EXPECT_GT(half.height, headerHeight + 2);
    EXPECT_FALSE(game.IsVisible("button_expand"));

    game.Drag(from, {from.x, from.y + expanded.height * 1.5F});
    game.Frames(2);
    const Rect collapsed = game.AreaOf("list_stories");
    EXPECT_NEAR(collapsed.y + collapsed.height, top, 2);
    EXPECT_NEAR(collapsed.height, headerHeight, 2);
    ASSERT_TRUE(game.IsVisible("button_expand"));
    EXPECT_TRUE(game.IsVisible("daily_stories"));

    game.Tap("button_expand");
    // Gives the row time to open before its area is read and compared with the one it started
    // from.
    game.Seconds(1.5);
    const Rect again = game.AreaOf("list_stories");
    EXPECT_NEAR(again.y, expanded.y, 2);
    EXPECT_NEAR(again.height, expanded.height, 2);
    EXPECT_FALSE(game.IsVisible("button_expand"));
}

// Seen and Count read the stored state, so a test can tell how far the stories have gone without
// looking at the picture.
class StoriesScreen : public StoriesFeed {
protected:
    int Seen(const std::string& profileId) {
        return Stories().GetState(profileId).value().GetCountStoriesSeen();
    }
    int Count(const std::string& profileId) {
        return Stories().GetState(profileId).value().GetCountStories();
    }

    // The profile's item must be visible in the row, so Open comes first. The extra frames let the
    // first story show once the window is up.
    void OpenProfile(const std::string& profileId) {
        game.Tap(profileId + "_stories");
        game.WaitWindow("WindowScreenStories");
        game.Frames(3);
    }
    /// The first category profile with more than one story.
    std::size_t Many(const std::vector<std::string>& order) {
        for (std::size_t i = 1; i < order.size(); ++i)
            if (Count(order[i]) >= 2) return i;
        // Zero is the daily profile's place and so means that none was found; callers assert that
        // the result is above it.
        return 0;
    }
    /// The fill of each bar at the top, left to right.
    std::vector<float> Bars() {
        std::vector<float> fills;
        game.Find("story_bars")
            .GetComponent<ListComponent>()
            ->ForEach<WindowComponent>([&](WindowComponent& item, int) {
                fills.push_back(item.Object().GetComponent<ProgressbarComponent>()->image->fillAmount);
            });
        return fills;
    }
    /// The counts of the menu's cuttings in order, with a bar for each splitter between them.
    std::string Menu() {
        std::string menu;
        for (const auto& item : game.Find("cuttings").RequireComponent<ListComponent>().Items()) {
            // An item without options is a splitter. Cuttings of 16, 36 and 64 give "16|36|64", so
            // a leftover, missing or misplaced item shows in the string.
            const auto* option = item->Object().GetComponent<ComponentItemOptions>();
            menu += option ? option->componentsLabelsCountPieces.at(0)->GetText() : "|";
        }
        return menu;
    }
    // Checked before each tap of a loop that runs until the screen closes, since the button is
    // gone with the screen.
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
    // Another profile has to follow, because the test walks out of this one into the next.
    ASSERT_LT(at + 1, order.size());
    const std::string category = order[at];

    // Drops what starting the game logged, so that the first check of events sees only what
    // opening the profile caused.
    game.TakeEvents();
    OpenProfile(category);
    game.Seconds(0.5);
    EXPECT_EQ(Seen(category), 1);
    EXPECT_THAT(game.TakeEvents("dialog"),
                testing::ElementsAre(R"(dialog {"stories":{"open":{"type":"regular_category"}}})"));
    // A story lasts 5 s: about 4.5 s in, the first is still up, and at 5.5 s the second has begun.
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
        // A swipe that did not move on would repeat forever, so this assertion also ends the loop.
        ASSERT_EQ(Seen(category), before + 1);
    }
    // This swipe starts from the profile's last story and so leads into the next profile.
    game.Drag(right, left);
    game.Frames(3);
    EXPECT_EQ(Seen(order[at + 1]), 1);

    // The taps are capped so that a screen that never closes fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 20 && StoriesShown(); ++i) {
        game.Tap("button_story_next");
        game.Seconds(0.2);
    }
    EXPECT_FALSE(StoriesShown());
    const std::vector<std::string> events = game.TakeEvents("dialog");
    ASSERT_GE(events.size(), 2u);
    // The tap on the very last story logs its step first and the close after it.
    EXPECT_EQ(events[events.size() - 2], R"(dialog {"stories":{"swipe":"by_tap"}})");
    EXPECT_EQ(events.back(), R"(dialog {"stories":{"close":{"type":"regular_category"}}})");
    // The walk began at this index, so earlier profiles were not opened and are left out.
    for (std::size_t i = at; i < order.size(); ++i) EXPECT_EQ(Seen(order[i]), Count(order[i])) << order[i];
}

TEST_F(StoriesScreen, AProfileLeftWithoutStoriesClosesTheScreenAsItComesInAndTakesNoStepMeanwhile) {
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_GE(order.size(), 2u);
    // The row was drawn before its last profile lost its stories, as when the content is drawn anew.
    const std::string last = order.back();
    // The profile keeps a state, only with no stories in it, and its item stays in the row and can
    // still be tapped.
    Stories().SetState(last, StateProfileStories{.states = OrderedMap<std::string, StateStory>{}});

    game.Tap(last + "_stories");
    // Catches the window while it is still coming in. The pointer is tested first because the
    // window may not be found yet.
    game.WaitUntil([] {
        const WindowBase* window = WindowSystem::FindOpened("WindowScreenStories");
        return window && window->GetState() == ObjectState::Showing;
    });
    // A swipe back and a tap on the story, while none shows, find nothing to step from.
    const Vector2 size = game.screenSize;
    const float y = size.y * 0.6F;
    // The swipe takes only 0.05 s so that it falls within the time before the screen closes
    // itself, which the next assertion confirms.
    game.Flick({size.x * 0.1F, y}, {size.x * 0.9F, y}, 0.05);
    ASSERT_TRUE(StoriesShown());
    game.Tap(Vector2{size.x * 0.2F, y});
    game.WaitWindowClosed("WindowScreenStories");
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
    // With three stories its first unseen one, the second, is not its last.
    ASSERT_GE(Count(previous), 3);
    StateProfileStories state = Stories().GetState(previous).value();
    // Only the story of order 0 is seen, so going back should land on order 1. Landing on order 0
    // would leave the seen count at 1, and landing on the last story would mark the wrong order.
    for (auto& [level, story] : *state.states) story.seen = story.order == 0;
    Stories().SetState(previous, state);

    game.Frames(1);
    Open();
    // The profiles picked above are still neighbours only if the row kept its order, which a
    // partly seen profile must not change.
    ASSERT_EQ(Order(), order);
    OpenProfile(next);
    game.Tap("button_story_previous");
    game.Seconds(0.2);
    EXPECT_EQ(Seen(previous), 2);
    const StateProfileStories after = Stories().GetState(previous).value();
    for (const auto& [level, story] : *after.states) EXPECT_EQ(story.seen, story.order <= 1) << level;
}

TEST_F(StoriesScreen, TheBarsShowEarlierStoriesFullTheShownOneFillingAndLaterOnesEmptyForEachProfile) {
    Open();
    const std::vector<std::string> order = Order();
    const std::size_t at = Many(order);
    ASSERT_GT(at, 0u);
    ASSERT_LT(at + 1, order.size());
    const std::string category = order[at];
    const int count = Count(category);
    ASSERT_GE(count, 3);
    StateProfileStories state = Stories().GetState(category).value();
    // Orders 0 and 1 are seen, so the profile opens at order 2. That is why it needs at least
    // three stories: with two it would be wholly seen.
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
    // 2.5 s of 5 s is 0.5; the tolerance leaves room for the frames spent opening the screen.
    EXPECT_NEAR(bars[2], 0.5F, 0.1F);
    for (int i = 3; i < count; ++i) EXPECT_FLOAT_EQ(bars[i], 0) << i;

    // Back to the second: it starts over, and the third empties.
    game.Tap("button_story_previous");
    game.Seconds(0.5);
    bars = Bars();
    EXPECT_FLOAT_EQ(bars[0], 1);
    // 0.5 s of 5 s is 0.1. The story was seen before, yet its bar follows the time shown now and
    // not the stored state.
    EXPECT_NEAR(bars[1], 0.1F, 0.08F);
    for (int i = 2; i < count; ++i) EXPECT_FLOAT_EQ(bars[i], 0) << i;

    // The next profile has bars of its own, and none of this one's.
    const std::string next = order[at + 1];
    // With three stories, two taps from the second lead into the next profile. The bound leaves
    // some to spare, and the assertion after the loop catches running out.
    for (int i = 0; i < count + 2 && Seen(next) == 0; ++i) {
        game.Tap("button_story_next");
        game.Seconds(0.2);
    }
    ASSERT_EQ(Seen(next), 1);
    game.Seconds(1);
    bars = Bars();
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(Count(next)));
    // 0.2 s after the last tap and 1 s here make 1.2 s of 5 s, or 0.24.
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
    // This level offers 16 as well, so the step back below must also take that cutting out again.
    EXPECT_EQ(Menu(), "16|36|64|100|144|225|400");
    game.Tap("button_story_previous");
    game.Seconds(0.2);
    EXPECT_TRUE(game.IsVisible("names/day"));
    EXPECT_TRUE(game.IsVisible("daily_ground"));
    EXPECT_EQ(Menu(), "36|64|100|144|225|400");
    // Clears the events of the steps above, so that what is checked next comes from pressing play.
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

TEST_F(StoriesScreen, TheConnectionAlertOverADailyStoryNamesTheDailyStoriesAsItsPlace) {
    // Fifteen failures 0.4 s apart take 6 s, longer than the 5 s a story otherwise shows, and the
    // screen would move on from the daily story meanwhile. Sixty seconds keeps it up. The setting
    // comes before Open so that the game starts with it.
    game.SetRemote("vq_stories_settings", "{stories_show_time_sec: 60}");
    Open();
    OpenProfile("daily");
    game.TakeEvents();
    for (int failure = 0; failure < 15; ++failure) {
        // Raised on the game's own bus, so no real download has to fail.
        game.Resolve<IEventBus>().Raise(EventTextureLoadFailed{});
        game.Seconds(0.4);
    }
    EXPECT_THAT(
        game.TakeEvents("dialog"),
        testing::Contains(testing::HasSubstr(R"({"connection_lost":{"open":"dialog_stories_daily"}})")));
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
    // One second shown and seven held would pass the 5 s limit if the time ran on during the hold.
    game.Seconds(7);
    game.TouchUp(point);
    game.Frames(3);
    EXPECT_EQ(Seen(category), 1) << "the lift of a long hold stepped, or the story went on while held";
    // After the 0.5 s cooldown the story runs for 2.5 s more, 3.5 s in all. The two seconds that
    // follow bring it to 5.5 s, past its end.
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
    // The second press came 0.2 s after the lift, within the 0.5 s cooldown. Had the first lift
    // still resumed the story, these 6 s would be enough to finish it.
    game.Seconds(6);
    EXPECT_EQ(Seen(category), 2) << "the resume of the earlier lift was not called off";
    game.TouchSlide(point, off, 0.1);
    game.TouchUp(off);
    // Again short of the cooldown, so the story is still paused here; the 5 s after it cover the
    // rest of the cooldown and the time left.
    game.Seconds(0.4);
    EXPECT_EQ(Seen(category), 2);
    game.Seconds(5);
    EXPECT_EQ(Seen(category), 3);

    // After a long hold a tap presses the zone again, and so steps.
    game.TouchDown(point);
    game.Seconds(1.5);
    // Cleared before the lift, so that a step caused by the lift itself would show in the next
    // check.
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
