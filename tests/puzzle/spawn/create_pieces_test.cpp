/*
 * Creates pieces from cells and a grid and checks the components they come with, then checks the
 * rule that decides whether a piece lies in its place. That rule takes the rotation of the piece
 * into account as well as its position.
 */
#include "puzzle/spawn/create_pieces.hpp"

#include "engine/entity/world.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

TEST(PieceEntities, EachCellBecomesAPieceLinkedToItsNeighboursInTheGridsOrder) {
    EcsWorld world;
    std::vector<ModelPuzzleCellRaw> cells(4);
    cells[3].positionRelative = {0.75f, 0.75f};
    cells[3].sizeCellRelative = {0.5f, 0.5f};
    const auto pieces = CreatePuzzles(world, cells, StrategyAdjacentIndexesGrid({.sizeGrid{2, 2}}));
    ASSERT_EQ(pieces.size(), 4u);
    for (int index = 0; index < 4; ++index) {
        const EcsEntity piece = pieces[index];
        EXPECT_EQ(piece.Get<ComponentPuzzleIndex>().index, index);
        EXPECT_EQ(piece.Get<ComponentPuzzleGroup>().group, index);
        EXPECT_TRUE(piece.Has<ComponentPuzzleBorder>() && piece.Has<ComponentPuzzleInBorderGroup>());
        EXPECT_EQ(piece.Get<ComponentPuzzleNeighbours>().Neighbours.size(), 2u);
    }
    // The order of the list matters here, not just its content: the neighbour two indices on comes
    // before the next one.
    EXPECT_THAT(pieces[0].Get<ComponentPuzzleNeighbours>().Neighbours, ElementsAre(pieces[2], pieces[1]));
    EXPECT_EQ(pieces[3].Get<ComponentBindPositionPicture>().PositionPicture, (Vector2{0.75f, 0.75f}));
    EXPECT_EQ(pieces[3].Get<ComponentPuzzleSizeAssembly>().SizeCellRelative, (Vector2{0.5f, 0.5f}));

    const auto inner = CreatePuzzles(world, std::vector<ModelPuzzleCellRaw>(9),
                                     StrategyAdjacentIndexesGrid({.sizeGrid{3, 3}}));
    // Of the 9 pieces only the middle one, index 4, has a neighbour on all four sides.
    for (int index = 0; index < 9; ++index) EXPECT_EQ(inner[index].Has<ComponentPuzzleBorder>(), index != 4);
}

TEST(PieceEntities, APieceIsInItsPlaceOnlyUprightAndStrictlyWithinTheTolerance) {
    EcsWorld world;
    const EcsEntity piece = world.CreateEntity(ComponentBindPositionPicture{{0.75f, 0.5f}},
                                               ComponentPositionAssembly{{0.75f, 0.5f}});
    EXPECT_TRUE(ExtensionsCore::IsAbsoluteBindPosition(piece, 0.01));
    // 0.25 is exact in binary, so the distance equals the tolerance, and that is already too far.
    EXPECT_FALSE(ExtensionsCore::PositionsEquals({0.5f, 0.5f}, {0.75f, 0.5f}, 0.25));
    EXPECT_TRUE(ExtensionsCore::PositionsEquals({0.5f, 0.5f}, {0.75f, 0.5f}, 0.2501));

    // The place turns with the piece about the centre (0.5, 0.5): the offset (0.25, 0) becomes (0,
    // 0.25) at 90 degrees and (-0.25, 0) at 180.
    piece.Set(ComponentPuzzleRotation{90});
    EXPECT_THAT(ExtensionsCore::GetActualBindPosition(piece), IsAt(0.5f, 0.75f));
    piece.Set(ComponentPuzzleRotation{180});
    EXPECT_THAT(ExtensionsCore::GetActualBindPosition(piece), IsAt(0.25f, 0.5f));
    // A full turn is not reduced to 0, so the piece counts as turned although its position is
    // right.
    piece.Set(ComponentPuzzleRotation{360});
    EXPECT_FALSE(ExtensionsCore::IsAbsoluteBindPosition(piece, 0.01));
}

}  // namespace
}  // namespace jigsaw
