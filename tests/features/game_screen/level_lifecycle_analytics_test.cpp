#include <fmt/format.h>

#include "events/bus/event_bus.hpp"
#include "levels/service_level_events.hpp"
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
        if (event.find("puzzle_started") != std::string::npos) started.push_back(event);
    }
    ASSERT_THAT(started, ElementsAre(StartsWith("event_puzzle_started {\"started\":{\"puzzle_id\":"),
                                     "puzzle_started"));
    EXPECT_THAT(started[0], HasSubstr(R"("size":16,"rotate":"off")"));
    EXPECT_THAT(started[0], HasSubstr(R"("method":"free")"));

    player.Place(16);
    game.Seconds(1);
    std::vector<std::string> finished;
    for (const std::string& event : game.TakeEvents()) {
        if (event.find("puzzle_finished") != std::string::npos ||
            event.find("puzzle_completed") != std::string::npos)
            finished.push_back(event);
    }
    EXPECT_THAT(finished,
                ElementsAre("puzzle_finished", StartsWith("event_puzzle_completed {\"finished\":{")));
}

TEST_F(LevelLifecycleAnalyticsTest, TimesAreRoundedToTensAndAResumedRunContinues) {
    game.Start();
    game.WaitProjectInitialized();
    const ModelLevel level = game.Resolve<IServiceLevels>().GetModelsAll()[0];
    auto& bus = game.Resolve<IEventBus>();
    const OptionsSetupPuzzle options{.cuttingId = "c", .puzzleSize = {6, 6}, .modeRotation = true};

    for (const auto& [seconds, rounded] : {std::pair{25.f, 20}, {35.f, 40}, {14.9f, 10}, {4.f, 0}}) {
        bus.Raise(EventLevelCompleted{{level.id, options, {.timeSecLast = seconds}, level}, 36, true});
        EXPECT_THAT(game.TakeEvents("event_puzzle_completed"),
                    ElementsAre(HasSubstr(fmt::format(R"("complete_time":{},)", rounded))))
            << seconds;
    }
    for (const auto& [progress, name] : {std::pair{0.f, "started"}, {0.4f, "continue"}, {1.f, "started"}}) {
        bus.Raise(EventLevelStarted{{level.id, options, {.progress = progress}, level},
                                    {.placement = "dialog_stories", .placementParam = "s1"}});
        EXPECT_THAT(game.TakeEvents("event_puzzle_started"),
                    ElementsAre(testing::AllOf(HasSubstr(fmt::format(R"({{"{}":{{)", name)),
                                               HasSubstr(R"("screen_previous":{"dialog_stories":"s1"}})"),
                                               HasSubstr(R"("location_from":"dialog_stories")"))))
            << progress;
    }
}

}  // namespace
}  // namespace jigsaw
