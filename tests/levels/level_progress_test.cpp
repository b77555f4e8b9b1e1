#include "engine/reflect/serialize.hpp"
#include "levels/service_level_progress.hpp"
#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

class LevelProgress : public LevelsTest {
protected:
    LevelProgress() { Start(); }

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
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .progress = 0.4f, .timeSec = 90});
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(64), .countStartOver = 1});
    Start();

    EXPECT_EQ(
        Saved<ContainerStateLevelProgresses>("marigold"),
        R"({"s":[{"id":"classic_36","c":false,"p":0.4,"t":90.0,"tl":0.0,"cs":false,"cc":false,"mr":false,"cso":0,"co":0,"col":0},)"
        R"({"id":"classic_36","c":false,"p":0.0,"t":0.0,"tl":0.0,"cs":false,"cc":false,"mr":true,"cso":0,"co":0,"col":0}],"h":true})");
    EXPECT_EQ(Progress().GetStateProgress("marigold", Options(64, true)),
              (StateLevelProgress{.cuttingId = Cutting(64), .modeRotation = true}));
}

TEST_F(LevelProgress, HidingKeepsTheStatesAndRemovingTheStatesKeepsTheHiddenFlag) {
    const StateLevelProgress begun{.cuttingId = Cutting(36), .progress = 0.5f};
    Progress().SetStateProgress("marigold", begun);
    Progress().SetStateHidden("marigold", true);
    EXPECT_EQ(Progress().GetStateProgress("marigold", Options(36)), begun);
    EXPECT_EQ(Progress().GetStateProgress("marigold", Options(36, true)),
              (StateLevelProgress{.cuttingId = Cutting(36), .modeRotation = true}));

    Progress().RemoveAllStatesProgress("marigold");
    EXPECT_TRUE(Progress().GetAllStatesProgress("marigold").empty());
    EXPECT_TRUE(Progress().GetStateHidden("marigold"));
    EXPECT_FALSE(Progress().GetStateHidden("june"));
}

}  // namespace
}  // namespace jigsaw
