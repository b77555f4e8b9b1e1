/*
 * Opens a 64-piece puzzle under different game settings and checks the components left on its
 * level entity. The fixture's Open writes the settings before the puzzle starts, then reads the
 * atlas's own tolerance as the reference value. On the grid that tolerance applies throughout; in
 * free movement the connect and block distances come from the configured shares of a cell.
 */
#include "puzzle/play/level.hpp"

#include "engine/resources/resource_holder.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

class LevelEntity : public PuzzleTest {
protected:
    /// The level entity of a puzzle of 64 pieces, whose cells are an eighth of the picture wide.
    EcsEntity Open(std::string_view settings) {
        // The settings have to be written before the puzzle opens, because the level entity is
        // built from them.
        game.SetRemote(KeyRemoteConfig::VqScreenGameSettings, settings);
        PuzzleTest::Open({.pieces = 64});
        const int holder = 0;
        atlasTolerance =
            game.Resolve<IProviderAtlasPuzzle>().LoadAtlasPuzzle("classic_64", &holder)->TolerancePositions();
        return FindLevel(player.World());
    }

    double atlasTolerance = 0;
};

TEST_F(LevelEntity, OnTheGridEveryToleranceIsTheAtlassOwn) {
    const EcsEntity level = Open(
        "{active_align_on_grid: true, free_movement_connect_percent: 0.3, free_movement_block_percent: 0.1}");
    const auto& tolerances = level.Get<ComponentLevelTolerancePositions>();
    // Guards against a tolerance of zero, with which the equalities below could hold for unset
    // values.
    ASSERT_GT(atlasTolerance, 0);
    EXPECT_EQ(tolerances.tolerancePositionConnect, atlasTolerance);
    EXPECT_EQ(tolerances.tolerancePositionMove, atlasTolerance);
    EXPECT_EQ(tolerances.tolerancePositionBlock, atlasTolerance);
}

TEST_F(LevelEntity, MovingFreelyThePullsAreSharesOfACellsWidthAndOnlyInitialisersSeeTheAtlas) {
    const EcsEntity level = Open(
        "{active_align_on_grid: false, free_movement_connect_percent: 0.3, free_movement_block_percent: "
        "0.1}");
    const auto& tolerances = level.Get<ComponentLevelTolerancePositions>();
    // A cell is 1 / 8 = 0.125 wide, so the share 0.3 gives 0.0375 and 0.1 gives 0.0125. The
    // product is made in float and then widened, which the exact comparison needs.
    EXPECT_EQ(tolerances.tolerancePositionConnect, static_cast<double>(0.3f * 0.125f));
    EXPECT_EQ(tolerances.tolerancePositionMove, atlasTolerance);
    EXPECT_EQ(tolerances.tolerancePositionBlock, static_cast<double>(0.1f * 0.125f));

    EXPECT_EQ(level.Get<ComponentLevelCountPuzzles>().CountPuzzles, 64);
    EXPECT_TRUE(level.Get<ComponentLevelStrategyAdjacentIndexes>().StrategyAdjacentIndexes);
    // The atlas and the raw cells serve the initialisers and must be off the entity once the level
    // is open.
    EXPECT_FALSE(level.Has<ComponentLevelAtlas>());
    EXPECT_FALSE(level.Has<ComponentLevelCellsRaw>());
}

}  // namespace
}  // namespace jigsaw
