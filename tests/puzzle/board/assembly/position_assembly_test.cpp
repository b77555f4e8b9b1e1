/*
 * Checks how requests to place a piece in board coordinates become moves in world coordinates. The
 * fixture runs the update-position systems in a world with one board and one piece at the board's
 * middle. A test publishes a request, runs a frame, and then looks either at the world moves that
 * came out or at the pending move stored on the piece.
 */
#include "puzzle/board/assembly/position_assembly.hpp"

#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "events/bus/event_bus.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/pieces/piece.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

/// The requests that move pieces, on a board of 800 x 600 whose pivot lies at (100, 50).
class BoardPositions : public RuntimeTest {
protected:
    // The event bus is bound in the parent container and reaches the world's container through it.
    // The board entity keeps a pointer to the transform of `rect`, so that object must outlive the
    // entity's use.
    BoardPositions() {
        rect.Transform().SetSize({800, 600});
        rect.Transform().SetWorldPosition({100, 50});
        scene.BindInstance(bus).As<IEventBus>();
        BindRunnerWorld(container);
        InstallerSystemsAssemblyUpdatePosition::Install(container);
        container.Start();
        runner = &container.Resolve<IRunnerWorld>();
        runner->CreateWorld();
        runner->SetActive(true);
        board = World().CreateEntity(MarkerAssembly{}, ComponentRectNode{&rect.Transform()});
        piece = World().CreateEntity(MarkerPuzzle{}, ComponentPositionAssembly{{0.5f, 0.5f}});
    }

    EcsWorld& World() const { return *runner->World(); }

    /// The world moves that the frame asked for.
    std::vector<RequestAnimatePositionWorld> Moves() {
        // The frame runs inside this call, so requests must be published before it, and state read
        // after it is the state at the end of that frame.
        Frames();
        std::vector<RequestAnimatePositionWorld> moves;
        for (auto& move : World().Consume<RequestAnimatePositionWorld>()) moves.push_back(std::move(move));
        return moves;
    }

    SceneObject& rect = SceneObject::Create("board");
    EventBus bus;
    Container scene;
    Container container{&scene};
    IRunnerWorld* runner = nullptr;
    EcsEntity board;
    EcsEntity piece;
};

// The pivot is the picture's middle, (0.5, 0.5). The corner (0, 0) lies half a board away: 100 -
// 0.5 * 800 = -300 and 50 - 0.5 * 600 = -250.
TEST_F(BoardPositions, PicturePlacesMapToTheBoardAroundItsPivotAndBack) {
    EXPECT_EQ(ExtensionsAssembly::PositionWorldFromRelative(board, {0.5f, 0.5f}), (Vector2{100, 50}));
    EXPECT_EQ(ExtensionsAssembly::PositionWorldFromRelative(board, {0, 0}), (Vector2{-300, -250}));
    EXPECT_EQ(ExtensionsAssembly::PositionRelativeFromWorld(board, {500, 350}), (Vector2{1, 1}));
}

TEST_F(BoardPositions, AMoveScaledByDistanceTakesAtLeastItsFloorAndAnArcTurnsAboutItsPivot) {
    const struct {
        Vector2 to;
        float duration;
    } cases[] = {{{1, 0.5f}, 0.08f}, {{0.5f, 2.5f}, 0.2f}};
    // Distance is measured in board units, at 0.1 for each 1. The first move covers 0.5, which
    // would give 0.05 and is raised to 0.08; the second covers 2 and gets 0.2. Both are measured
    // from (0.5, 0.5), as the first request has not changed the piece's place.
    for (const auto& [to, duration] : cases) {
        World().Publish(
            RequestAnimatePositionAssembly{.entity = piece, .positionAssemblyTo = to, .duration = 0.1f}
                .SetDistanceForDuration(1));
        const std::vector<RequestAnimatePositionWorld> moves = Moves();
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_FLOAT_EQ(moves[0].Duration, duration);
        EXPECT_FALSE(moves[0].ProviderPosition) << "a straight move";
    }

    // Without a distance to scale by, the duration stays as asked. The position provider is what
    // tells an arc from a straight move.
    World().Publish(
        RequestAnimatePositionAssembly{.entity = piece, .positionAssemblyTo = {1, 1}, .duration = 0.1f}
            .SetCirclePath({0.5f, 0.5f}));
    const std::vector<RequestAnimatePositionWorld> moves = Moves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].Duration, 0.1f);
    EXPECT_TRUE(moves[0].ProviderPosition);
}

// The timed request is published first and is still the one pending after the frame, so the order
// of publishing does not decide between the two.
TEST_F(BoardPositions, OfAnImmediateAndATimedRequestInOneFrameTheTimedOneIsPending) {
    World().Publish(
        RequestAnimatePositionAssembly{.entity = piece, .positionAssemblyTo = {1, 1}, .duration = 0.1f});
    World().Publish(RequestUpdatePositionAssembly{piece, {0, 0}});
    Frames();
    const auto& pending = piece.Get<ComponentPositionAssemblyAnimation>();
    EXPECT_EQ(pending.PositionAssemblyTo, (Vector2{1, 1}));
    EXPECT_FALSE(pending.Immediately);
}

TEST_F(BoardPositions, AnImmediateMoveEndsTheMoveThatRuns) {
    // Left running, the move would carry the piece off the place just written, towards its old target.
    piece.Set(ComponentAnimationPosition{.positionWorldTo = {900, 900}, .duration = 1});
    World().Publish(RequestUpdatePositionAssembly{piece, {0, 0}});
    // The place written at once shows only as a pending entry marked immediate: no world move is
    // requested, and the running animation is taken off the piece.
    const std::vector<RequestAnimatePositionWorld> moves = Moves();
    EXPECT_TRUE(moves.empty());
    EXPECT_FALSE(piece.Has<ComponentAnimationPosition>());
    EXPECT_TRUE(piece.Get<ComponentPositionAssemblyAnimation>().Immediately);
}

}  // namespace
}  // namespace jigsaw
