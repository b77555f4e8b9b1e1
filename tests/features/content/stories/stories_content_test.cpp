/*
 * Tests how the stories content is drawn, kept and ordered, through the order provider and the
 * stories service of a running game. Order gives the profile ids and Levels turns them into level
 * ids, so that two draws compare as plain lists. Starting again, moving the clock past midnight
 * and changing the remote settings show when a draw is kept and when it is replaced.
 */
#include "features/content/stories/stories_content.hpp"

#include <fmt/format.h>

#include <set>

#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsSubsetOf;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class StoriesContent : public LevelsTest {
protected:
    std::vector<std::string> Order() {
        return game.Resolve<IProviderOrderStoriesProfiles>().GetOrderProfiles();
    }
    IServiceLevelContentStories& Stories() { return game.Resolve<IServiceLevelContentStories>(); }

    /// Profile by profile, its levels in story order.
    std::vector<std::vector<std::string>> Levels(const std::vector<std::string>& order) {
        std::vector<std::vector<std::string>> levels;
        for (const std::string& id : order) {
            // An id without a state makes value() throw, so the ids should come from a current
            // Order.
            const StateProfileStories profile = Stories().GetState(id).value();
            std::vector<std::string> ids(profile.GetCountStories());
            // The map is keyed by level, so story.order picks the slot: orders 2, 0, 1 fill a list
            // of three. An order outside the list makes at() throw.
            for (const auto& [level, story] : *profile.states) ids.at(story.order) = level;
            levels.push_back(ids);
        }
        return levels;
    }
};

TEST_F(StoriesContent, ADayKeepsItsProfilesAndTheNextUpdateDrawsThemAnew) {
    Start();
    const std::vector<std::string> order = Order();
    ASSERT_THAT(order, SizeIs(4));
    EXPECT_EQ(order[0], "daily");
    EXPECT_THAT(std::vector(order.begin() + 1, order.end()),
                IsSubsetOf({"animals", "nature", "flowers", "art", "places", "food", "birds"}));
    const std::vector<std::vector<std::string>> levels = Levels(order);
    EXPECT_EQ(levels[0], std::vector<std::string>{"2024_06_15"});
    std::set<std::string> distinct;
    for (const auto& profile : levels) {
        EXPECT_THAT(profile, SizeIs(testing::Le(3)));
        distinct.insert(profile.begin(), profile.end());
    }
    // The sum matches the size of the set only if no level is repeated, within a profile or across
    // two.
    std::size_t count = 0;
    for (const auto& profile : levels) count += profile.size();
    EXPECT_EQ(distinct.size(), count);

    // Starting again on the same day must bring back the same draw, not make another.
    Start();
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(Levels(order), levels);

    // The content is drawn anew at midnight, with the new day's puzzle.
    SetNow(DateTime(2024, 6, 15, 23, 59));
    EXPECT_EQ(Levels(Order()), levels);
    SetNow(DateTime(2024, 6, 16, 0, 1));
    const std::vector<std::string> next = Order();
    EXPECT_EQ(Levels(next)[0], std::vector<std::string>{"2024_06_16"});
}

TEST_F(StoriesContent, AProfileSeenToTheEndGoesLast) {
    Start();
    const std::vector<std::string> order = Order();
    ASSERT_GE(order.size(), 2u);
    StateProfileStories first = Stories().GetState(order[0]).value();
    for (auto& [level, story] : *first.states) story.seen = true;
    Stories().SetState(order[0], first);
    // Read again without a restart, the order has already moved the seen profile from first to
    // last.
    const std::vector<std::string> after = Order();
    EXPECT_EQ(after.back(), order[0]);
    EXPECT_EQ(after.front(), order[1]);
    EXPECT_EQ(Stories().GetModelProfile("daily").ProfileType, "daily");
    EXPECT_EQ(Stories().GetModelProfile(order[1]).ProfileType, "regular");
    EXPECT_EQ(Stories().GetModelProfile("nothing").ProfileType, "");
}

TEST_F(StoriesContent, ChangedSettingsDrawTheStoriesAnewBeforeTheDayIsOver) {
    // In the format string doubled braces stand for literal ones; the single pair takes the sort
    // order.
    const auto settings = [](const char* sort) {
        return fmt::format(
            "{{stories_count: 3, puzzles_type_in_stories: [free], "
            "stories_category_list: [nosuch, birds, food], puzzles_sort: [{}]}}",
            sort);
    };
    game.SetRemote("vq_stories_settings", settings("daily, regular"));
    Start();
    const std::vector<std::string> order = Order();
    // The unknown category nosuch yields no profile, which leaves daily and two categories.
    ASSERT_THAT(order, SizeIs(3));
    EXPECT_EQ(order[0], "daily");
    EXPECT_THAT(order, UnorderedElementsAre("daily", "birds", "food"));

    // A category that the game no longer offers takes its profile along.
    game.SetRemote("vq_screen_categories_settings", "{categories: [birds]}");
    Start();
    EXPECT_THAT(Order(), ElementsAre("daily", "birds"));

    // The clock has not been moved, so the changed order comes from the settings alone.
    game.SetRemote("vq_stories_settings", settings("regular, daily"));
    Start();
    EXPECT_THAT(Order(), ElementsAre("birds", "daily"));
}

}  // namespace
}  // namespace jigsaw
