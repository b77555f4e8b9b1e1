/*
 * Plays touches, wheel turns and published requests into a world with the input systems installed,
 * and checks what comes out. The fixture loads a scene with a zoomable board and two overlapping
 * pieces, and binds a watching system behind the others. That system copies each frame's signals
 * into a shared record, because a signal may be gone by the time a test looks. Tests compare this
 * record, and the scene's transforms as seen through the camera, with what the gesture should have
 * done.
 */
#include "app/support/rect_layout.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/device/device_changes.hpp"
#include "ecs/device/device_input.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/input/gestures.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/input/zoom.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "events/bus/event_bus.hpp"
#include "support/engine_test.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;
using testing::SizeIs;

// Allows a distance of 0.05, since positions that went through the camera and nested transforms
// carry rounding errors.
MATCHER_P(IsNear, point, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y;
    return Distance(arg, point) < 0.05f;
}

// Take() empties only the signal names. Drops and zoom deltas pile up until a test resets the
// whole record, so indexes and sizes count from that reset.
struct Seen {
    std::vector<std::string> signals;
    std::vector<SignalPointerDragEnd> drops;
    std::vector<float> zoomDeltas;
};

/// Runs last, as a feature's systems do.
class SystemWatch final : public IEcsSystem {
public:
    SystemWatch(EcsWorld& world, Seen& seen) : _world(world), _seen(seen) {}

    // The order of these calls fixes the order of names within one frame. A "click" listed before
    // an "end" therefore does not show which was raised first.
    void OnUpdate(float) override {
        Note<SignalPointerDown>("down");
        Note<SignalPointerDragStart>("start");
        Note<SignalPointerUp>("up");
        Note<SignalPointerClick>("click");
        Note<SignalPointerDragEnd>("end");
        Note<SignalDeviceBackButton>("back");
        Note<SignalDeviceResolutionChange>("resolution");
        Note<SignalDeviceOrientationChange>("orientation");
        for (const EcsEntity entity : _world.Filter()) {
            if (auto* drop = entity.TryGet<SignalPointerDragEnd>()) _seen.drops.push_back(*drop);
            if (auto* end = entity.TryGet<SignalZoomEnd>()) _seen.zoomDeltas.push_back(end->ZoomDelta);
        }
    }

private:
    template <class Signal>
    void Note(const char* name) {
        // One name is noted per kind and frame, however many entities carry the signal.
        if (!_world.Filter().With<Signal>().IsEmpty()) _seen.signals.push_back(name);
    }

    EcsWorld& _world;
    Seen& _seen;
};

class WorldInput : public EngineTest {
protected:
    // Screen points for a window of 540 by 960, of which Middle is the exact centre. OnLower hits
    // the lower piece but not the upper, and OnBoth lies where the two overlap.
    static constexpr Vector2 Middle{270, 480};
    static constexpr Vector2 OnLower{140, 590};
    static constexpr Vector2 OnBoth{185, 580};

    WorldInput() {
        engine.Resize({540, 960});
        container.Bind<EventBus>().As<IEventBus>();
        container.BindInstance(camera).As<IViewCamera>();
        container.BindInstance(seen);
        BindRunnerWorld(container);
        InstallerSystemsDeviceInfo::Install(container);
        InstallerSystemsInputGestures::Install(container);
        InstallerSystemsInput::Install(container);
        InstallerSystemsDeviceInput::Install(container);
        InstallerSystemsCreationTransformable::Install(container);
        InstallerSystemsTransformable::Install(container);
        // Bound after every installer so that the watch sees signals the other systems raise in
        // the same frame.
        BindSystem<SystemWatch>(container);
        container.Start();
        world = &container.Resolve<IRunnerWorld>().CreateWorld();
        container.Resolve<IRunnerWorld>().SetActive(true);

        // The limit of 3 is what later tests run into when they pinch or ask for more.
        board = ExtensionsGestures::CreateEntityZoomAndSwipeTarget(
            *world, {0, &Node("viewport"), &Node("zoom"), &Node("content"), &Node("border")}, {.zoomMax = 3});
        lower = Piece("lower");
        upper = Piece("upper");
        // Lets the systems run over the new entities before the first touch.
        engine.Frames();
    }

    RectTransform& Node(std::string_view name) { return scene.Find(name)->Transform(); }
    Vector2 ScreenPosition(std::string_view name) {
        return camera.WorldToScreenPoint(Node(name).WorldPosition());
    }
    float Scale() { return Node("zoom").LocalScale().x; }
    std::vector<std::string> Take() { return std::exchange(seen.signals, {}); }

    EcsEntity Piece(std::string_view name) {
        const EcsEntity piece = ExtensionsTransformable::CreateEntityTransformable(*world, Node(name), true);
        ExtensionsInput::SetEntityInputTarget(piece, 1);
        return piece;
    }

    // The holder has to be read between press and release, as the held mark is the only trace of
    // who took the press. Where nothing is hit the result is a null entity. The press and release
    // also leave signals in the record.
    EcsEntity PickAt(Vector2 position) {
        engine.TouchDown(position);
        const EcsEntity picked = world->Filter().With<ComponentPointerHeld>().First();
        engine.TouchUp(position);
        return picked;
    }

    bool CoversBorder() {
        // The small margin keeps rounding from failing content whose edge lies exactly on the
        // border.
        return ExtensionsRectLayout::Contains(
            ExtensionsRectLayout::GetWorldRect(Node("content")).Expanded({1e-4f, 1e-4f}),
            ExtensionsRectLayout::GetWorldRect(Node("border")));
    }

    // These members are initialised before the constructor body, which uses them. Destruction runs
    // in reverse, so the container goes before the record and the scene that its systems refer to.
    SceneObject& scene = engine.LoadScene("input_world");
    IViewCamera& camera = scene.RequireComponent<ViewCameraBehaviour>();
    Seen seen;
    Container container;
    EcsWorld* world = nullptr;
    EcsEntity board, lower, upper;
};

TEST_F(WorldInput, NinePixelsAreATapAndTenADragThatKeepsItsGripAndDropsWhereItLastMoved) {
    engine.TouchDown(OnLower);
    engine.TouchMove(OnLower + Vector2{9, 0});
    engine.TouchUp(OnLower + Vector2{9, 0});
    EXPECT_THAT(Take(), ElementsAre("down", "up", "click"));

    engine.TouchDown(OnLower);
    // The move is 10 pixels long, as 6² + 8² = 10², though neither axis reaches 10. The threshold
    // is thus on the distance.
    engine.TouchMove(OnLower + Vector2{6, 8});
    EXPECT_EQ(lower.Get<SignalPointerDragging>().PositionScreen, (OnLower + Vector2{6, 8}));
    engine.Frames();
    // The dragging signal belongs to the frame of a move; a frame without one clears it.
    EXPECT_FALSE(lower.Has<SignalPointerDragging>());
    engine.TouchMove({300, 300});
    engine.TouchUp({300, 300});

    EXPECT_THAT(Take(), ElementsAre("down", "start", "up", "click", "end"));
    EXPECT_EQ(seen.drops.at(0).PositionScreen, (Vector2{300, 300}));
    // The offset runs from the press point to the piece. Nothing here moves the piece itself, so
    // its present position still serves for comparison.
    EXPECT_THAT(seen.drops.at(0).PositionOffsetFromEntity, IsNear(ScreenPosition("lower") - OnLower));
}

TEST_F(WorldInput, TheGripIsTakenFromWhereTheTargetIsWhenItsParentHasCarriedItOff) {
    // As a tray's scroll does: nothing asks the piece to move, its parent moves it.
    Node("content").SetLocalPosition({0, 150});
    engine.Frames();
    // Pressing at (-40, 5) from the piece must give the opposite offset, (40, -5). A position
    // remembered from before the parent moved would miss by the shift.
    const Vector2 press = ScreenPosition("lower") + Vector2{-40, 5};
    engine.TouchDown(press);
    engine.TouchMove(press + Vector2{0, 40});
    engine.TouchUp(press + Vector2{0, 40});

    ASSERT_THAT(seen.drops, SizeIs(1));
    EXPECT_THAT(seen.drops[0].PositionOffsetFromEntity, IsNear(Vector2{40, -5}));
}

TEST_F(WorldInput, TheHigherLayerIsPickedAndWithinOneWhatIsDrawnOnTop) {
    EXPECT_EQ(PickAt(OnBoth), upper);
    // Both now have the stored index 1.
    world->Publish(RequestUpdateSiblingIndex{lower, 1});
    engine.Frames();
    // Equal stored indexes cannot settle this, so the pick has to follow the actual order in the
    // scene.
    EXPECT_EQ(PickAt(OnBoth), lower);
    // The upper piece already has this index stored, yet the request must still bring it back on
    // top.
    world->Publish(RequestUpdateSiblingIndex{upper, 1});
    engine.Frames();
    EXPECT_EQ(PickAt(OnBoth), upper);

    // The layer outweighs the drawing order: the upper piece is still drawn over this one.
    lower.Set(ComponentPointerLayer{2});
    EXPECT_EQ(PickAt(OnBoth), lower);
    world->Publish(RequestUpdateViewActive{lower, false});
    engine.Frames();
    EXPECT_EQ(PickAt(OnLower), board);
    EXPECT_FALSE(PickAt({5, 5}));
}

TEST_F(WorldInput, ASecondFingerCancelsADragWithoutAClick) {
    engine.TouchDown(OnLower);
    engine.TouchMove(Middle);
    // The second finger lands on empty ground, so it only interrupts. The drag ends with "up" and
    // "end" but no "click", unlike a normal release.
    engine.TouchDown({5, 5}, 1);
    EXPECT_THAT(Take(), ElementsAre("down", "start", "up", "end"));
    EXPECT_FALSE(lower.Has<ComponentInputProcessing>());
}

TEST_F(WorldInput, SwitchedOffTargetsTakeOnlyRequestedPresses) {
    // The entity named in the request is the exception that stays switched on.
    world->Publish(RequestInputTargetsSetActive{false, upper});
    EXPECT_FALSE(PickAt(OnLower));
    EXPECT_EQ(PickAt(OnBoth), upper);

    engine.TouchDown({5, 5});
    // The real finger is on empty ground and the piece is switched off, so the hold can come only
    // from this request.
    world->Publish(RequestInputPointerDown{{5, 5}, lower});
    engine.Frames();
    EXPECT_TRUE(lower.Has<ComponentPointerHeld>());
}

TEST_F(WorldInput, APressHeldAcrossASwitchOffEndsInAClickAndTheLastSwitchOfAFrameDecides) {
    engine.TouchDown(OnLower);
    engine.Frames();
    Take();
    // Without an exception everything is switched off, but a press already under way still runs to
    // its "up" and "click".
    world->Publish(RequestInputTargetsSetActive{false, {}});
    engine.Frames();
    engine.TouchUp(OnLower);
    engine.Frames();
    EXPECT_THAT(Take(), ElementsAre("up", "click"));
    EXPECT_FALSE(lower.Has<ComponentInputTargetActive>());

    // Both requests fall in one frame, and the one published later wins.
    world->Publish(RequestInputTargetsSetActive{false, {}});
    world->Publish(RequestInputTargetsSetActive{true, {}});
    engine.Frames();
    EXPECT_TRUE(lower.Has<ComponentInputTargetActive>() && upper.Has<ComponentInputTargetActive>());
}

TEST_F(WorldInput, APlayedDragOutlastsAReleaseAndEndsAtItsTargetWhateverItsDuration) {
    for (const float duration : {0.5f, 0.f, -1.f}) {
        seen = {};
        world->Publish(RequestSimulateDrag{lower, OnLower, {400, 100}, duration, {1, 2}});
        if (duration > 0) {
            // A real tap on the same piece during playback must not end the played drag.
            engine.Tap(OnLower);
            EXPECT_THAT(seen.drops, IsEmpty());
        }
        engine.Seconds(duration);
        // Durations of zero or less still need frames to run, so these two let the drag start and
        // end.
        engine.Frames(2);
        ASSERT_EQ(seen.drops.size(), 1u) << duration;
        EXPECT_EQ(seen.drops[0].PositionScreen, (Vector2{400, 100}));
        // The offset is the one given in the request, passed through exactly rather than measured
        // from the press.
        EXPECT_EQ(seen.drops[0].PositionOffsetFromEntity, (Vector2{1, 2}));
    }
}

TEST_F(WorldInput, APinchZoomsOnlyBeyondSixPerCentWithinItsLimitsAndOverTheBorder) {
    // Spreading from 100 to 105 is 5 per cent, below the threshold, so it neither scales nor adds
    // a zoom delta.
    engine.Pinch(Middle, 100, 105);
    EXPECT_EQ(Scale(), 1);

    // A spread of 190 / 20 = 9.5 times is held at 3, giving the delta 3 - 1 = 2. The closing pinch
    // below would reach 0.3 and is held at 1, giving -2.
    engine.Pinch({170, 400}, 20, 190);
    engine.Frames(2);
    EXPECT_EQ(Scale(), 3);
    EXPECT_TRUE(CoversBorder());

    engine.Pinch({360, 600}, 200, 20);
    engine.Frames(2);
    EXPECT_EQ(Scale(), 1);
    EXPECT_THAT(ScreenPosition("content"), IsNear(Middle));
    EXPECT_THAT(seen.zoomDeltas, ElementsAre(2, -2));
}

TEST_F(WorldInput, ARequestedZoomThatAPinchInterruptsGoesOnAfterItAndEndsNoSecondTime) {
    world->Publish(RequestZoomScale{board, 3});
    // Few enough frames to catch the requested zoom between its start and its target.
    engine.Frames(3);
    const float halfway = Scale();
    EXPECT_GT(halfway, 1);
    EXPECT_LT(halfway, 3);

    engine.Pinch(Middle, 100, 80);
    engine.Frames(2);
    EXPECT_THAT(seen.zoomDeltas, SizeIs(1));
    // The requested zoom resumes and reaches 3, but the pinch has already reported the end, so no
    // second delta may appear.
    engine.Seconds(1);
    EXPECT_NEAR(Scale(), 3, 1e-3);
    EXPECT_THAT(seen.zoomDeltas, SizeIs(1));
}

TEST_F(WorldInput, TheWheelKeepsWhatIsUnderThePointerThereAlsoAfterAResize) {
    for (const char* name : {"lower", "upper"}) {
        seen = {};
        const float before = Scale();
        const Vector2 pointer = ScreenPosition(name);
        engine.Wheel(pointer, 1);
        engine.Wheel(pointer, 1);
        engine.Seconds(1.5);
        EXPECT_THAT(ScreenPosition(name), IsNear(pointer));
        // Each turn multiplies the scale by 1.2, and two make 1.44, so the change is 0.44 of the
        // starting scale. Both turns share one end signal.
        EXPECT_THAT(seen.zoomDeltas, ElementsAre(FloatNear(before * 0.44f, 1e-4f)));
        // The second round runs at this new size, starting from scale 1.44.
        engine.Resize({900, 700});
    }
    // The pointer is off the board, so nine turns back change nothing and the scale stays near
    // 1.44² = 2.07.
    engine.Wheel({5, 5}, -9);
    engine.Seconds(1);
    EXPECT_GT(Scale(), 2);
}

TEST_F(WorldInput, ARequestedZoomWaitsForTheFingerAndThenASwipePansAsFarAsTheBorder) {
    engine.TouchDown(Middle);
    // The target 5 lies beyond the limit, so the zoom stops at 3, and it starts only once the
    // finger is lifted.
    world->Publish(RequestZoomScale{board, 5});
    engine.Seconds(0.5);
    EXPECT_EQ(Scale(), 1);
    engine.TouchUp(Middle);
    engine.Seconds(2);
    EXPECT_NEAR(Scale(), 3, 1e-3);
    EXPECT_EQ(seen.zoomDeltas.size(), 1u);

    engine.TouchDown(Middle);
    // These 10 pixels are spent on recognising the swipe. Panning counts from here, so the content
    // moves by (60, -30) - (10, 0) = (50, -30).
    engine.TouchMove(Middle + Vector2{10, 0});
    engine.TouchMove(Middle + Vector2{60, -30});
    engine.TouchUp(Middle + Vector2{60, -30});
    engine.Frames(2);
    EXPECT_THAT(ScreenPosition("content"), IsNear(Middle + Vector2{50, -30}));
    EXPECT_THAT(lower.Get<ComponentPositionWorld>().positionWorld, IsNear(Node("lower").WorldPosition()));

    // The swipe is 450 pixels long, but the content stops at 400 from the centre, where its edge
    // meets the border.
    engine.Drag({80, 300}, {530, 300});
    EXPECT_THAT(ScreenPosition("content"), IsNear(Middle + Vector2{400, -30}));
    EXPECT_TRUE(CoversBorder());

    // Destroying the world must put the scene's own transforms back, as they outlive it.
    container.Resolve<IRunnerWorld>().DestroyWorld();
    EXPECT_EQ(Scale(), 1);
    EXPECT_THAT(ScreenPosition("content"), IsNear(Middle));
}

TEST_F(WorldInput, TheBackKeyAndAChangeOfTheScreenAreEachSignalledOnce) {
    engine.Back();
    engine.Seconds(1.5);
    EXPECT_THAT(Take(), ElementsAre("back"));
    // The screen stays taller than wide, so only the resolution signal is due; swapping the sides
    // below adds the orientation.
    engine.Resize({500, 960});
    engine.Seconds(2.5);
    EXPECT_THAT(Take(), ElementsAre("resolution"));
    engine.Resize({960, 500});
    engine.Seconds(2.5);
    EXPECT_THAT(Take(), ElementsAre("resolution", "orientation"));
}

}  // namespace
}  // namespace jigsaw
