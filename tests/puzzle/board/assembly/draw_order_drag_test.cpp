// The draw order of groups and the drag of a whole group, on a world of their own.
#include "app/values/provider_value.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "events/bus/event_bus.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/group_drag.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/sort_order.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Builds a world with only the group-drag and draw-order systems installed and fills it with
// numbered pieces in groups. The tests set signals on pieces or raise events, run frames, then
// read the requests those systems published. The group container is shared between the fixture and
// an entity in the world, so a change made through `groups` is what the systems see in the next
// frame.
class GroupsWorld : public RuntimeTest {
protected:
    // Group ids follow the positions in `sizes`, and piece indices run on across groups: {3, 2, 1}
    // gives pieces 0 to 2 to group 0, 3 and 4 to group 1, and 5 to group 2. Config values a test
    // needs from the start must be set before this call.
    void Start(std::vector<int> sizes, bool withContainer = true) {
        BindRunnerWorld(container);
        container.BindInstance(bus).As<IEventBus>();
        InstallerSystemsDragGroup::Install(container);
        InstallerSystemsGroupSortOrder::Install(container);
        container.Start();
        runner = &container.Resolve<IRunnerWorld>();
        world = &runner->CreateWorld();
        if (withContainer)
            world->CreateEntity(MarkerContainerPuzzlesGroups{}, ComponentContainerPuzzlesGroups{groups});
        int index = 0;
        for (int id = 0; id < std::ssize(sizes); ++id) {
            for (int i = 0; i < sizes[id]; ++i) {
                // The pieces differ in their picture place, 0.1 apart along x, but share one board
                // place, so a group's shape can only come from the picture.
                EcsEntity piece =
                    world->CreateEntity(MarkerPuzzle{}, ComponentPuzzleIndex{index}, ComponentPuzzleGroup{id},
                                        ComponentBindPositionPicture{{0.1f * index, 0.5f}},
                                        ComponentPositionAssembly{{0.5f, 0.5f}});
                groups->AddPuzzle(id, piece);
                pieces.push_back(piece);
                ++index;
            }
        }
        runner->SetActive(true);
        // The first active frame may already ask for an order; reading it here drops those
        // requests, so that a test sees just what its own signals cause.
        Frames();
        Siblings();
    }

    template <class T>
    std::vector<T> Taken() {
        std::vector<T> taken;
        for (auto& request : world->Consume<T>()) taken.push_back(request);
        return taken;
    }

    /// Piece index and sibling place, of the requests of the last frame.
    std::vector<std::pair<int, int>> Siblings() {
        std::vector<std::pair<int, int>> order;
        for (auto& request : world->Consume<RequestUpdateSiblingIndex>())
            order.emplace_back(request.Entity.Get<ComponentPuzzleIndex>().index, request.Value);
        return order;
    }

    // The provider reads this field anew at each call through the lambda. Members are destroyed in
    // reverse order, so the container goes before the bus, the groups and the config it was built
    // on.
    ConfigScreenGame config;
    ProviderValueExpr<ConfigScreenGame> provider{[this] { return config; }};
    std::shared_ptr<ContainerPuzzlesGroups> groups = std::make_shared<ContainerPuzzlesGroups>(provider);
    EventBus bus;
    Container container;
    IRunnerWorld* runner = nullptr;
    EcsWorld* world = nullptr;
    std::vector<EcsEntity> pieces;
};

// A sibling place is the number of pieces beneath the group, and the pieces of a group share it.
// With sizes 3, 2 and 1 and group 0 blocked at the bottom, the places are 0, then 3 for the group
// of two, then 3 + 2 = 5 for the single piece.
TEST_F(GroupsWorld, CountOrderStacksBlockedThenLargerBeneathAndAPickedGroupGoesOnTop) {
    config.groupsSortByCountPuzzles = true;
    Start({3, 2, 1});
    groups->GetGroupOrEmpty(0)->SetBlocked(true);
    pieces[0].Set(SignalPuzzleAlignedOnAssembly{});
    Frames();
    const std::vector<std::pair<int, int>> sorted{{0, 0}, {1, 0}, {2, 0}, {3, 3}, {4, 3}, {5, 5}};
    EXPECT_EQ(Siblings(), sorted);
    pieces[0].Remove<SignalPuzzleAlignedOnAssembly>();

    // The group of two is drawn on top while it is held, and goes back by its size once it has aligned, in
    // one frame or in two.
    const std::vector<std::pair<int, int>> held{{0, 0}, {1, 0}, {2, 0}, {5, 3}, {3, 4}, {4, 4}};
    // Lifting group 1 puts the single piece 5 directly above the blocked three, at place 3, and
    // the held pair above it at 3 + 1 = 4.
    pieces[3].Set(SignalPointerDragStart{});
    Frames();
    EXPECT_EQ(Siblings(), held);
    pieces[3].Remove<SignalPointerDragStart>();
    pieces[3].Set(SignalPuzzleAlignedOnAssembly{});
    Frames();
    EXPECT_EQ(Siblings(), sorted);

    // The aligned signal set above is still on the piece, so this frame has both the start of a
    // drag and an alignment. The held order is requested first and the sorted one after it, which
    // leaves the sorted places as the last word.
    pieces[3].Set(SignalPointerDragStart{});
    Frames();
    std::vector<std::pair<int, int>> both = held;
    both.insert(both.end(), sorted.begin(), sorted.end());
    EXPECT_EQ(Siblings(), both);
}

// Two drags start in one frame and each publishes a whole order. Lifting group 0 turns 0, 1, 2
// into 1, 2, 0; lifting group 1 from there gives 2, 0, 1, so the later drag ends on top.
TEST_F(GroupsWorld, EachDragThatStartsPutsItsGroupOnTopInTurn) {
    Start({1, 1, 1});
    pieces[0].Set(SignalPointerDragStart{});
    pieces[1].Set(SignalPointerDragStart{});
    Frames();
    EXPECT_THAT(Siblings(),
                ElementsAre(Pair(1, 0), Pair(2, 1), Pair(0, 2), Pair(2, 0), Pair(0, 1), Pair(1, 2)));
}

TEST_F(GroupsWorld, AMergeRenewsTheOrderOneFrameLaterAndATurnFromInputGoesOnTop) {
    Start({1, 1, 1});
    world->Raise(EventGroupsMerged{0, false});
    Frames();
    EXPECT_TRUE(Siblings().empty()) << "not in the frame of the merge";
    Frames();
    EXPECT_THAT(Siblings(), ElementsAre(Pair(0, 0), Pair(1, 1), Pair(2, 2)));
    Frames();
    EXPECT_TRUE(Siblings().empty());

    // Only the event whose flag is true lifts its group: 0, 1, 2 becomes 1, 2, 0. Group 1,
    // completed with false, keeps its place under group 2. Two frames are run because the order is
    // again read after the second.
    world->Raise(EventPuzzleGroupRotationCompleted{groups->GetGroupOrEmpty(0), true, pieces[0]});
    world->Raise(EventPuzzleGroupRotationCompleted{groups->GetGroupOrEmpty(1), false, pieces[1]});
    Frames(2);
    EXPECT_THAT(Siblings(), ElementsAre(Pair(1, 0), Pair(2, 1), Pair(0, 2)));
}

// The pieces lie (0.1, 0) apart in the picture. Turned by 90 degrees that offset becomes (0, 0.1),
// so with the dragged piece at (0.3, 0.3) the other belongs at (0.3, 0.4).
TEST_F(GroupsWorld, AGroupFollowsTheFingerInItsTurnedShapeAtOnceThenByTimedMoves) {
    Start({2});
    groups->GetGroupOrEmpty(0)->SetRotationEuler(90);
    pieces[0].Set(SignalDragPuzzleAssembly{{0.3f, 0.3f}});
    pieces[0].Set(SignalPointerDragStart{});
    Frames();
    auto placed = Taken<RequestUpdatePositionAssembly>();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].PositionAssemblyTo, (Vector2{0.3f, 0.3f}));
    EXPECT_NEAR(placed[1].PositionAssemblyTo.x, 0.3f, 1e-6);
    EXPECT_NEAR(placed[1].PositionAssemblyTo.y, 0.4f, 1e-6);
    EXPECT_TRUE(Taken<RequestAnimatePositionAssembly>().empty());
    Siblings();

    // With the start signal gone and the drag signal still set, the same target is reached by
    // timed moves instead of immediate ones. Their duration is 0.1 for each unit of distance 1,
    // not a fixed time.
    pieces[0].Remove<SignalPointerDragStart>();
    Frames();
    auto moves = Taken<RequestAnimatePositionAssembly>();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FLOAT_EQ(moves[1].duration, 0.1f);
    EXPECT_TRUE(moves[1].useDurationForDistance);
    EXPECT_FLOAT_EQ(moves[1].distanceForDuration, 1.0f);
    EXPECT_TRUE(Taken<RequestUpdatePositionAssembly>().empty());
}

TEST_F(GroupsWorld, WithoutTheContainerEachSystemLogsAndSkips) {
    Start({1}, false);
    pieces[0].Set(SignalDragPuzzleAssembly{{0.3f, 0.3f}});
    Frames();
    EXPECT_THAT(
        log.TakeErrors(),
        testing::Contains(testing::HasSubstr("Couldn't update system, entityContainerGroups doesn't exist")));
    EXPECT_TRUE(Taken<RequestAnimatePositionAssembly>().empty());
}

}  // namespace
}  // namespace jigsaw
