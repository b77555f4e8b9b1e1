/*
 * Tests the row of story profiles on the home page, from its content down to its look while
 * scrolling. Most tests open the page, change the saved profile states or drag the feed, and then
 * read the widgets back by name, where a profile's tile is its id followed by "_stories". Saved
 * changes are checked after the page is opened again. The collapse formulas are tested apart from
 * the game as plain functions, and the icon provider is tested in a container of its own.
 */
#include <cmath>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/image.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "features/content/stories/stories_feed_collapse.hpp"
#include "features/content/stories/stories_test.hpp"
#include "features/content/tags/screen_tag.hpp"
#include "features/shell/key_window.hpp"
#include "support/runtime_test.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw {
namespace {

TEST_F(StoriesFeed, TheRowShowsEveryProfileInOrderByNameWithTheDayOnTheDailyOne) {
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(Row(order), order);
    EXPECT_EQ(game.TextOf("daily_stories/label_stories"), "Daily");
    EXPECT_EQ(game.TextOf("daily_stories/label_day"), "15");
    // Index 0 is skipped because the daily profile is expected there; the others must have a name
    // of their own and no day.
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
    // Looks for a category profile with at least two stories, so that marking one leaves it partly
    // seen. If none has two, the loop stops at the last profile and the assertion below fails.
    std::size_t at = 1;
    while (at + 1 < order.size() && Stories().GetState(order[at]).value().GetCountStories() < 2) ++at;
    StateProfileStories partly = Stories().GetState(order[at]).value();
    ASSERT_GE(partly.GetCountStories(), 2);
    // Which story is marked does not matter, since the arc depends on how many are seen.
    partly.states->begin()->second.seen = true;
    Stories().SetState(order[at], partly);

    Open();
    // The others keep their order and move up one place: daily, a, b, c becomes a, b, c, daily.
    // The partly seen profile does not move.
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
    // With one of three stories seen, the arc is 1 - 1/3, about 0.67.
    EXPECT_FLOAT_EQ(arc(order[at]), 1 - 1.0F / static_cast<float>(count));
    // Picks a category profile that was left untouched: order[2] if order[1] is the partly seen
    // one, otherwise order[1].
    EXPECT_FLOAT_EQ(arc(order[at == 1 ? 2 : 1]), 1);
}

TEST_F(StoriesFeed, TheMarkOfSeveralStoriesShowsOnAProfileOfTwoOrMoreAndNotOnAProfileOfOne) {
    Open();
    const std::vector<std::string> order = Order();
    ASSERT_GE(order.size(), 3u);
    // Two category profiles are cut down: the first to one story, the second to two.
    const std::vector<std::pair<std::string, int>> cases = {{order[1], 1}, {order[2], 2}};
    for (const auto& [id, count] : cases) {
        StateProfileStories profile = Stories().GetState(id).value();
        ASSERT_GE(profile.GetCountStories(), count) << id;
        int kept = 0;
        // The predicate counts its calls and erases once the count is passed. With a count of 1,
        // the first story gives 1 > 1 and stays, the second gives 2 > 1 and goes.
        erase_if(*profile.states, [&](const auto&) { return ++kept > count; });
        Stories().SetState(id, profile);
    }

    Open();
    for (const auto& [id, count] : cases) {
        // Makes sure that opening the page has not replaced the shortened profiles with a new
        // draw, which would make the checks below meaningless.
        ASSERT_EQ(Stories().GetState(id).value().GetCountStories(), count) << id;
        EXPECT_TRUE(game.IsVisible(id + "_stories")) << id;
        EXPECT_EQ(game.IsVisible(id + "_stories/many"), count > 1) << id;
    }
    // The daily profile was not cut down, so the expected mark is worked out from its actual
    // number of stories.
    EXPECT_EQ(game.IsVisible("daily_stories/many"),
              Stories().GetState("daily").value().GetCountStories() > 1);
}

TEST(StoriesFeedCollapse, TheAspectSpacingAndFadesFollowTheFeedWithoutDividingByZero) {
    struct AspectCase {
        float slot, inset, aspect;
    };
    // The aspect is (slot + inset) / slot: 300 and -150 give 150 / 300 = 0.5. It stops at 0 from
    // below but may pass 1, as 360 / 300 = 1.2 shows. A slot of 0 gives 0 instead of a division by
    // zero.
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
    // Here packed is (40 + 500 - 700) / 6, about -26.7, and the negative spacing is the overlap.
    // The first argument blends from packed at 0 to the open spacing of 40 at 1, so 0.5 gives
    // about 6.7; below 0 it is held at 0. Five items fit exactly and keep their 10, and a single
    // item has no gaps to divide by, so it gets 0.
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(1, 7, 100, 10, 40, 5), 40);
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(0.5F, 7, 100, 10, 40, 5), (40 + packed) / 2);
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(0, 7, 100, 10, 40, 5), packed);
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(-1, 7, 100, 10, 40, 5), packed);
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(0, 5, 100, 10, 40, 5), 10);
    EXPECT_FLOAT_EQ(StoriesFeedSpacing(0, 1, 100, 10, 40, 0), 0);

    struct AlphaCase {
        float aspect, threshold;
        bool fadeIn;
        float alpha;
    };
    // Without fadeIn the alpha falls from 1 at aspect 1 to 0 at the threshold: (0.75 - 0.5) / (1 -
    // 0.5) = 0.5. With fadeIn it rises from 0 at the threshold to 1 at aspect 0. A threshold of 1
    // leaves the first form no range to divide by, so it becomes a step: 1 at aspect 1 and 0 at
    // 0.99.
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
        EXPECT_FALSE(std::isnan(got));
        EXPECT_FLOAT_EQ(got, alpha) << aspect << " " << threshold << " " << fadeIn;
    }
}

TEST_F(StoriesFeed, ARowRedrawnPastTheUpdateTimeLeavesTheContentAloneAndKeepsOnlyProfilesStillSaved) {
    SetNow(DateTime(2024, 6, 15, 23, 59));
    Open();
    const std::vector<std::string> before = Order();
    // Writing the states out as one string lets a single comparison catch a change in any profile
    // or story.
    const auto saved = [&] {
        return StateContentStoriesGenerated{.states = Stories().GetStatesProfiles()}.ToString();
    };
    const std::string savedBefore = saved();

    // Past midnight the day's profiles are due, but a refresh of the shown row draws none of them.
    game.clock.SetUtcTicks(DateTime(2024, 6, 16, 0, 5).Ticks());
    // Asks the list provider directly for the items of a row that is already shown, passing the
    // shown order in through the context. This leaves the home page's own feed out of it, so a
    // change in the saved content could only come from the row.
    const auto refreshShown = [&](const std::vector<std::string>& shown) {
        ContextViewModel row;
        row.AddComponent(ComponentContextListOrderProfileStories{.Order = shown});
        const ViewModelPtr parent = std::make_shared<ViewModelWidget>(nullptr, nullptr);
        ViewModelList items;
        ProjectContainer()
            .ResolveByName<IProviderViewModelsList>("ProviderListStoriesFeed")
            ->GetList(row, *parent, items, {.StateList = ObjectState::Shown});
        std::vector<std::string> ids;
        for (const ViewModelPtr& item : items)
            ids.push_back(item->Context()->GetComponent<ComponentContextProfileStories>().ProfileId());
        // The ids were copied out as strings above, so they outlive the parent and its items.
        parent->Dispose();
        return ids;
    };
    EXPECT_EQ(refreshShown(before), before);
    EXPECT_EQ(saved(), savedBefore);

    // The home page's feed draws them when it is read again from its top, on the way back from the settings,
    // and the row redrawn then drops what is gone.
    game.Tap("WindowScreenMain/button_settings");
    game.WaitWindow(KeyWindow::WindowScreenSettings);
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenSettings);
    game.Seconds(1);
    ASSERT_NE(saved(), savedBefore) << "the day's content should have changed";
    const std::vector<std::string> after = Order();

    // It keeps its order, and a profile that is new waits for its next showing.
    std::vector<std::string> kept;
    // Keeps the old order and drops what is gone: with daily, a, b before and daily, c, a after,
    // kept is daily, a.
    for (const std::string& id : before)
        if (std::ranges::find(after, id) != after.end()) kept.push_back(id);
    // Both assertions guard the setup: unless a profile has come and another has gone, the row
    // could match without having filtered anything.
    ASSERT_LT(kept.size(), after.size()) << "the day's content should have brought a new profile";
    ASSERT_LT(kept.size(), before.size()) << "the day's content should have taken a profile away";
    // Joins the new and the old profiles, so that a tile wrongly added or wrongly left behind
    // would also turn up in the row.
    std::vector<std::string> candidates = after;
    for (const std::string& id : before)
        if (std::ranges::find(after, id) == after.end()) candidates.push_back(id);
    const std::vector<std::string> row = Row(candidates);
    EXPECT_EQ(row, kept);
    // A tile that stayed must still lead to stories: its window has to open and still be there a
    // second later.
    for (const std::string& id : row) {
        game.Tap(id + "_stories");
        game.WaitWindow(KeyWindow::WindowScreenStories);
        game.Seconds(1);
        EXPECT_TRUE(game.IsVisible(KeyWindow::WindowScreenStories)) << id;
        game.Back();
        game.WaitWindowClosed(KeyWindow::WindowScreenStories);
        game.Seconds(0.5);
    }
}

TEST_F(StoriesFeed, ScrollingTheFeedUpCollapsesTheRowOntoTheHeaderAndItsButtonOpensItAgain) {
    Open();
    const Rect expanded = game.AreaOf("list_stories");
    // The header lies along the top of the row's slot, 156 of its 324 high.
    const float headerHeight = expanded.height * 156 / 324;
    // The y axis points up the screen, so the top edge is y plus height. It must stay put while
    // the row shrinks from below.
    const float top = expanded.y + expanded.height;
    EXPECT_FALSE(game.IsVisible("button_expand"));

    const Rect feed = game.AreaOf("list_levels_feed");
    // Up the screen, below the row.
    const Vector2 from{feed.x + feed.width / 2, feed.y + feed.height * 0.3F};
    // On the row's scale of 324, this drag is about 97, less than the 168 between the open height
    // and the header's 156, so the row should stop partway.
    game.Drag(from, {from.x, from.y + expanded.height * 0.3F});
    game.Frames(2);
    const Rect half = game.AreaOf("list_stories");
    EXPECT_LT(half.height, expanded.height);
    EXPECT_GT(half.height, headerHeight + 2);
    EXPECT_FALSE(game.IsVisible("button_expand"));

    // One and a half row heights, 486 on the same scale, is more than the whole 168, so this drag
    // collapses the row fully.
    game.Drag(from, {from.x, from.y + expanded.height * 1.5F});
    game.Frames(2);
    const Rect collapsed = game.AreaOf("list_stories");
    EXPECT_NEAR(collapsed.y + collapsed.height, top, 2);
    EXPECT_NEAR(collapsed.height, headerHeight, 2);
    ASSERT_TRUE(game.IsVisible("button_expand"));
    EXPECT_TRUE(game.IsVisible("daily_stories"));

    game.Tap("button_expand");
    // The row needs time to open again before its area is compared with the one measured at the
    // start.
    game.Seconds(1.5);
    const Rect again = game.AreaOf("list_stories");
    EXPECT_NEAR(again.y, expanded.y, 2);
    EXPECT_NEAR(again.height, expanded.height, 2);
    EXPECT_FALSE(game.IsVisible("button_expand"));
}

TEST_F(StoriesFeed, ACollapsedRowHasFadedTheNamesOfItsProfiles) {
    Open();
    const Rect expanded = game.AreaOf("list_stories");
    const Rect feed = game.AreaOf("list_levels_feed");
    const Vector2 from{feed.x + feed.width / 2, feed.y + feed.height * 0.3F};
    game.Drag(from, {from.x, from.y + expanded.height * 1.5F});
    game.Frames(2);
    ASSERT_TRUE(game.IsVisible("button_expand"));

    int seen = 0;
    for (const std::string& id : Order()) {
        // A collapsed row need not show every profile, so hidden tiles are skipped; the count
        // makes the test fail if all of them were.
        if (!game.IsVisible(id + "_stories")) continue;
        ++seen;
        const auto* name = game.Find(id + "_stories").Find("name")->GetComponent<CanvasGroup>();
        ASSERT_TRUE(name) << id;
        // The tile itself is still visible here, so the name is hidden by its own group's alpha
        // and not along with the tile.
        EXPECT_FLOAT_EQ(name->alpha, 0) << id;
    }
    EXPECT_GT(seen, 0);
}

class StoriesIcons : public RuntimeTest {};

// The icons of the tags are content: when they do not load, a profile of a tag is shown without one.
TEST_F(StoriesIcons, ARegularProfileHasNoIconWhenTheTagIconsDoNotLoad) {
    const std::filesystem::path root = DataFolder() / "assets";
    std::filesystem::create_directories(root / "config");
    WriteFile(root / "config/tags.yaml", "type: ContainerConfigTagResources\ntags: [1, 2]\n");
    Assets::AddRoot(root);
    // Proves that the written config really fails to load, so that the missing icon below has this
    // cause. It stands before SetRunning(true), so a failure here returns without leaving the flag
    // on.
    ASSERT_ANY_THROW(Assets::Load<ContainerConfigTagResources>("config/tags"));
    WindowSystemResources::SetRunning(true);
    Container container;
    InstallerStoriesUiResources().InstallBindings(container, {});
    auto& icons = container.Resolve<IProviderIconProfileStories>();
    // The failed load must not reach the caller as an exception: the provider answers with a
    // default Resource and logs exactly one error.
    EXPECT_EQ(Await(icons.GetIcon({.ProfileId = "animals", .ProfileType = KeyProfileType::Regular})),
              Resource{});
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Failed to load resource")));
    // The flag is static and would otherwise stay set for tests that run later in the same
    // process.
    WindowSystemResources::SetRunning(false);
}

}  // namespace
}  // namespace jigsaw
