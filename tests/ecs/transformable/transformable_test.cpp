/*
 * Drives the systems for views of scene objects one frame at a time and compares what the entity
 * stores with what the object shows. A test publishes requests into the world, calls Step, and
 * then reads the components of the entity and the transform of its view. The fixture shares one
 * world and one entity, card, whose view sits under root beside a tray scaled by 2. The expected
 * values of the animation tests follow from the fixed length of a step.
 */
#include "ecs/transformable/transformable.hpp"

#include "ecs/transformable/animation.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class Transformable : public SceneTest {
protected:
    Transformable() {
        InstallerSystemsCreationTransformable::Install(container);
        InstallerSystemsTransformable::Install(container);
        container.BindInstance(world);
        ContainerSystemsGroup(container).SetupSystems(world.Systems());
    }

    // One frame of 0.25, so an animation of duration 0.5 is halfway after one step.
    void Step() { world.Update(0.25f); }

    Container container;
    EcsWorld world;
    // Members are built in this order and before the constructor's body: rect needs root, and card
    // needs both world and rect.
    SceneObject& root =
        Spawn("{size: 1000, children: [{name: card, size: 10}, {name: tray, size: 100, scale: 2}]}");
    RectTransform& rect = root.Find("card")->Transform();
    EcsEntity card = ExtensionsTransformable::CreateEntityTransformable(world, rect);
};

TEST_F(Transformable, ShowingSignalsOnceAndOnlyOnAChange) {
    rect.Object().SetActive(false);
    const EcsEntity entity = world.CreateEntity();
    // The object starts switched off, so the request has to switch it on, and the signal is marked
    // as initial.
    world.Publish(RequestCreateTransformable(entity, rect));
    Step();
    EXPECT_TRUE(rect.Object().ActiveSelf());
    EXPECT_TRUE(entity.Get<SignalChangeObjectActive>().initial);

    // The view is active already, so nothing changes, and the signal of the first frame has to be
    // gone as well.
    world.Publish(RequestUpdateViewActive{entity, true});
    Step();
    EXPECT_FALSE(entity.Has<SignalChangeObjectActive>());

    world.Publish(RequestUpdateViewActive{entity, false});
    Step();
    EXPECT_FALSE(entity.Has<ComponentObjectActive>());
    EXPECT_FALSE(entity.Get<SignalChangeObjectActive>().initial);
}

TEST_F(Transformable, ANewParentLeavesTheViewInPlaceAndEachRebuildOfAllTakesItsOwnFrame) {
    RectTransform& tray = root.Find("tray")->Transform();
    // Takes the first place under the tray, so that card arrives behind it with sibling index 1.
    SceneObject::Create("first", &tray.Object());
    world.Publish(RequestUpdatePositionWorld{card, {30, 40}});
    Step();
    world.Publish(RequestUpdateParent{card, &tray});
    Step();
    EXPECT_THAT(rect.WorldPosition(), IsAt(30, 40));

    world.Publish<RequestRebuildAllTransformables>();
    world.Publish<RequestRebuildAllTransformables>();
    // Two requests serve two frames. The view moves with its tray, to 30 + 1 = 31 and 30 + 2 = 32.
    // The third frame has no request left, so the entity still knows 32 although the view has
    // moved on.
    for (const auto& [trayX, knownX] : {std::pair{1.f, 31}, {2.f, 32}, {3.f, 32}}) {
        tray.SetWorldPosition({trayX, 0});
        Step();
        EXPECT_THAT(card.Get<ComponentPositionWorld>().positionWorld, IsAt(knownX, 40));
    }
    EXPECT_EQ(card.Get<ComponentSiblingIndex>().siblingIndex, 1);
}

TEST_F(Transformable, AMoveReachesTheViewInItsOwnFrameAndARepeatedRequestDoesNotRestartIt) {
    const RequestAnimatePositionWorld move{card, {100, 0}, 1};
    std::vector<float> xs;
    // The second pass repeats the request while the move is under way. It goes on from 25 instead
    // of starting over, and arrives in the third step.
    for (const bool request : {true, true, false}) {
        if (request) world.Publish(move);
        Step();
        xs.push_back(rect.WorldPosition().x);
    }
    EXPECT_THAT(xs, ElementsAre(25, 75, 100));
    EXPECT_FALSE(card.Has<ComponentAnimationPosition>());
    EXPECT_TRUE(card.Has<SignalChangedPositionWorld>());
}

TEST_F(Transformable, AnArcBendsTheWayButNotTheEnd) {
    const auto arc = std::make_shared<ProviderPositionAnimationCircle>();
    // Halfway, the view is on the circle of radius 10 about (10, 0), an eighth of a turn from its
    // start at (0, 0): x = 10 - 7.071 and y = 7.071. The straight way would pass (5, 15). The
    // target is not on that circle and is still met exactly.
    arc->OnSpawn({10, 0});
    world.Publish(RequestAnimatePositionWorld{card, {10, 30}, 0.5f, arc});
    Step();
    EXPECT_THAT(rect.WorldPosition(), IsAt(2.929, 7.071));
    Step();
    EXPECT_THAT(rect.WorldPosition(), IsAt(10, 30));
}

TEST_F(Transformable, AnAnimationThatComesWithinTheToleranceEndsWhereItsStepLands) {
    // A quarter of the way is 0.000002, which leaves 0.000006. That is close enough to end the
    // animation in its first step, and the value stays where it is instead of jumping to the
    // target.
    world.Publish(RequestAnimatePositionWorld{card, {0.000008f, 0}, 1});
    world.Publish(RequestAnimateRotation{card, {0, 0, 0.000008f}, 1});
    world.Publish(RequestAnimateScale{card, 1.000008f, 1});
    Step();
    EXPECT_FLOAT_EQ(card.Get<ComponentPositionWorld>().positionWorld.x, 0.000002f);
    EXPECT_FLOAT_EQ(card.Get<ComponentRotation>().rotation.z, 0.000002f);
    EXPECT_FLOAT_EQ(card.Get<ComponentScaleLocal>().scaleLocal, 1.000002f);
    EXPECT_FALSE(card.Has<ComponentAnimationPosition>() || card.Has<ComponentAnimationRotation>() ||
                 card.Has<ComponentAnimationScale>());
}

TEST_F(Transformable, ATurnTakesTheShorterWayOnEachAxis) {
    struct Case {
        Vector3 from, to, halfWay, end;
    };
    // From 350 to 10 is 20 upwards, so x passes 360 and ends at 370 without being wrapped. From 0
    // to 270 is 90 downwards, so z ends at -90. In the second case -90 counts as 270, from where
    // 180 is reached through 225.
    for (const Case turn : {Case{{350, 10, 0}, {10, 350, 270}, {360, 0, -45}, {370, -10, -90}},
                            Case{{0, 0, -90}, {0, 0, 180}, {0, 0, 225}, {0, 0, 180}}}) {
        world.Publish(RequestUpdateRotation{card, turn.from});
        Step();
        world.Publish(RequestAnimateRotation{card, turn.to, 0.5f});
        Step();
        EXPECT_EQ(card.Get<ComponentRotation>().rotation, turn.halfWay);
        EXPECT_EQ(rect.LocalRotation(), turn.halfWay.z) << "a flat view shows the turn about z";
        Step();
        EXPECT_EQ(card.Get<ComponentRotation>().rotation, turn.end);
    }
}

TEST_F(Transformable, WithoutADurationEveryAnimationArrivesInItsFirstStep) {
    // The second pair has a target of its own, so it cannot pass on the values that the first one
    // left.
    for (const auto& [duration, value] : {std::pair{0.f, 2.f}, {-1.f, 3.f}}) {
        world.Publish(RequestAnimatePositionWorld{card, {value, 0}, duration});
        world.Publish(RequestAnimateRotation{card, {0, 0, value}, duration});
        world.Publish(RequestAnimateScale{card, value, duration});
        Step();
        EXPECT_THAT(rect.WorldPosition(), IsAt(value, 0));
        EXPECT_EQ(rect.LocalRotation(), value);
        EXPECT_THAT(rect.LocalScale(), IsAt(value, value));
        EXPECT_FALSE(card.Has<ComponentAnimationPosition>() || card.Has<ComponentAnimationRotation>() ||
                     card.Has<ComponentAnimationScale>());
    }
}

TEST_F(Transformable, ADestroyedViewEndsItsMoveQuietly) {
    world.Publish(RequestAnimatePositionWorld{card, {100, 0}, 0.5f});
    Step();
    // The move is halfway here. From now on rect refers to a destroyed object, so the checks below
    // read only the entity.
    rect.Object().DestroyNow();
    Frames();
    // With a duration of 1 this would still be running after one step, so its absence shows that
    // the missing view ended it.
    world.Publish(RequestAnimateScale{card, 2, 1});
    world.Publish<RequestRebuildAllTransformables>();
    Step();
    EXPECT_FALSE(card.Has<ComponentAnimationPosition>());
    EXPECT_FALSE(card.Has<ComponentAnimationScale>());
}

}  // namespace
}  // namespace jigsaw
