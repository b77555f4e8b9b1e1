// The three moments of a played puzzle, on a world of their own with stand-ins for the level registry and the
// level-events service.
#include "puzzle/state/level_events.hpp"

#include <fmt/format.h>

#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/progress.hpp"
#include "puzzle/state/service_puzzle_state.hpp"
#include "support/progress_world_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Answers with a level that carries just the id asked for, so an id in an event shows which level
// was looked up.
struct Levels final : IServiceLevels {
    void AddLevel(std::shared_ptr<IConfigLevel>) override {}
    ModelLevel GetModelLevel(std::string_view id) const override {
        ModelLevel level;
        level.id = std::string(id);
        return level;
    }
    std::span<const ModelLevel> GetModelsAll() const override { return {}; }
};

/// What the completion writes down before it is told.
struct Records final : IServiceLevelProgress, IServicePuzzleState {
    // Reads come back as defaults, so a progress other than 0 in an event must come from the state
    // in the world.
    StateLevelProgress GetStateProgress(std::string_view, const OptionsSetupPuzzle&) const override {
        return {};
    }
    std::vector<StateLevelProgress> GetAllStatesProgress(std::string_view) const override { return {}; }
    void SetStateProgress(std::string_view, const StateLevelProgress& state) override {
        written.push_back(fmt::format("progress {:.2f}", state.progress));
    }
    void RemoveAllStatesProgress(std::string_view) override {}
    void SetStateHidden(std::string_view, bool) override {}
    bool GetStateHidden(std::string_view) const override { return false; }

    StatePuzzle GetStatePuzzle(std::string_view, const OptionsSetupPuzzle&) const override { return {}; }
    void SetStatePuzzle(std::string_view, StatePuzzle) override {}
    void RemoveStatePuzzle(std::string_view levelId, const OptionsSetupPuzzle&) override {
        written.push_back("board of " + std::string(levelId) + " removed");
    }
    std::vector<std::string> GetContainedLevelsIds() const override { return {}; }
    void RemoveAllStatesPuzzle(std::string_view) override {}

    // Both services write to this one list, so it also shows the order between them: progress
    // first, then the board.
    std::vector<std::string> written;
};

// One flat record for the three kinds of event; step stays 0 and placement empty where the event
// has none.
struct Told {
    std::string what;
    std::string levelId;
    float progress = 0;
    int step = 0;
    std::string placement;
};

struct LevelEvents final : IServiceLevelEvents {
    void StartLevel(const ModelLevel& level, const OptionsSetupPuzzle&, const StateLevelProgress& state,
                    const PlacementStartPuzzle& placement) override {
        told.push_back({"start", level.id, state.progress, 0, placement.placement});
    }
    void CompletePartLevel(const ModelLevel& level, const OptionsSetupPuzzle&,
                           const StateLevelProgress& state, int progressStep) override {
        told.push_back({"step", level.id, state.progress, progressStep});
    }
    void CompleteLevel(const ModelLevel& level, const OptionsSetupPuzzle&,
                       const StateLevelProgress& state) override {
        told.push_back({"complete", level.id, state.progress});
        // Copied at the moment of the call: what is written later does not show here, so the test
        // can tell before from after.
        recordedBeforeCompletion = records.written;
    }
    explicit LevelEvents(const Records& records) : records(records) {}

    const Records& records;
    std::vector<Told> told;
    std::vector<std::string> recordedBeforeCompletion;
};

class LevelEventsWorld : public ProgressWorldTest {
protected:
    void Start(float saved, bool withLevel = true, bool withProgress = true) {
        StartWorld(
            [this](Container& container) {
                container.BindInstance(levels).As<IServiceLevels>();
                container.BindInstance(events).As<IServiceLevelEvents>();
                container.BindInstance(records).As<IServiceLevelProgress>();
                container.BindInstance(records).As<IServicePuzzleState>();
                InstallerSystemsLevelEvents::Install(container);
            },
            [&](EcsWorld& world) {
                ComponentConfigLevel config;
                config.levelId = "regular_7";
                if (withLevel)
                    level = world.CreateEntity(MarkerLevel{}, config, ComponentLevelStartPlace{{"feed"}});
                if (withProgress) world.CreateEntity(MarkerProgressState{At(saved)});
            });
    }

    // Picks the steps out of the events in the order they were told, so a repeated step shows up
    // twice.
    std::vector<int> Steps() const {
        std::vector<int> steps;
        for (const Told& told : events.told)
            if (told.what == "step") steps.push_back(told.step);
        return steps;
    }

    Levels levels;
    // Must be declared before events, which is built with a reference to it and reads it during a
    // completion.
    Records records;
    LevelEvents events{records};
    EcsEntity level;
};

TEST_F(LevelEventsWorld, TheStartIsToldOnceWithTheSavedProgressAndThePlacement) {
    Start(0.25f);
    // Several frames run, so an event sent on every update would show up as more than one record.
    Frames(3);
    ASSERT_EQ(events.told.size(), 1u);
    EXPECT_EQ(events.told[0].what, "start");
    EXPECT_EQ(events.told[0].levelId, "regular_7");
    EXPECT_EQ(events.told[0].progress, 0.25f);
    EXPECT_EQ(events.told[0].placement, "feed");
}

TEST_F(LevelEventsWorld, AChangeThatCrossesStepsTellsTheFirstAndMovesPastTheNewProgress) {
    Start(0);
    // Steps lie 5 percent apart: 0.04 is short of the first, 0.06 passes it and moves the next one
    // to 10.
    Move({{0, 0.04f}});
    Move({{0.04f, 0.06f}});
    EXPECT_THAT(Steps(), ElementsAre(5));
    // 10 and 15 are crossed; the next step is 20.
    Move({{0.06f, 0.17f}});
    Move({{0.17f, 0.19f}});
    Move({{0.19f, 0.1f}});
    EXPECT_THAT(Steps(), ElementsAre(5, 10)) << "a fall tells nothing";
    // Landing exactly on a step counts as reaching it, so 0.2 tells 20.
    Move({{0.1f, 0.2f}});
    EXPECT_THAT(Steps(), ElementsAre(5, 10, 20));
    EXPECT_EQ(events.told.back().progress, 0.2f) << "with the new state";
    // The step is read once a frame, so two changes over it tell it twice.
    Move({{0.2f, 0.26f}, {0.22f, 0.27f}});
    EXPECT_THAT(Steps(), ElementsAre(5, 10, 20, 25, 25));
    // The jump tells the waiting step 30 and moves on past 100, so the second change has nothing
    // left to tell.
    Move({{0.27f, 1.0f}});
    Move({{1.0f, 1.0f}});
    EXPECT_THAT(Steps(), ElementsAre(5, 10, 20, 25, 25, 30)) << "100 is never reached from 30";
}

// The first step lies strictly above the saved progress: 0.37 starts at 40, and 0.4, itself a
// step, starts at 45. The move to 1.0 tells that one step and goes past the rest; the second move
// shows that no other follows.
TEST_F(LevelEventsWorld, AResumedPuzzleStartsItsStepsFromTheSavedProgress) {
    for (const auto& [saved, first] :
         {std::pair{0.5f, 55}, {0.37f, 40}, {0.4f, 45}, {0.0f, 5}, {0.17f, 20}, {0.97f, 100}}) {
        // The list of events outlives each world, so the steps of the round before must go.
        events.told.clear();
        Start(saved);
        Move({{saved, 1.0f}});
        Move({{1.0f, 1.0f}});
        EXPECT_THAT(Steps(), ElementsAre(first)) << saved;
    }
}

TEST_F(LevelEventsWorld, ASavedProgressBelowNothingStillStartsAtTheFirstStep) {
    // A damaged save loads as it stands; the steps count from none of the puzzle, not from a negative share.
    Start(-0.5f);
    // Counted from -50 the first step would be -45, and this move would tell that instead of 5.
    Move({{-0.5f, 0.06f}});
    EXPECT_THAT(Steps(), ElementsAre(5));
}

TEST_F(LevelEventsWorld, ACompletionIsRecordedAndItsBoardDroppedBeforeItIsTold) {
    Start(0.9f);
    level.Set(SignalPuzzleComplete{});
    Frames(1);
    // The start was told when the world came up, so the completion is the second record.
    ASSERT_EQ(events.told.size(), 2u);
    EXPECT_EQ(events.told[1].what, "complete");
    // The completion leaves the progress as it stood, 0.9 and not 1, both in the event and in what
    // is written.
    EXPECT_EQ(events.told[1].progress, 0.9f);
    EXPECT_THAT(events.recordedBeforeCompletion, ElementsAre("progress 0.90", "board of regular_7 removed"));
}

TEST_F(LevelEventsWorld, MissingEntitiesAreLoggedAndNothingIsTold) {
    Start(0, false, true);
    EXPECT_THAT(log.TakeErrors(),
                testing::Contains(testing::HasSubstr("Couldn't update system, entityLevel doesn't exist")));
    // TakeErrors has emptied the log, so the next check needs this change to log the message
    // again.
    Move({{0, 0.06f}});
    EXPECT_THAT(log.TakeErrors(),
                testing::Contains(testing::HasSubstr("Couldn't update system, entityLevel doesn't exist")));
    EXPECT_THAT(events.told, IsEmpty());

    // Without the progress state the initialisation fails too, and the updates then lack the step
    // entity as well, so three different messages are expected.
    Start(0, true, false);
    const auto errors = log.TakeErrors();
    EXPECT_THAT(errors, testing::Contains(
                            testing::HasSubstr("Couldn't update system, entityProgressState doesn't exist")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(
                            "Couldn't initialize system, entityProgressState doesn't exist")));
    EXPECT_THAT(errors, testing::Contains(
                            testing::HasSubstr("Couldn't update system, entityStepSolved doesn't exist")));
}

}  // namespace
}  // namespace jigsaw
