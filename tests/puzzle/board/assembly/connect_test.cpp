#include "puzzle/board/assembly/connect.hpp"

#include "ecs/transformable/transformable.hpp"
#include "engine/entity/world.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/pieces/piece.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

class Neighbours : public RuntimeTest {
protected:
    EcsEntity Piece(Vector2 inPicture, Vector2 onBoard, float rotation = 0) {
        return world.CreateEntity(ComponentBindPositionPicture{inPicture}, ComponentPositionAssembly{onBoard},
                                  ComponentPuzzleRotation{rotation});
    }

    EcsWorld world;
};

TEST_F(Neighbours, AnErrorUpToTheToleranceOnBothAxesJoinsTurnedAlike) {
    // Pieces a and b lie side by side on one row, a to the right of b in the picture.
    const struct {
        const char* what;
        float pictureA, pictureB, boardA, boardB, rotationA;
        double tolerance;
        bool joins;
    } cases[] = {
        {"exactly the tolerance", 0.5f, 0.25f, 0.625f, 0.25f, 0, 0.125, true},
        {"just beyond it", 0.5f, 0.25f, 0.625f + 0x1p-20f, 0.25f, 0, 0.125, false},
        {"turned apart", 0.5f, 0.25f, 0.5f, 0.25f, 90, 1, false},
        // In single precision the error comes to the tolerance; it lies just beyond it.
        {"beyond it in double precision", 0.458f, 0.028f, 0.67000002f, 0.23f, 0, 0.01, false},
    };
    for (const auto& [what, pictureA, pictureB, boardA, boardB, rotationA, tolerance, joins] : cases) {
        const EcsEntity a = Piece({pictureA, 0.5f}, {boardA, 0.5f}, rotationA);
        const EcsEntity b = Piece({pictureB, 0.5f}, {boardB, 0.5f});
        EXPECT_EQ(ExtensionsPuzzleGroups::ArePuzzlesCurrentNeighbours(a, b, tolerance), joins) << what;
    }
}

TEST(JoinableNeighbours, OnlyAVisibleNeighbourOfAnotherGroupLyingOnTheBoardJoins) {
    // Piece p rests on the board; each neighbour sits at its right offset beside it.
    EcsWorld world;
    const auto piece = [&](int group, Vector2 inPicture) {
        return world.CreateEntity(ComponentPuzzleGroup{group}, ComponentBindPositionPicture{inPicture},
                                  ComponentPositionAssembly{inPicture}, ComponentPuzzleRotation{0},
                                  ComponentObjectActive{}, ComponentPuzzleOnAssembly{});
    };
    const EcsEntity p = piece(0, {0.25f, 0.25f});
    const EcsEntity resting = piece(1, {0.5f, 0.25f});
    const EcsEntity held = piece(2, {0, 0.25f});
    held.Remove<ComponentPuzzleOnAssembly>();
    const EcsEntity hidden = piece(3, {0.25f, 0.5f});
    hidden.Remove<ComponentObjectActive>();
    const EcsEntity sameGroup = piece(0, {0.25f, 0});
    p.Set(ComponentPuzzleNeighbours{{hidden, sameGroup, resting, held}});
    EXPECT_THAT(ExtensionsPuzzleGroups::GetNotConnectedNeighbourPuzzles(p, 0.01),
                testing::ElementsAre(resting));

    // Held in the hand, p itself joins nothing, though its neighbour rests at the right offset.
    p.Remove<ComponentPuzzleOnAssembly>();
    EXPECT_THAT(ExtensionsPuzzleGroups::GetNotConnectedNeighbourPuzzles(p, 0.01), testing::IsEmpty());
}

}  // namespace
}  // namespace jigsaw
