/*
 * Checks what the game records as levels are played: counts, histories, usage stamps and the saved
 * progress and board of each set-up. The tests raise level events or write progress directly, then
 * read the records back, often as the stored JSON, so its short names and their order are fixed
 * here. The fixture starts the game in its constructor; a further Start brings it up again on the
 * same data, and what is checked after it was either kept or filled in at that start.
 */
#include "app/lua/executor_script_lua.hpp"
#include "engine/reflect/serialize.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/catalogue/records/command_clear_level_progress.hpp"
#include "features/catalogue/records/service_level_history.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/catalogue/records/service_level_usage.hpp"
#include "features/catalogue/records/service_puzzle_remove.hpp"
#include "levels/service_level_events.hpp"
#include "puzzle/state/service_puzzle_state.hpp"
#include "services/analytics/conversion/handler_build_event_conversion_context.hpp"
#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class LevelRecords : public LevelsTest {
protected:
    LevelRecords() { Start(); }

    // Reads a state through its storage and gives its JSON, so a test compares the stored form and
    // not what a service answers.
    template <class State>
    std::string Saved(std::string_view key) {
        return ToJson(game.Resolve<IStorage<State>>().Get(key));
    }

    IServicePuzzleState& Boards() { return game.Resolve<IServicePuzzleState>(); }

    // Writes both halves of a run under the same cutting and rotation, since clearing and removing
    // act on the progress and on the board.
    void SaveRun(const std::string& id, const StateLevelProgress& state) {
        Progress().SetStateProgress(id, state);
        Boards().SetStatePuzzle(id, {.cuttingId = state.cuttingId, .modeRotation = state.modeRotation});
    }
};

TEST_F(LevelRecords, TheBestCompletedStateIsTheLargestKnownCutting) {
    const ProviderStateLevelCompleted best(Progress(), game.Resolve<IProviderOptionsSetupPuzzle>());
    const ProviderStateLevelProgress unfinished(Progress());
    // A cutting that the catalogue does not know can't be the best one, and because the state is
    // completed it is not an unfinished one either.
    Progress().SetStateProgress("marigold", {.cuttingId = "withdrawn", .everCompleted = true});
    EXPECT_FALSE(best.TryGetState(Level("marigold")));
    EXPECT_FALSE(unfinished.TryGetState(Level("marigold")));

    // The largest is saved neither first nor last, so a choice by order of saving would give 36 or
    // 64 instead of 100.
    for (const int pieces : {36, 100, 64}) {
        Progress().SetStateProgress("marigold", {.cuttingId = Cutting(pieces), .everCompleted = true});
    }
    // Larger than 100 but never completed, so it counts for the unfinished state and not for the
    // best one.
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(400), .progress = 0.1f});
    EXPECT_EQ(best.TryGetState(Level("marigold")).value().cuttingId, Cutting(100));
    EXPECT_EQ(unfinished.TryGetState(Level("marigold")).value().cuttingId, Cutting(400));
}

TEST_F(LevelRecords, ACompletionIsRecordedBeforeTheBusHearsOfIt) {
    int countHeard = 0;
    std::optional<EventLevelCompleted> heard;
    const Subscription listening =
        game.Resolve<IEventBus>().Register<EventLevelCompleted>([&](const EventLevelCompleted& event) {
            // Read while the event is being delivered. A count of 1 shows that the completion was
            // recorded first; 0 would mean that listeners hear of it too early.
            countHeard = game.Resolve<IServiceLevelStatistics>().GetCountLevelsCompletedOverall();
            heard = event;
        });
    auto& events = game.Resolve<IServiceLevelEvents>();
    // Two levels are started and one is finished, so that starts and completions can be told apart
    // in the records.
    events.StartLevel(Level("marigold"), Options(64, true), {}, {});
    events.StartLevel(Level("2024_06_15"), Options(36), {}, {});
    events.CompletePartLevel(Level("2024_06_15"), Options(36), {}, 5);
    // The completion stamp checked further down has to carry this time.
    SetNow(DateTime(2024, 6, 15, 13));
    events.CompleteLevel(Level("2024_06_15"), Options(36), {});
    EXPECT_EQ(countHeard, 1);
    // A script sees the event's fields by name, including the piece count of its set-up. The
    // progress handed in was a default one, which the script must find empty.
    EXPECT_TRUE(game.Resolve<IExecutorScriptLua>().ExecuteExpression<bool>(
        "event.countPieces == 36 and event.optionsSetupPuzzle.CountPieces == 36 and not event.modeRotation "
        "and "
        "event.modelLevel:Equals(level) and event.modelLevel.ConfigLevel.Id == '2024_06_15' and "
        "event.stateProgress:IsEmpty() and event.stateProgress.countOpened == 0",
        {{"event", *heard}, {"level", Level("2024_06_15")}}));
    Start();

    // After a single completion of 36 pieces the smallest and the largest size are both 36, while
    // two starts are counted.
    EXPECT_EQ(Saved<StateLevelStatistics>("LevelStatistics"),
              R"({"co":1,"cd":1,"ms":36,"xs":36,"cs":2,"clcbp":{"36":1}})");
    // Marigold was started first and is gone from the started list: a history that began empty
    // keeps just the newest entry.
    EXPECT_EQ(Saved<ContainerStatesHistories>("LevelHistory"),
              R"({"e":{"HistoryStarted":{"e":[{"c":"classic_36","id":"2024_06_15","mr":false}]},)"
              R"("HistoryCompleted":{"e":[{"c":"classic_36","id":"2024_06_15","mr":false}]}}})");
    const auto& usage = game.Resolve<IServiceLevelUsage>();
    // Unlike the history, the usage stamps keep both started levels.
    EXPECT_THAT(usage.GetKeysLevelsInUsage("s"), ElementsAre("marigold", "2024_06_15"));
    EXPECT_EQ(usage.GetLevelUsage("c", "2024_06_15"), DateTime(2024, 6, 15, 13));
    // Marigold was started but not finished; a missing stamp reads as MinValue.
    EXPECT_EQ(usage.GetLevelUsage("c", "marigold"), DateTime::MinValue);

    // Sizes on either side of 36: the largest becomes 100 and the smallest 16. The daily count
    // stays at 1 because marigold is no daily level, and the counts by pieces keep the order in
    // which the sizes came, 36, 100, 16, without sorting.
    for (const int pieces : {100, 16}) {
        // Resolved again, because the reference in events was taken before the second Start.
        game.Resolve<IServiceLevelEvents>().CompleteLevel(Level("marigold"), Options(pieces), {});
    }
    EXPECT_EQ(Saved<StateLevelStatistics>("LevelStatistics"),
              R"({"co":3,"cd":1,"ms":16,"xs":100,"cs":2,"clcbp":{"36":1,"100":1,"16":1}})");

    LuaVariables context;
    // The builders all write into one context, from which the conditions below read state_levels.
    for (auto* builder : ProjectContainer().ResolveAll<IHandlerBuildEventConversionContext>())
        builder->Build(context);
    EXPECT_TRUE(game.Resolve<IExecutorScriptLua>().ExecuteExpression<bool>(
        "return state_levels.maxSize == 100 and state_levels.countLevelsCompletedByPieces[16] == 1",
        context));
    // The game's types can be constructed, each with the members that conditions read.
    for (const char* condition : {
             "ContainerAdErrorInfo{mediationCode = 3, networkMessage = 'lost'}.mediationCode == 3",
             "StateLevelProgress{countOpened = 2}.countOpened == 2 and StateLevelProgress():IsEmpty()",
             "EventLevelCompleted{stateProgress = StateLevelProgress{countOpened = "
             "2}}.stateProgress.countOpened == 2",
             "ContainerAdInfo{containerWaterfallInfo = ContainerWaterfallInfo{latencyMillis = 7}}"
             ".containerWaterfallInfo.latencyMillis == 7 and EventAdRevenue().adFormat == ''",
             "StateConversionAds().stateRevenueAllTime:GetAllRevenueCumulative() == 0 and "
             "StateAdsRevenue():GetCurrency() == nil and StateConversionLevels().maxSize == 0",
             "local m = MapTextBool() m:Set('a', true) return m:Get('a') and MapTextDouble().Count == 0 and "
             "MapIntegerInteger().Count == 0 and Vector2Int.one.x == 1",
             "OptionsSetupPuzzle():IsEmpty() and ModelLevel():IsEmpty() and "
             "state_levels.countLevelsCompletedByPieces:ContainsKey(100)",
         }) {
        EXPECT_TRUE(game.Resolve<IExecutorScriptLua>().ExecuteExpression<bool>(condition, context))
            << condition;
    }
}

TEST_F(LevelRecords, ALongerSavedHistoryIsReadWholeAndKeepsItsLengthAsEachStartDropsItsOldestEntry) {
    // Three entries, more than a history that began empty keeps. The length found in the save is
    // what counts: a new start pushes out surf, the oldest, and three entries remain.
    game.Resolve<IStorage<ContainerStatesHistories>>().Set(
        "LevelHistory", FromJson<ContainerStatesHistories>(
                            R"({"e":{"HistoryStarted":{"e":[{"c":"classic_16","id":"surf","mr":false},)"
                            R"({"c":"classic_36","id":"marigold","mr":true},)"
                            R"({"c":"classic_64","id":"boats_at_sunset","mr":false}]}}})"));
    Start();
    auto& history = game.Resolve<IServiceLevelHistory>();
    // Walks the history anew at each call, oldest entry first, so it serves before and after the
    // new start. The vector inside hides the lambda's own name.
    const auto ids = [&] {
        std::vector<std::string> ids;
        for (const EntryLevelHistory& entry : history.GetEntries(KeyLevelHistory::HistoryStarted))
            ids.push_back(entry.levelId);
        return ids;
    };
    EXPECT_THAT(ids(), ElementsAre("surf", "marigold", "boats_at_sunset"));
    // The last entry is the newest one, at the end of the list.
    EXPECT_EQ(history.GetLastEntry(KeyLevelHistory::HistoryStarted).levelId, "boats_at_sunset");

    game.Resolve<IServiceLevelEvents>().StartLevel(Level("2024_06_15"), Options(36), {}, {});
    EXPECT_THAT(ids(), ElementsAre("marigold", "boats_at_sunset", "2024_06_15"));
    EXPECT_EQ(Saved<ContainerStatesHistories>("LevelHistory"),
              R"({"e":{"HistoryStarted":{"e":[{"c":"classic_36","id":"marigold","mr":true},)"
              R"({"c":"classic_64","id":"boats_at_sunset","mr":false},)"
              R"({"c":"classic_36","id":"2024_06_15","mr":false}]}}})");
}

TEST_F(LevelRecords, AnOldSaveGetsItsCountsByPiecesOnce) {
    // A total without counts by pieces, as an old save has it. The next Start fills them from the
    // saved progress: marigold was completed twice with 100 pieces, upright and rotated, and its
    // half-done 36 adds nothing.
    game.Resolve<IServiceLevelStatistics>().SetState({.countCompletedOverall = 7});
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(100), .everCompleted = true});
    Progress().SetStateProgress("marigold",
                                {.cuttingId = Cutting(100), .everCompleted = true, .modeRotation = true});
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .progress = 0.5f});
    Start();
    // Completed after the counts were filled. The last Start must leave them alone, so no entry
    // for 36 appears.
    Progress().SetStateProgress("surf", {.cuttingId = Cutting(36), .everCompleted = true});
    Start();
    // The total stays at the saved 7 and is not lowered to the two completions that the progress
    // can show.
    EXPECT_EQ(Saved<StateLevelStatistics>("LevelStatistics"),
              R"({"co":7,"cd":0,"ms":0,"xs":0,"cs":0,"clcbp":{"100":2}})");
}

TEST_F(LevelRecords, TheCountsByPiecesAreWrittenEvenEmptyAndAnUnknownCuttingCountsUnderNoPieces) {
    EXPECT_EQ(Saved<StateLevelStatistics>("LevelStatistics"),
              R"({"co":0,"cd":0,"ms":0,"xs":0,"cs":0,"clcbp":{}})");
    // The counts are still empty, so the next Start fills them from the progress; once they hold
    // an entry, as in the test above, they stay. A cutting missing from the catalogue has 0 pieces
    // and is counted under that key.
    Progress().SetStateProgress("marigold", {.cuttingId = "withdrawn", .everCompleted = true});
    Start();
    EXPECT_EQ(Saved<StateLevelStatistics>("LevelStatistics"),
              R"({"co":0,"cd":0,"ms":0,"xs":0,"cs":0,"clcbp":{"0":1}})");
}

TEST_F(LevelRecords, ClearingStartsOneSetUpOver) {
    // The same cutting as the next run but without rotation. The two are separate set-ups, and
    // clearing the rotated one must leave this one as it is.
    const StateLevelProgress upright{.cuttingId = Cutting(36), .progress = 0.3f};
    SaveRun("marigold", upright);
    SaveRun("marigold", {.cuttingId = Cutting(36),
                         .everCompleted = true,
                         .progress = 0.7f,
                         .timeSec = 300,
                         .timeSecLast = 250,
                         .modeRotation = true,
                         .countOpened = 4});
    // Hidden beforehand, so that the clear can be seen to undo it.
    Progress().SetStateHidden("marigold", true);

    SetNow(DateTime(2024, 6, 15, 9));
    auto& clear = game.Resolve<ICommandClearLevelProgress>();
    clear.ClearStatePuzzleInProgress("marigold", Options(36, true));
    // The progress, the time of the run and the opened count are gone. What stays is the fact that
    // it was once completed and the last time of 250 seconds, and the state is now marked as
    // cleared.
    const StateLevelProgress cleared{.cuttingId = Cutting(36),
                                     .everCompleted = true,
                                     .timeSecLast = 250,
                                     .clearedState = true,
                                     .modeRotation = true};
    EXPECT_THAT(Progress().GetAllStatesProgress("marigold"), ElementsAre(upright, cleared));
    // A board that no longer exists reads as a state with an empty cuttingId.
    EXPECT_EQ(Boards().GetStatePuzzle("marigold", Options(36, true)).cuttingId, "");
    EXPECT_EQ(Boards().GetStatePuzzle("marigold", Options(36)).cuttingId, Cutting(36));
    EXPECT_FALSE(Progress().GetStateHidden("marigold"));
    auto& usage = game.Resolve<IServiceLevelUsage>();
    // The clear leaves a stamp of its own under this key, with the time it was made.
    EXPECT_THAT(usage.GetKeysLevelsInUsage("ul"), ElementsAre("marigold"));
    EXPECT_EQ(usage.GetLevelUsage("ul", "marigold"), DateTime(2024, 6, 15, 9));

    // A set-up never played gets a cleared state of its own.
    clear.ClearStatePuzzleInProgress("surf", Options(64, true));
    EXPECT_THAT(Progress().GetAllStatesProgress("surf"),
                ElementsAre(StateLevelProgress{
                    .cuttingId = Cutting(64), .clearedState = true, .modeRotation = true}));
}

TEST_F(LevelRecords, AUsageStampIsTheLastValueGivenUnderItsOwnKey) {
    auto& usage = game.Resolve<IServiceLevelUsage>();
    auto& events = game.Resolve<IServiceLevelEvents>();
    // The same level is started at ten and at eleven, and the later stamp replaces the earlier
    // one.
    for (const int hour : {10, 11}) {
        SetNow(DateTime(2024, 6, 15, hour));
        events.StartLevel(Level("marigold"), Options(36), {}, {});
    }
    EXPECT_EQ(usage.GetLevelUsage("s", "marigold"), DateTime(2024, 6, 15, 11));
    // An earlier date than the one already there is taken as it is, so the stamp is the last one
    // written and not the latest in time.
    usage.SetLevelUsage("s", "marigold", DateTime(2020, 1, 1));
    usage.SetLevelUsage("p", "surf", DateTime(2020, 1, 2));
    EXPECT_EQ(usage.GetLevelUsage("s", "marigold"), DateTime(2020, 1, 1));
    // Surf was stamped under another key, and nothing of that shows under this one.
    EXPECT_EQ(usage.GetLevelUsage("s", "surf"), DateTime::MinValue);
    EXPECT_THAT(usage.GetKeysLevelsInUsage("c"), testing::IsEmpty());
    // Each usage key is also the storage key of its stamps, so the save under it holds marigold
    // alone.
    EXPECT_EQ(Saved<ContainerStatesUsages>("s"), R"({"m":{"marigold":{"dt":"2020-01-01T00:00:00"}}})");
}

TEST_F(LevelRecords, EachRemovalModeUndoesOnlyWhatPutALevelOnItsList) {
    // Five set-ups of one level, each standing differently: begun with progress, completed,
    // cleared, begun by time alone, and completed but cleared since.
    const StateLevelProgress running{.cuttingId = "a", .progress = 0.4f, .timeSec = 120, .countOpened = 2};
    const StateLevelProgress completed{
        .cuttingId = "b", .everCompleted = true, .timeSecLast = 9, .completedCurrent = true};
    const StateLevelProgress cleared{.cuttingId = "c", .clearedState = true};
    // Time spent with no piece placed is a run begun too.
    const StateLevelProgress timed{
        .cuttingId = "d", .timeSec = 5, .countStartOver = 2, .countOpened = 1, .countOpenedLast = 7};
    const StateLevelProgress completedCleared{.cuttingId = "e", .everCompleted = true, .clearedState = true};
    struct Case {
        std::string_view mode;
        // The states expected after the removal, in the order they were saved.
        std::vector<StateLevelProgress> left;
        bool keepsBoards;
    };
    // RemoveInProgress clears a and d, yet d keeps its 2 fresh starts and its last opened count of
    // 7. RemoveCompleted takes the completion from b and e, so b keeps just its last time and e is
    // merely cleared. RemoveNotStarted drops c altogether, while e loses its cleared mark and
    // stays because it was once completed.
    const Case cases[] = {
        {KeyModeRemovePuzzles::RemoveInProgress,
         {{.cuttingId = "a", .clearedState = true},
          completed,
          cleared,
          {.cuttingId = "d", .clearedState = true, .countStartOver = 2, .countOpenedLast = 7},
          completedCleared},
         false},
        {KeyModeRemovePuzzles::RemoveCompleted,
         {running,
          {.cuttingId = "b", .timeSecLast = 9},
          cleared,
          timed,
          {.cuttingId = "e", .clearedState = true}},
         true},
        {KeyModeRemovePuzzles::RemoveNotStarted,
         {running, completed, timed, {.cuttingId = "e", .everCompleted = true}},
         true},
    };
    int removals = 0;
    const Subscription listening = game.Resolve<IEventBus>().Register<EventLevelsRemoved>(
        [&](const EventLevelsRemoved&) { ++removals; });

    for (const auto& [mode, left, keepsBoards] : cases) {
        SCOPED_TRACE(mode);
        // Writes all five states over what the last round left. The mode that takes a state out
        // comes last, so no round has to put one back into the middle of the order.
        for (const auto& state : {running, completed, cleared, timed, completedCleared})
            SaveRun("marigold", state);
        // Shown again, so that the hiding checked below is the work of this round. Surf has no
        // progress here and must be hidden all the same.
        for (const char* id : {"marigold", "surf"}) Progress().SetStateHidden(id, false);

        game.Resolve<IServicePuzzleRemove>().RemoveLevels(mode, {Level("marigold"), Level("surf")});
        EXPECT_EQ(Progress().GetAllStatesProgress("marigold"), left);
        // RemoveInProgress leaves no board at all, not even for the set-ups whose state it does
        // not touch.
        EXPECT_EQ(Boards().GetContainedLevelsIds().empty(), !keepsBoards);
        EXPECT_TRUE(Progress().GetStateHidden("marigold") && Progress().GetStateHidden("surf"));
        // Two levels in one call raise one event. The exchange also sets the counter back for the
        // next mode.
        EXPECT_EQ(std::exchange(removals, 0), 1);
    }
}

}  // namespace
}  // namespace jigsaw
