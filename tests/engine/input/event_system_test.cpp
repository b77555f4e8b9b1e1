/*
 * Drives the event system with simulated touches, mouse moves, wheel notches and back presses, and
 * checks which handlers answer and in what order. Components on a small tree of boxes append their
 * object's name and the call to one shared list. A test takes that list and compares it whole, so
 * an extra, missing or misplaced call fails it. The button has a click handler from the start; the
 * tests add the other handlers to the boxes they need.
 */
#include "engine/input/event_system.hpp"

#include <fmt/format.h>

#include "engine/render/image.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

struct Recorder : Component {
    explicit Recorder(Calls& calls) : calls(calls) {}

    void Record(std::string_view call) { calls.push_back(fmt::format("{} {}", Object().Name(), call)); }

    Calls& calls;
};

struct Clickable final : Recorder, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    using Recorder::Recorder;

    void OnPointerDown(PointerEventData&) override {
        // Recorded before the callback runs, so that a callback that throws or destroys the object
        // still leaves its call in the list.
        Record("down");
        onDown();
    }
    void OnPointerUp(PointerEventData&) override { Record("up"); }
    void OnPointerClick(PointerEventData&) override { Record("click"); }

    Callback<> onDown;
};

struct Draggable final : Recorder, IBeginDragHandler, IDragHandler, IEndDragHandler, IWheelHandler {
    using Recorder::Recorder;

    void OnBeginDrag(PointerEventData& event) override {
        // Recorded before the drag is passed on, so "button begin" stands ahead of the "list
        // begin" that forwarding causes.
        Record("begin");
        if (forwardTo) EventSystem::ForwardDrag(event, *forwardTo);
    }
    void OnDrag(PointerEventData& event) override { Record(fmt::format("drag {}", event.delta.x)); }
    // An aborted drag arrives through the same handler as a finished one; only the event's flag
    // tells them apart.
    void OnEndDrag(PointerEventData& event) override { Record(event.canceled ? "canceled" : "end"); }
    void OnWheel(PointerEventData& event) override { Record(fmt::format("wheel {}", event.wheelDelta.y)); }

    SceneObject* forwardTo = nullptr;
};

struct Hoverable final : Recorder, IPointerEnterHandler, IPointerExitHandler {
    using Recorder::Recorder;

    void OnPointerEnter(PointerEventData&) override { Record("enter"); }
    void OnPointerExit(PointerEventData&) override { Record("exit"); }
};

struct Selectable final : Recorder, ISelectHandler {
    using Recorder::Recorder;

    void OnSelect() override { Record("select"); }
    void OnDeselect() override { Record("deselect"); }
};

/// Takes drops through a module.
struct Bin final : Recorder, IPointerHandlerHost {
    // The module is no component, and Bin itself has no OnDrop, so a drop can reach it only
    // through CollectPointerHandlers.
    struct Module final : IDropHandler {
        explicit Module(Bin& bin) : bin(bin) {}
        void OnDrop(PointerEventData& event) override { bin.Record("takes " + event.dragged->Name()); }
        Bin& bin;
    };
    using Recorder::Recorder;

    void CollectPointerHandlers(std::vector<IPointerHandler*>& handlers) override {
        handlers.push_back(&module);
    }

    Module module{*this};
};

class EventSystemTest : public EngineTest {
protected:
    // The icon covers 40 to 60 on both axes, so this point hits the icon and a press has to find
    // its handler on the parent, the button.
    static constexpr Vector2 OnButton{50, 50};
    static constexpr Vector2 OnList{200, 200};
    static constexpr Vector2 OnPanel{450, 50};
    static constexpr Vector2 OnNothing{450, 800};

    EventSystemTest() {
        root.AddComponent<Canvas>();
        Box("icon", button, {40, 40, 20, 20});
    }

    // Anchors and pivot are zero, so the rectangle is measured from the parent's own origin. The
    // list lies at 0, 0, which makes the button's rectangle read the same from the root.
    static SceneObject& Box(std::string name, SceneObject& parent, Rect rect) {
        SceneObject& box = SceneObject::Create(std::move(name), &parent);
        box.Transform().SetPlacement(
            {.anchorMin{}, .anchorMax{}, .pivot{}, .sizeDelta = rect.Size(), .anchoredPosition = rect.Min()});
        box.AddComponent<Image>();
        return box;
    }

    // Leaves the list empty, so the next expectation covers just the calls made since this one.
    Calls Take() { return std::exchange(calls, {}); }

    Calls calls;
    // The order of these members matters: each box is created under a parent that must already
    // exist, and the Clickable needs both the button and the list of calls.
    SceneObject& root = SceneObject::Create("root");
    SceneObject& list = Box("list", root, {0, 0, 300, 300});
    SceneObject& button = Box("button", list, {0, 0, 100, 100});
    SceneObject& panel = Box("panel", root, {400, 0, 100, 100});
    Clickable& clickable = button.AddComponent<Clickable>(calls);
};

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnOneHandler) {
    engine.TouchDown(OnButton);
    // Off the icon but still on the button: the object under the finger has changed, yet the
    // handler is the same, so the click counts.
    engine.TouchUp({90, 90});
    EXPECT_THAT(Take(), ElementsAre("button down", "button up", "button click"));

    // Nothing here can be dragged, so this is a plain press on the button released over the list:
    // an up without a click.
    engine.Drag(OnButton, OnList);
    EXPECT_THAT(Take(), ElementsAre("button down", "button up"));

    engine.Drag(OnList, OnButton);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(EventSystemTest, ADragBeginsAtTheThresholdAndTakesThePressFromTheButton) {
    list.AddComponent<Draggable>(calls);
    engine.TouchDown(OnButton);
    // 9 units are still short of the threshold and 12 are past it. The drag's first delta is 3,
    // the step from 9 to 12, not the whole way from the press.
    engine.TouchMove(OnButton + Vector2{9, 0});
    EXPECT_THAT(Take(), ElementsAre("button down"));

    engine.TouchMove(OnButton + Vector2{12, 0});
    // Frames in which the finger rests add no drag calls. The release back at the start then
    // counts as a last move of -12 before the end.
    engine.Frames(3);
    engine.TouchUp(OnButton);
    EXPECT_THAT(Take(), ElementsAre("list begin", "button up", "list drag 3", "list drag -12", "list end"));
}

TEST_F(EventSystemTest, AForwardedDragStaysWithItsNewTargetAndDropsReachModules) {
    list.AddComponent<Draggable>(calls);
    // The button, being nearer to the finger, gets the drag first and hands it to the list. From
    // then on the list gets the moves and the end, and the bin sees the list as the dragged
    // object. The drop comes before the end of the drag.
    button.AddComponent<Draggable>(calls).forwardTo = &list;
    panel.AddComponent<Bin>(calls);
    engine.TouchDown(OnButton);
    engine.TouchUp(OnPanel);
    EXPECT_THAT(Take(), ElementsAre("button down", "button begin", "list begin", "button up", "list drag 400",
                                    "panel takes list", "list end"));
}

TEST_F(EventSystemTest, LosingFocusOrSwitchingOffEndsAPressWithoutAClick) {
    engine.TouchDown(OnButton);
    // Losing focus sends the up at once, so the release that follows adds neither a second up nor
    // a click.
    engine.SetFocused(false);
    engine.TouchUp(OnButton);
    EXPECT_THAT(Take(), ElementsAre("button down", "button up"));

    list.AddComponent<Draggable>(calls);
    engine.TouchDown(OnList);
    engine.TouchMove(OnList + Vector2{20, 0});
    EventSystem::SetEnabled(false);
    engine.Frames();
    // The finger is still down for the game while the event system is off.
    EXPECT_EQ(Input::TouchCount(), 1);
    EventSystem::SetEnabled(true);
    // The drag was canceled when the system went off. Switching it on again does not revive it, so
    // this release over the button reaches no handler.
    engine.TouchUp(OnButton);
    EXPECT_THAT(Take(), ElementsAre("list begin", "list drag 20", "list canceled"));
}

TEST_F(EventSystemTest, AHandlerMayThrowOrDestroyItsObject) {
    Clickable& second = button.AddComponent<Clickable>(calls);
    button.AddComponent<Clickable>(calls);
    // Three handlers sit on the button. The first throws, which is logged and does not stop the
    // second; the second destroys the button, so the third is not called, and neither an up nor a
    // click follows.
    clickable.onDown = [] { throw std::runtime_error("broken"); };
    second.onDown = [this] { button.DestroyNow(); };
    engine.Tap(OnButton);
    EXPECT_THAT(Take(), ElementsAre("button down", "button down"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

TEST_F(EventSystemTest, TheMouseHoversOverAncestorsTooAndALiftedFingerLeaves) {
    list.AddComponent<Hoverable>(calls);
    button.AddComponent<Hoverable>(calls);
    engine.Send({device_event::MouseMove{OnButton}});
    // The list was already entered along with the button, as its ancestor, so moving onto its bare
    // part reports the button's exit and no new enter.
    engine.Send({device_event::MouseMove{OnList}});
    engine.Send({device_event::MouseLeave{}});
    EXPECT_THAT(Take(), ElementsAre("button enter", "list enter", "button exit", "list exit"));

    engine.Tap(OnList);
    EXPECT_THAT(Take(), ElementsAre("list enter", "list exit"));
}

TEST_F(EventSystemTest, TheGameSeesOnlyWheelNotchesThatNoListTook) {
    list.AddComponent<Draggable>(calls);
    // The button takes no wheel, so the notch goes up to the list, and the game's own delta stays
    // zero.
    engine.Wheel(OnButton, 2);
    EXPECT_THAT(Take(), ElementsAre("list wheel 2"));
    EXPECT_EQ(Input::WheelDelta(), Vector2::Zero);

    engine.Wheel(OnPanel, -1);
    EXPECT_EQ(Input::WheelDelta(), (Vector2{0, -1}));
    EXPECT_EQ(Input::MousePosition(), OnPanel);
}

TEST_F(EventSystemTest, APressMovesTheSelection) {
    list.AddComponent<Selectable>(calls);
    panel.AddComponent<Selectable>(calls);
    // The second tap on the list repeats nothing, the old object is deselected before the new one
    // is selected, and a tap on empty space clears the selection.
    for (const Vector2 position : {OnList, OnList, OnPanel, OnNothing}) engine.Tap(position);
    EXPECT_THAT(Take(), ElementsAre("list select", "list deselect", "panel select", "panel deselect"));
}

TEST_F(EventSystemTest, ACaptureTakesPressesAndBackEvenWhileTheEventSystemIsOff) {
    panel.AddComponent<Clickable>(calls);
    EventSystem::SetEnabled(false);
    std::optional<InputCapture> capture;
    // Filled in after its declaration because the callback resets the very optional that holds the
    // capture.
    capture.emplace(panel, [&] { capture.reset(); });

    engine.Tap(OnButton);
    engine.Tap(OnPanel);
    EXPECT_THAT(Take(), ElementsAre("panel down", "panel up", "panel click"));
    EXPECT_EQ(Input::TouchCount(), 0);

    // The capture uses up this back press and removes itself, so the game does not see it. The
    // next press finds no capture and reaches the game.
    engine.Back();
    EXPECT_FALSE(capture);
    EXPECT_FALSE(Input::WasBackPressed());
    engine.Back();
    EXPECT_TRUE(Input::WasBackPressed());
}

}  // namespace
}  // namespace jigsaw
