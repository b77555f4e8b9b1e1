#include "features/game_screen/piece_glow.hpp"

#include "puzzle/board/assembly/position_assembly.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

class PieceGlowTest : public PuzzleTest {
protected:
    bool Glows(int index) const { return player.Piece(index).Has<ComponentPuzzleGlowEffect>(); }
};

// A 16-piece puzzle glows once two pieces are left.
TEST_F(PieceGlowTest, TheLastLoosePiecesGlowAtRestAndNotWhileHeld) {
    Open({.pieces = 16});
    player.Place(13);
    const int first = TrayOrder().at(0);
    Bring(first, {0.2f, 0.2f});
    EXPECT_FALSE(Glows(first));

    // Placing another leaves two: the glow comes on for the loose piece at rest.
    player.Place(1);
    game.Frames(2);
    EXPECT_TRUE(Glows(first));
    const int last = TrayOrder().at(0);
    Bring(last, {0.8f, 0.8f});
    game.Frames(2);
    EXPECT_TRUE(Glows(last));
    EXPECT_TRUE(player.Piece(last).Get<ComponentPuzzleGlowEffect>().viewEffect->Object().ActiveInHierarchy());

    player.PickUp(last);
    game.Frames(2);
    EXPECT_FALSE(Glows(last));
    player.Drop({0.7f, 0.3f});
    game.Frames(2);
    EXPECT_TRUE(Glows(last));

    player.Place(2);
    EXPECT_TRUE(player.IsComplete());
}

struct GlowTuning {
    const char* remote;
    bool glowsWithThreeLeft;
    bool glowsWithTwoLeft;
};

class PieceGlowTuning : public PieceGlowTest, public testing::WithParamInterface<GlowTuning> {};

// The glow comes on once the pieces left are no more than the threshold of the puzzle's size, and never
// when it is switched off or the size has no threshold. The first entry of the size counts, as it is sent: a
// threshold below nothing is never reached.
TEST_P(PieceGlowTuning, TheGlowFollowsTheThresholdOfThePuzzlesSize) {
    if (*GetParam().remote) game.SetRemote(KeyRemoteConfig::VqScreenGamePiecesGlow, GetParam().remote);
    Open({.pieces = 16});
    player.Place(13);
    const int first = TrayOrder().at(0);
    Bring(first, {0.2f, 0.2f});
    game.Frames(2);
    EXPECT_EQ(Glows(first), GetParam().glowsWithThreeLeft);
    player.Place(1);
    game.Frames(2);
    EXPECT_EQ(Glows(first), GetParam().glowsWithTwoLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Remote, PieceGlowTuning,
    testing::Values(GlowTuning{"", false, true},
                    GlowTuning{"{pieces_glow: [{size: 16, pieces_glow: 3}]}", true, true},
                    GlowTuning{"{pieces_glow_enable: false}", false, false},
                    GlowTuning{"{pieces_glow: [{size: 36, pieces_glow: 3}]}", false, false},
                    GlowTuning{"{pieces_glow: [{size: 16, pieces_glow: -1}, {size: 16, pieces_glow: 3}]}",
                               false, false}));

}  // namespace
}  // namespace jigsaw
