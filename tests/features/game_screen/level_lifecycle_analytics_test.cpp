/*
 * Checks the analytics events that a level's run sends, first by playing a small puzzle and then
 * by raising the level events on the bus with states made up for the purpose. A start and a
 * completion each send two events, one with a payload and a bare companion, and the order of the
 * pair differs between them. Raising events directly lets a test pick exact times, counts and
 * progress, which playing could not. The project must be initialized before the levels and the bus
 * are used.
 */
#include <fmt/format.h>

#include "events/bus/event_bus.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class LevelLifecycleAnalyticsTest : public PuzzleTest {};

TEST_F(LevelLifecycleAnalyticsTest, AStartAndACompletionAreReportedWithTheirCompanionsInOrder) {
    Open({.pieces = 16});
    std::vector<std::string> started;
    for (const std::string& event : game.TakeEvents()) {
        // The search also matches the longer name event_puzzle_started, so both events of the pair
        // are caught in the order they were sent.
        if (event.find("puzzle_started") != std::string::npos) started.push_back(event);
    }
    ASSERT_THAT(started, ElementsAre(StartsWith("event_puzzle_started {\"started\":{\"puzzle_id\":"),
                                     "puzzle_started"));
    EXPECT_THAT(started[0], HasSubstr(R"("size":16,"rotate":"off")"));
    EXPECT_THAT(started[0], HasSubstr(R"("method":"free")"));

    // Sixteen pieces are the whole 4 x 4 puzzle, so this completes the level.
    player.Place(16);
    game.Seconds(1);
    std::vector<std::string> finished;
    for (const std::string& event : game.TakeEvents()) {
        if (event.find("puzzle_finished") != std::string::npos ||
            event.find("puzzle_completed") != std::string::npos)
            finished.push_back(event);
    }
    // Here the bare event comes first and the payload second, the reverse of a start.
    EXPECT_THAT(finished,
                ElementsAre("puzzle_finished", StartsWith("event_puzzle_completed {\"finished\":{")));
}

TEST_F(LevelLifecycleAnalyticsTest, TimesAreRoundedToTensAndAResumedRunContinues) {
    game.Start();
    game.WaitProjectInitialized();
    const ModelLevel level = game.Resolve<IServiceLevels>().GetModelsAll()[0];
    auto& bus = game.Resolve<IEventBus>();
    const OptionsSetupPuzzle options{.cuttingId = "c", .puzzleSize = {6, 6}, .modeRotation = true};

    // Halves go to the even ten: 25 is 2.5 tens and becomes 20, 35 is 3.5 tens and becomes 40.
    // Below five seconds the time is reported as 0.
    for (const auto& [seconds, rounded] : {std::pair{25.f, 20}, {35.f, 40}, {14.9f, 10}, {4.f, 0}}) {
        bus.Raise(EventLevelCompleted(options, {.timeSecLast = seconds}, level));
        // The comma after the number is part of the match, so an expected 20 cannot be satisfied
        // by 200.
        EXPECT_THAT(game.TakeEvents("event_puzzle_completed"),
                    ElementsAre(HasSubstr(fmt::format(R"("complete_time":{},)", rounded))))
            << seconds;
    }
    // Progress strictly between the ends is a continued run. A finished level, with progress 1,
    // counts as started anew, just like an untouched one.
    for (const auto& [progress, name] : {std::pair{0.f, "started"}, {0.4f, "continue"}, {1.f, "started"}}) {
        bus.Raise(EventLevelStarted(options, {.progress = progress}, level,
                                    {.placement = "dialog_stories", .placementParam = "s1"}));
        // Doubled braces are fmt's escape for a single one, so the pattern reads {"continue":{ for
        // the second case. A placement with a parameter is sent as an object,
        // {"dialog_stories":"s1"}.
        EXPECT_THAT(game.TakeEvents("event_puzzle_started"),
                    ElementsAre(testing::AllOf(HasSubstr(fmt::format(R"({{"{}":{{)", name)),
                                               HasSubstr(R"("screen_previous":{"dialog_stories":"s1"}})"),
                                               HasSubstr(R"("location_from":"dialog_stories")"))))
            << progress;
    }
}

// Peers read these payloads as they are: every name, value and place in the order counts.
TEST_F(LevelLifecycleAnalyticsTest, EachEventOfARunSendsItsWholePayloadInItsOrder) {
    game.Start();
    game.WaitProjectInitialized();
    const ModelLevel level = game.Resolve<IServiceLevels>().GetModelsAll()[0];
    // The expected payloads spell out this id, so another first level should stop the test here.
    ASSERT_EQ(level.id, "spring_grass");
    auto& bus = game.Resolve<IEventBus>();
    // The runs begun are counted over every cutting of the level.
    auto& progress = game.Resolve<IServiceLevelProgress>();
    // The two cuttings have 2 and 3 runs, and the payloads below report their sum as start_number
    // 5.
    progress.SetStateProgress(level.id, {.cuttingId = "c", .modeRotation = true, .countStartOver = 2});
    progress.SetStateProgress(level.id, {.cuttingId = "d", .modeRotation = true, .countStartOver = 3});
    const OptionsSetupPuzzle options{.cuttingId = "c", .puzzleSize = {6, 6}, .modeRotation = true};
    // Each count and time differs from the others, so that one read in another's place shows.
    const StateLevelProgress state{
        .progress = 0.5f, .timeSec = 44, .timeSecLast = 76, .countOpened = 3, .countOpenedLast = 7};

    // Without a parameter the placement is sent as a plain string, "screen_previous":"feed".
    bus.Raise(EventLevelStarted(options, state, level, {.placement = "feed"}));
    // The percentage in the event's name comes from this argument, 25, and not from the state's
    // progress of 0.5.
    bus.Raise(EventLevelStepSolved(options, state, level, 25));
    bus.Raise(EventLevelCompleted(options, state, level));
    std::vector<std::string> events;
    for (const std::string& event : game.TakeEvents()) {
        // The prefixes leave out whatever else the game reports meanwhile, since the list below
        // must match exactly.
        if (event.starts_with("puzzle_") || event.starts_with("event_puzzle_")) events.push_back(event);
    }
    // The solved step sends a single event without a bare companion, so three raised events give
    // five reports.
    EXPECT_THAT(
        events,
        ElementsAre(
            R"(event_puzzle_started {"continue":{"puzzle_id":"spring_grass","count":3,"size":36,"rotate":"on",)"
            R"("type":"free","balance_current":{"coins":100},"tag":{"nature":null},"screen_previous":"feed"},)"
            R"("location_from":"feed","method":"free","open_number":3,"puzzle_class":"regular",)"
            R"("puzzle_number":"spring_grass","puzzle_size":36,"reward_coins":30,"rotate":true,"start_number":5})",
            "puzzle_started",
            R"(event_puzzle_solved_25_percent {"solved_25_percent":{"puzzle_id":"spring_grass","count":3,)"
            R"("size":36,"rotate":"on","time_sec":40,"type":"free","balance_current":{"coins":100}}})",
            "puzzle_finished",
            R"(event_puzzle_completed {"finished":{"puzzle_id":"spring_grass","count":7,"size":36,"rotate":"on",)"
            R"("type":"free","balance_current":{"coins":100},"tag":{"nature":null},"time_sec":80},)"
            R"("complete_time":80,"open_number":7,"puzzle_class":"regular","puzzle_size":36,)"
            R"("puzzle_number":"spring_grass","reward_coins":30,"rotate":true,"start_number":5})"));
}

}  // namespace
}  // namespace jigsaw
