#include "features/game/piece_glow.hpp"

#include "puzzle/board/assembly/position_assembly.hpp"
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

}  // namespace
}  // namespace jigsaw
