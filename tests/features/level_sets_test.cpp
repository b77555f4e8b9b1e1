/*
 * Puts four made-up levels in place of the built-in ones and checks the sets the game forms from
 * them: the feed, the unlocked levels, the player's lists and the order by use. The levels differ
 * in opening date and start price, and the tests add purchases, progress and usage records on top.
 * Level ids stand for the results, so that both membership and order can be compared.
 */
#include "engine/core/files.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/catalogue/records/service_level_usage.hpp"
#include "features/content/comparers_level.hpp"
#include "features/content/service_level_content_feed.hpp"
#include "levels/service_levels.hpp"
#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LevelSets : public LevelsTest {
protected:
    /// In place of the built-in levels, which a cached chunk could not drop.
    LevelSets() {
        // The folder must be set and filled before Start, which reads the levels from it.
        game.assetFolder = game.dataFolder / "assets";
        std::filesystem::create_directories(game.assetFolder / "ChunksRegular");
        WriteFile(game.assetFolder / "ChunksRegular/levels_chunk_04_24.json", R"({"levels": [
            {"id": "june", "date_open": "15-06-24", "puzzle_start_price": "coins"},
            {"id": "april_low", "date_open": "01-04-24", "puzzle_start_price": "free"},
            {"id": "tomorrow", "date_open": "16-06-24"},
            {"id": "april_high", "date_open": "01-04-24", "puzzle_start_price": "Free"}]})");
        Start();
    }

    std::vector<std::string> Fetch(int start, int count) {
        std::vector<ModelLevel> levels;
        game.Resolve<IServiceLevelContentFeed>().FetchModelsLevels(start, count, levels);
        return Ids(levels);
    }
};

TEST_F(LevelSets, TheFeedPagesThroughVisibleRegularLevelsNewestFirst) {
    // A page that does not begin at 0 continues the list made by the last fetch from 0, so before
    // the first such fetch it is empty.
    EXPECT_THAT(Fetch(1, 2), IsEmpty());
    EXPECT_THAT(Fetch(0, 2), ElementsAre("june", "april_high"));
    SetNow(DateTime(2024, 6, 16));
    // The date has moved on, but the list is still june, april_high, april_low, so position 2 is
    // april_low; a new list would begin with tomorrow and give april_high. The huge count also
    // shows that adding it to the start must not overflow.
    EXPECT_THAT(Fetch(2, std::numeric_limits<int>::max()), ElementsAre("april_low"));
    EXPECT_THAT(Fetch(9, 2), IsEmpty());
    // Fetching from 0 makes the list anew, and the level that opened on the new date now leads it.
    EXPECT_THAT(Fetch(0, 1), ElementsAre("tomorrow"));
}

TEST_F(LevelSets, ALevelIsLockedUntilItIsBought) {
    const auto unlocked = [this](const char* id) {
        return game.Resolve<ConditionLevelPurchasedOrFree>().IsSatisfiedBy(Level(id));
    };
    // A level without a price counts as free. The price is compared by exact letters, so "Free" on
    // april_high does not unlock it.
    EXPECT_TRUE(unlocked("april_low") && unlocked("tomorrow"));
    EXPECT_FALSE(unlocked("june") || unlocked("april_high"));

    game.Resolve<IServiceLevelPurchase>().SetState("june", {.purchased = true});
    // Starting again shows that the purchase is kept and not just held in memory.
    Start();
    EXPECT_TRUE(unlocked("june"));
}

TEST_F(LevelSets, ProgressDecidesWhichOfThePlayersListsALevelIsOn) {
    // Each state has its own cutting id, so two of them in one row are two separate records of the
    // same level. They range from merely opened, through some time spent and part done, to
    // completed and completed but cleared.
    const StateLevelProgress opened{.cuttingId = "a", .modeRotation = true, .countOpened = 1};
    const StateLevelProgress lookedAt{.cuttingId = "b", .timeSec = 5};
    const StateLevelProgress running{.cuttingId = "c", .progress = 0.4f};
    const StateLevelProgress completed{.cuttingId = "d", .everCompleted = true};
    const StateLevelProgress cleared{.cuttingId = "e", .everCompleted = true, .clearedState = true};
    struct Case {
        std::vector<StateLevelProgress> states;
        std::string lists;  // Not started, in progress, completed.
        bool bought = false;
        bool hidden = false;
    };
    // The level costs coins, so with no record or a merely opened one it is on no list until
    // bought. Five seconds of play put it on the first list even unbought. One level can be on
    // several lists: lookedAt with running gives "NP-", and a cleared one "N-C". The last row is
    // hidden and keeps its lists.
    const Case cases[] = {
        {{}, "---"},
        {{}, "N--", true},
        {{opened}, "---"},
        {{opened}, "N--", true},
        {{lookedAt}, "N--"},
        {{opened, running}, "-P-", true},
        {{lookedAt, running}, "NP-"},
        {{completed}, "--C", true},
        {{cleared}, "N-C"},
        {{cleared, running}, "-PC", true, true},
    };
    for (int row = 0; const Case& c : cases) {
        // Progress is removed and both the hidden and bought flags are written anew, so no row
        // inherits from the one before.
        Progress().RemoveAllStatesProgress("june");
        for (const StateLevelProgress& state : c.states) Progress().SetStateProgress("june", state);
        Progress().SetStateHidden("june", c.hidden);
        game.Resolve<IServiceLevelPurchase>().SetState("june", {c.bought});

        // Builds the condition from its factory and turns its answer into the list's letter or a
        // dash, so a level only in progress reads "-P-".
        const auto mark = [this](auto condition, char letter) {
            return condition(ProjectContainer())->IsSatisfiedBy(Level("june")) ? letter : '-';
        };
        const std::string lists{mark(DiExtensions::ConditionNotStarted, 'N'),
                                mark(DiExtensions::ConditionInProgress, 'P'),
                                mark(DiExtensions::ConditionCompleted, 'C')};
        EXPECT_EQ(lists, c.lists) << "row " << row;
        ++row;
    }
}

TEST_F(LevelSets, AKeptSetOfLevelsAsksItsConditionAtEachWalk) {
    const ProviderModelsLevelsCondition provider(game.Resolve<IServiceLevels>(),
                                                 DiExtensions::ConditionInProgress(ProjectContainer()));
    // Taken once and walked three times: the levels are not fixed here, so the same object first
    // gives none, then two, then one as the progress changes.
    const Candidates<ModelLevel> inProgress = provider.Provide();
    EXPECT_THAT(inProgress.ToVector(), IsEmpty());

    Progress().SetStateProgress("june", {.cuttingId = "a", .progress = 0.4f});
    Progress().SetStateProgress("april_low", {.cuttingId = "a", .progress = 0.5f});
    EXPECT_THAT(Ids(inProgress.ToVector()), ElementsAre("june", "april_low"));
    Progress().RemoveAllStatesProgress("june");
    EXPECT_THAT(Ids(inProgress.ToVector()), ElementsAre("april_low"));
}

TEST_F(LevelSets, TheMostRecentlyUsedComesFirstAndTheUnusedLast) {
    auto& usage = game.Resolve<IServiceLevelUsage>();
    usage.SetLevelUsage("s", "april_low", DateTime(2024, 6, 1));
    usage.SetLevelUsage("s", "april_high", DateTime(2024, 6, 2));
    // This use is recorded under "c" while the sorting asks about "s", so june counts as unused
    // despite having the latest date.
    usage.SetLevelUsage("c", "june", DateTime(2024, 6, 3));
    std::vector levels{Level("june"), Level("april_low"), Level("april_high")};

    ComparerLevelStateUsage(usage, "s").Sort(levels);
    EXPECT_THAT(Ids(levels), ElementsAre("april_high", "april_low", "june"));
    // The reverse order is a full mirror: the unused level moves to the front too, and does not
    // stay last.
    ComparerReverseLevelStateUsage(usage, "s").Sort(levels);
    EXPECT_THAT(Ids(levels), ElementsAre("june", "april_low", "april_high"));
}

}  // namespace
}  // namespace jigsaw
