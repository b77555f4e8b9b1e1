#include "features/content/next_level.hpp"

#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

class NextLevel : public LevelsTest {
protected:
    std::string NextAfter(std::string_view finished) {
        return game.Resolve<IServiceContentNextLevel>().GetNextLevelId(Level(finished)).value_or("");
    }
};

// After a daily puzzle comes today's, or else the nearest earlier one that is neither finished nor begun.
TEST_F(NextLevel, AfterADailyComesTheNearestUnbegunDayFromToday) {
    SetNow(DateTime(2024, 7, 3, 12));
    Start();
    EXPECT_EQ(NextAfter("2024_07_01"), "2024_07_03");
    EXPECT_EQ(NextAfter("2024_07_03"), "2024_07_03");

    Progress().SetStateProgress("2024_07_03", {.cuttingId = Cutting(36), .everCompleted = true});
    EXPECT_EQ(NextAfter("2024_07_03"), "2024_07_02");

    Progress().SetStateProgress("2024_07_02", {.cuttingId = Cutting(36), .progress = 0.5F, .timeSec = 60});
    EXPECT_EQ(NextAfter("2024_07_03"), "2024_07_01");

    // Opened and left without a piece placed counts as unbegun here.
    Progress().SetStateProgress("2024_07_01", {.cuttingId = Cutting(36), .progress = 0.0F});
    EXPECT_EQ(NextAfter("2024_07_03"), "2024_07_01");
}

}  // namespace
}  // namespace jigsaw
