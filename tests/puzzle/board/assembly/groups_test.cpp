/*
 * Exercises the container of piece groups and the merge strategy directly, without systems or
 * frames. The fixture fills the container with numbered pieces, the tests move, sort and look up
 * groups, and the resulting stacking is read back from the sort component on the pieces. The
 * container reads its config through a provider, so a test can switch the sorting rule midway. The
 * merge strategy is tested apart from the container, as plain pairs of ids in and a survivor for
 * each id out.
 */
#include "puzzle/board/assembly/groups.hpp"

#include "engine/entity/world.hpp"
#include "puzzle/board/assembly/strategy_merge_groups.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::Pair;

class Groups : public RuntimeTest {
protected:
    /// Groups 0, 1, ... of those sizes.
    void Fill(std::vector<int> sizes) {
        // The index runs on across groups, so sizes {2, 1} give pieces 0 and 1 to group 0 and
        // piece 2 to group 1.
        int index = 0;
        for (int id = 0; id < std::ssize(sizes); ++id) {
            for (int i = 0; i < sizes[id]; ++i)
                groups.AddPuzzle(id, world.CreateEntity(ComponentPuzzleIndex{index++}));
        }
    }

    /// Bottom first: each group's id, and the place that its last piece would be saved with.
    std::vector<std::pair<int, int>> Order() const {
        std::vector<std::pair<int, int>> order;
        // Each listed group must hold a piece, as back() on an empty list is undefined. The test
        // that adds an empty group therefore reads the list of groups itself.
        for (const GroupPuzzles& group : groups.GetGroups()) {
            order.emplace_back(group->IdGroup(),
                               group->GetPuzzles().back().Get<ComponentPuzzleIndexSort>().indexSort);
        }
        return order;
    }

    EcsWorld world;
    ConfigScreenGame config;
    ProviderValueExpr<ConfigScreenGame> provider{[this] { return config; }};
    ContainerPuzzlesGroups groups{provider};
};

// Group 1 ends with its own piece 2 followed by 0 and 1. The second move finds group 0 already
// empty, so group 2 keeps its one piece and stays listed as single.
TEST_F(Groups, AnAbsorbedGroupLeavesEveryListAndStaysValidForItsHolders) {
    Fill({2, 1, 1});
    const GroupPuzzles absorbed = groups.GetGroupOrEmpty(0);
    groups.MovePuzzlesToGroup(0, 1);
    groups.MovePuzzlesToGroup(0, 2);

    EXPECT_THAT(
        groups.GetPuzzlesInGroup(1),
        ElementsAre(groups.GetPuzzleByIndex(2), groups.GetPuzzleByIndex(0), groups.GetPuzzleByIndex(1)));
    EXPECT_THAT(groups.GetGroupsSingle(), ElementsAre(2));
    EXPECT_EQ(groups.GetGroups().size(), 2u);
    EXPECT_TRUE(groups.GetGroupOrEmpty(0)->IsEmpty());
    EXPECT_EQ(absorbed->Count(), 0);
}

// The saved place counts the pieces beneath a group. For the order 0, 2, 3, 1 with sizes 1, 3, 1,
// 5 it is 0, 1, 4 and 5.
TEST_F(Groups, BlockedGroupsSinkAndTheRestGoByHandlingOrBySize) {
    Fill({1, 5, 3, 1});
    groups.GetGroupOrEmpty(3)->SetBlocked(true);
    groups.SetGroupAsLastSibling(1);
    EXPECT_THAT(Order(), ElementsAre(Pair(0, 0), Pair(2, 1), Pair(3, 4), Pair(1, 5)));

    // Being blocked takes effect at the sort: group 3 drops to the bottom while 0, 2, 1 keep their
    // handling order. Sorting by count then puts the larger ones lower, so 1, 2, 0 follow at 1, 1
    // + 5 = 6 and 6 + 3 = 9.
    groups.SortGroups();
    EXPECT_THAT(Order(), ElementsAre(Pair(3, 0), Pair(0, 1), Pair(2, 2), Pair(1, 5)));

    config.groupsSortByCountPuzzles = true;
    groups.SortGroups();
    EXPECT_THAT(Order(), ElementsAre(Pair(3, 0), Pair(1, 1), Pair(2, 6), Pair(0, 9)));
}

TEST_F(Groups, LookupsThatFindNothingShareOneEmptyGroupAndChangeNothing) {
    Fill({2, 1});
    ContainerPuzzlesGroups other{provider};
    EXPECT_EQ(groups.GetGroupOrEmpty(9), other.GetGroupOrEmpty(9));
    EXPECT_TRUE(groups.GetGroupOrEmpty(9)->IsEmpty());
    EXPECT_FALSE(ModelGroupPuzzles(-1).IsEmpty()) << "an empty group is the shared one, not one of its id";
    EXPECT_TRUE(groups.GetPuzzlesInGroup(9).empty());

    groups.SortGroups();
    groups.MovePuzzlesToGroup(9, 0);
    // Nor does moving a group into itself.
    groups.MovePuzzlesToGroup(0, 0);
    groups.SetGroupAsLastSibling(9);
    EXPECT_THAT(Order(), ElementsAre(Pair(0, 0), Pair(1, 2)));
    EXPECT_EQ(groups.GetPuzzlesInGroup(0).size(), 2u);
    EXPECT_THAT(groups.GetGroupsSingle(), ElementsAre(1));

    // A saved order that names a group no longer there makes a new one on top.
    groups.SetGroupIndexSort(7, 3);
    ASSERT_EQ(groups.GetGroups().size(), 3u);
    EXPECT_EQ(groups.GetGroups().back()->IdGroup(), 7);
    EXPECT_EQ(groups.GetGroups().back()->Count(), 0);

    groups.Clear();
    EXPECT_TRUE(groups.GetGroups().empty());
    EXPECT_TRUE(groups.GetGroupsSingle().empty());
    EXPECT_TRUE(groups.GetPuzzleByIndex(2)) << "the pieces stay known by index";
}

// In the last case 1 joins 2 and 3 joins 4; the pair {1, 3} then brings both sets under 4, and 5
// follows through 2. A repeated pair, as in the first case, changes nothing.
TEST(MergeSets, EachSetHasOneSurvivorHoweverItsPairsArrive) {
    const struct {
        std::vector<std::pair<int, int>> pairs;
        std::vector<ResultMergeGroup> expected;
    } cases[] = {
        {{{1, 2}, {1, 3}, {1, 2}}, {{1, 2}, {2, 2}, {3, 2}}},
        {{{1, 2}, {3, 4}}, {{1, 2}, {2, 2}, {3, 4}, {4, 4}}},
        {{{1, 2}, {3, 4}, {1, 3}, {5, 2}}, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}},
    };
    // One strategy serves every user of a world, each between its own begin and end.
    StrategyMergeGroups strategy;
    for (const auto& [pairs, expected] : cases) {
        strategy.BeginMerge();
        for (const auto& [a, b] : pairs) strategy.AddGroupsToMerge(a, b);
        EXPECT_EQ(strategy.GetResultMergeGroups(), expected) << testing::PrintToString(pairs);
        strategy.EndMerge();
    }
    EXPECT_TRUE(strategy.GetResultMergeGroups().empty());
}

}  // namespace
}  // namespace jigsaw
