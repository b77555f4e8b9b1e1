/*
 * Checks how progress of a level is stored per set-up, and how set-ups, states and entries are
 * matched. Progress is written through the service and read back through it or as the raw JSON of
 * the storage, which pins the saved field names and their order. A set-up is told apart by its
 * cutting and its rotation, so a level can hold several states at once next to one hidden flag.
 */
#include "engine/reflect/serialize.hpp"
#include "levels/service_level_progress.hpp"
#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

class LevelProgress : public LevelsTest {
protected:
    LevelProgress() { Start(); }

    // Reads the stored state past the progress service, so a test sees what is really kept and not
    // a default made up on reading.
    template <class State>
    std::string Saved(std::string_view key) {
        return ToJson(game.Resolve<IStorage<State>>().Get(key));
    }
};

TEST_F(LevelProgress, ProgressKeepsOneStateForEachSetUpAndDropsEmptyOnes) {
    Progress().SetStateHidden("marigold", true);
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .progress = 0.2f});
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(64), .countOpened = 1});
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .modeRotation = true});
    // Matches the first write by cutting and rotation, so 0.4 replaces 0.2 in the first place and
    // the rotated state stays second.
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .progress = 0.4f, .timeSec = 90});
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(64), .countStartOver = 1});
    // Starts again before reading, so the result does not rest on the service that took the
    // writes.
    Start();

    // Two states are left of five writes. The 64 piece one had nothing but counters and is not
    // saved, while the rotated 36 piece one is kept with zero progress.
    EXPECT_EQ(
        Saved<ContainerStateLevelProgresses>("marigold"),
        R"({"s":[{"id":"classic_36","c":false,"p":0.4,"t":90.0,"tl":0.0,"cs":false,"cc":false,"mr":false,"cso":0,"co":0,"col":0},)"
        R"({"id":"classic_36","c":false,"p":0.0,"t":0.0,"tl":0.0,"cs":false,"cc":false,"mr":true,"cso":0,"co":0,"col":0}],"h":true})");
    // Asking for a set-up without a state gives a fresh one that carries the asked cutting and
    // rotation.
    EXPECT_EQ(Progress().GetStateProgress("marigold", Options(64, true)),
              (StateLevelProgress{.cuttingId = Cutting(64), .modeRotation = true}));
}

TEST_F(LevelProgress, HidingKeepsTheStatesAndRemovingTheStatesKeepsTheHiddenFlag) {
    const StateLevelProgress begun{.cuttingId = Cutting(36), .progress = 0.5f};
    Progress().SetStateProgress("marigold", begun);
    Progress().SetStateHidden("marigold", true);
    EXPECT_EQ(Progress().GetStateProgress("marigold", Options(36)), begun);
    // The state begun without rotation is not handed out for the rotated set-up.
    EXPECT_EQ(Progress().GetStateProgress("marigold", Options(36, true)),
              (StateLevelProgress{.cuttingId = Cutting(36), .modeRotation = true}));

    Progress().RemoveAllStatesProgress("marigold");
    EXPECT_TRUE(Progress().GetAllStatesProgress("marigold").empty());
    EXPECT_TRUE(Progress().GetStateHidden("marigold"));
    // A level that nothing was written for counts as not hidden.
    EXPECT_FALSE(Progress().GetStateHidden("june"));
}

TEST_F(LevelProgress, SetUpsAndStatesMatchByCuttingAndRotationAndEntriesByPieceCountButNeverByGrid) {
    // Has a piece count and no cutting id, so it can be matched by count and rotation alone.
    struct EntryPerSize {
        int countPieces = 0;
        bool modeRotation = false;

        int CountPieces() const { return countPieces; }
        bool ModeRotation() const { return modeRotation; }
    };
    const OptionsSetupPuzzle rotated{.cuttingId = "classic_36", .puzzleSize = {6, 6}, .modeRotation = true};
    // 4 by 9 makes 36 pieces just as 6 by 6 does, so the two differ in nothing but the grid.
    const OptionsSetupPuzzle otherGrid{.cuttingId = "classic_36", .puzzleSize = {4, 9}, .modeRotation = true};
    const StateLevelProgress state{.cuttingId = "classic_36", .modeRotation = true};
    using E = ExtensionsLevelConfiguration;

    EXPECT_TRUE(E::IsWithConfiguration(state, otherGrid));
    EXPECT_FALSE(E::IsWithConfiguration(state, "classic_36", false));
    // Cutting ids are compared with regard to case.
    EXPECT_FALSE(E::IsWithConfiguration(state, "Classic_36", true));
    EXPECT_TRUE(
        E::IsWithSameConfiguration(state, {.cuttingId = "classic_36", .progress = 1, .modeRotation = true}));
    // Rotation left out reads as false, which differs from the rotated state.
    EXPECT_FALSE(E::IsWithSameConfiguration(state, {.cuttingId = "classic_36"}));
    EXPECT_TRUE(E::IsWithConfiguration(otherGrid, "classic_36", true));
    EXPECT_TRUE(E::IsWithConfiguration(rotated, 36, true));
    EXPECT_FALSE(E::IsWithConfiguration(rotated, 36, false));
    EXPECT_TRUE(E::IsWithConfiguration(EntryPerSize{36, true}, otherGrid));
    EXPECT_FALSE(E::IsWithConfiguration(EntryPerSize{36, false}, rotated));
    EXPECT_FALSE(E::IsWithConfiguration(EntryPerSize{64, true}, 36, true));
}

}  // namespace
}  // namespace jigsaw
