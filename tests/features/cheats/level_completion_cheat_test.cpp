/*
 * Plays the level-completion cheats through the services of a started game and judges them by the
 * EventLevelCompleted events on the bus and by the progress records left behind. The fixture
 * switches the cheat panel on, starts the game and then subscribes, so `completed` gathers the
 * levels in the order in which the cheats finished them. Expected ids are read from the catalogue
 * and the level registry, not written out, so the tests hold for other content too, as long as it
 * has a 16-piece set-up and enough levels.
 */
#include <string>
#include <vector>

#include "events/bus/event_bus.hpp"
#include "features/catalogue/chunks/service_config_levels.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/cheats/screen_cheat.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

// The list of events is not cleared between calls within one test, so a count checked after a
// second call includes what the first one completed.
class LevelCompletionCheat : public GameTest {
protected:
    void SetUp() override {
        game.SetRemote("vq_cheat_panel", "{enabled: true}");
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(2);
        // The handler keeps `this`, so the subscription is stored beside the vector it fills and
        // does not outlive the fixture.
        listening = game.Resolve<IEventBus>().Register<EventLevelCompleted>(
            [this](const EventLevelCompleted& event) { completed.push_back(event); });
    }

    std::vector<std::string> CompletedIds() const {
        std::vector<std::string> ids;
        for (const EventLevelCompleted& event : completed) ids.push_back(event.levelId);
        return ids;
    }

    /// The 16-piece set-up without rotation, as the catalogue has it.
    OptionsSetupPuzzle Setup16() {
        for (const OptionsSetupPuzzle& setup :
             game.Resolve<IProviderOptionsSetupPuzzle>().GetAllOptionsVariants()) {
            if (setup.CountPieces() == 16 && !setup.modeRotation) return setup;
        }
        // ADD_FAILURE marks the test as failed but lets it run on; the ASSERT macros return
        // without a value and cannot stand in a function that gives one. The caller then works
        // with an empty set-up.
        ADD_FAILURE() << "no 16-piece set-up";
        return {};
    }

    /// The first chunk that the catalogue received; none fails the test.
    std::string FirstChunk() {
        const ReceivedChunks chunks = game.Resolve<IServiceConfigLevels>().GetReceivedChunks();
        if (chunks.empty()) {
            ADD_FAILURE() << "no chunk received";
            return {};
        }
        return chunks.front()->IdChunk;
    }

    // The chunk's own order is kept, since the tests compare it with the order of the events.
    std::vector<std::string> LevelsOf(const std::string& chunk) {
        const LevelsInChunk levels = game.Resolve<IServiceConfigLevels>().GetLevelsInChunk(chunk);
        return {levels.begin(), levels.end()};
    }

    std::vector<EventLevelCompleted> completed;
    // Declared after `completed` and so destroyed before it, because the handler writes into that
    // vector.
    Subscription listening;
};

TEST_F(LevelCompletionCheat, AChunkGivesItsNextUncompletedLevelsUpToTheCountAndNeverOneTwice) {
    const std::string chunk = FirstChunk();
    const std::vector<std::string> inChunk = LevelsOf(chunk);
    // With only two levels, asking for 2 and asking for 100000 would end at the same count, and
    // the rows below could not be told apart.
    ASSERT_GT(inChunk.size(), 3u);
    auto& cheats = game.Resolve<IServiceCheatLevels>();

    struct Row {
        OptionsCompleteLevelsInChunk options;
        // A running total over the rows so far, not what this row adds.
        size_t completedAfter;
    };
    // The rows build on one another, so their order matters. For a chunk of five levels the totals
    // run 0, 0, 0, 0, 2, 5, 5: a count past the end takes the three that are left, and the last
    // row finds nothing more to complete.
    const Row rows[] = {
        {{.keyChunk = "no_such_chunk", .countPieces = 16, .completeAllInChunk = true}, 0},
        {{.keyChunk = chunk, .countPieces = 15, .completeAllInChunk = true}, 0},  // no 15-piece grid
        {{.keyChunk = chunk, .countPieces = 16, .countLevelsInChunk = 0}, 0},
        {{.keyChunk = chunk, .countPieces = 16, .countLevelsInChunk = -2}, 0},
        {{.keyChunk = chunk, .countPieces = 16, .countLevelsInChunk = 2}, 2},
        {{.keyChunk = chunk, .countPieces = 16, .countLevelsInChunk = 100000}, inChunk.size()},
        {{.keyChunk = chunk, .countPieces = 16, .completeAllInChunk = true}, inChunk.size()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.options.keyChunk + " " + std::to_string(row.options.countPieces) + " " +
                     std::to_string(row.options.countLevelsInChunk));
        cheats.CompleteChunk(row.options);
        EXPECT_EQ(completed.size(), row.completedAfter);
    }
    // Equality with the whole chunk shows more than the counts do: no level was skipped, repeated
    // or taken out of turn.
    EXPECT_EQ(CompletedIds(), inChunk);
    for (const EventLevelCompleted& event : completed) {
        EXPECT_EQ(event.optionsSetupPuzzle, Setup16());
        EXPECT_TRUE(event.stateProgress.everCompleted);
    }
}

TEST_F(LevelCompletionCheat, OnlyTheCompletionFlagOfTheChosenSetupIsWritten) {
    const std::string chunk = FirstChunk();
    const std::vector<std::string> inChunk = LevelsOf(chunk);
    // One level carries the half-done run, the other the completion in a different set-up.
    ASSERT_GE(inChunk.size(), 2u);
    auto& progress = game.Resolve<IServiceLevelProgress>();
    const OptionsSetupPuzzle setup = Setup16();

    // A run half done in the chosen set-up keeps its progress and times.
    StateLevelProgress started = progress.GetStateProgress(inChunk[0], setup);
    started.progress = 0.5f;
    started.timeSec = 42;
    progress.SetStateProgress(inChunk[0], started);
    // A completion in another set-up does not make a level count as completed.
    OptionsSetupPuzzle other;
    for (const OptionsSetupPuzzle& variant :
         game.Resolve<IProviderOptionsSetupPuzzle>().GetAllOptionsVariants()) {
        // No break: the last set-up with another number of pieces is kept, and the check for an
        // empty one catches a catalogue that has none.
        if (variant.CountPieces() != 16) other = variant;
    }
    ASSERT_FALSE(other.IsEmpty());
    StateLevelProgress elsewhere = progress.GetStateProgress(inChunk[1], other);
    elsewhere.everCompleted = true;
    progress.SetStateProgress(inChunk[1], elsewhere);

    // If the completion elsewhere counted, the second level would be passed over and its id would
    // be missing from the events.
    game.Resolve<IServiceCheatLevels>().CompleteChunk(
        {.keyChunk = chunk, .countPieces = 16, .countLevelsInChunk = 2});
    EXPECT_EQ(CompletedIds(), std::vector<std::string>(inChunk.begin(), inChunk.begin() + 2));
    const StateLevelProgress after = progress.GetStateProgress(inChunk[0], setup);
    EXPECT_TRUE(after.everCompleted);
    EXPECT_FLOAT_EQ(after.progress, 0.5f);
    EXPECT_FLOAT_EQ(after.timeSec, 42);
    // Calling front() on an empty vector is undefined, so the test stops here when no event came.
    ASSERT_FALSE(completed.empty());
    EXPECT_FLOAT_EQ(completed.front().stateProgress.progress, 0.5f);  // the record as stored
}

TEST_F(LevelCompletionCheat, TheWholeCatalogueIsCompletedInTheRegistrysOrder) {
    std::vector<std::string> all;
    for (const ModelLevel& level : game.Resolve<IServiceLevels>().GetModelsAll()) all.push_back(level.id);
    ASSERT_FALSE(all.empty());
    auto& cheats = game.Resolve<IServiceCheatLevels>();
    cheats.CompleteAllLevels(7);  // no set-up has 7 pieces
    EXPECT_TRUE(completed.empty());
    cheats.CompleteAllLevels(16);
    EXPECT_EQ(CompletedIds(), all);
    // The second pass finds the catalogue completed already and adds no event, so the total stays
    // at one for each level.
    cheats.CompleteAllLevels(16);
    EXPECT_EQ(completed.size(), all.size());
}

}  // namespace
}  // namespace jigsaw
