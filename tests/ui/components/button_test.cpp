/*
 * Checks buttons and checkboxes by opening them from templates, sending touches through the test
 * engine and recording which callbacks answer. The Buttons fixture opens a button that already
 * carries a click counter, so a test can tell whether adding, removing or setting a callback
 * disturbs the others. Many tests collect the answers in one string, whose order is part of what
 * is checked. The checkbox tests add the checked state, the guard that can refuse a change, and
 * callbacks bound to a value.
 */
#include "support/component_test.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/modules/drag_modules.hpp"
#include "ui/components/modules/press_modules.hpp"
#include "ui/components/progress_component.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class Buttons : public ComponentTest {
protected:
    /// A button named "play" that counts its clicks.
    ButtonComponent& OpenButton(const std::string& modules = "[]", const std::string& more = "") {
        OpenScreen("- {use: common/button_primary, sound: ~, name: play, text: Play, modules+: " + modules +
                   "}\n" + more);
        auto& button = Get<ButtonComponent>("play");
        button.AddCallback([this] { ++clicks; });
        return button;
    }

    // Presses the button's centre for the given time and then lifts at the same point, so the
    // press never counts as a drag.
    void Hold(double seconds) {
        const Vector2 point = engine.AreaOf("play").Center();
        engine.TouchDown(point);
        engine.Seconds(seconds);
        engine.TouchUp(point);
    }

    int clicks = 0;
};

TEST_F(Buttons, ATapCountsOnlyWhileShownAndUnlockedButInteractAlwaysDoes) {
    ButtonComponent& button = OpenButton();
    engine.Tap("play");
    EXPECT_EQ(clicks, 1);

    // The lock holds back the tap, while a direct call to Interact passes it and still counts.
    // Cancelling the wait lifts the lock again.
    WindowSystem::LockAllInteractables();
    engine.Tap("play");
    EXPECT_EQ(clicks, 1);
    button.Interact();
    EXPECT_EQ(clicks, 2);
    WindowSystem::CancelWaitInteractables();

    button.SetInteractable(false);
    engine.Tap("play");
    EXPECT_LT(Get<CanvasGroup>("play").alpha, 1);
    button.SetInteractable(true);

    // The window has only begun to hide, so the button can still be on the screen when the tap
    // comes, and the count must stay at 2.
    window->Hide().Forget();
    engine.Tap("play");
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, ACallbackHandedTheButtonIsTakenOutAndReplacedInItsOwnForm) {
    ButtonComponent& button = OpenButton();
    std::vector<ButtonComponent*> handed;
    const Callback<ButtonComponent&> onClick = [&handed](ButtonComponent& clicked) {
        handed.push_back(&clicked);
    };
    // Adding the same callback twice makes it run twice for each tap; it is not recognised as a
    // duplicate.
    button.AddCallback(onClick);
    button.AddCallback(onClick);
    engine.Tap("play");
    EXPECT_THAT(handed, ElementsAre(&button, &button));

    // One removal takes out both entries of the callback. The fixture's counter has another form
    // and goes on counting.
    button.RemoveCallback(onClick);
    engine.Tap("play");
    EXPECT_EQ(handed.size(), 2U);
    EXPECT_EQ(clicks, 2);

    // Setting a callback drops the fixture's counter as well: the third tap brings handed to 3,
    // while clicks stays at 2.
    button.SetCallback(onClick);
    engine.Tap("play");
    EXPECT_EQ(handed.size(), 3U);
    EXPECT_EQ(clicks, 2);
}

/// Writes down what its button tells it of its interactable flag.
struct InteractableHeard final : WindowComponentModule {
    std::string heard;
    void OnInteractableChanged(bool state) override { heard += state ? "on " : "off "; }
};

TEST_F(Buttons, EveryModuleHearsOfTheFlagEvenWhenItStays) {
    ButtonComponent& button = OpenButton();
    const auto heard = std::make_shared<InteractableHeard>();
    button.AddModule(heard);
    button.SetInteractable(false);
    // The flag is already off here, yet the module is told again. A module therefore cannot take
    // each call for a change.
    button.SetInteractable(false);
    button.SetInteractable(true);
    EXPECT_EQ(heard->heard, "off off on ");
}

TEST_F(Buttons, CallbacksGoByTheirOwnFormAndEveryEqualOneGoes) {
    ButtonComponent& button = OpenButton();
    std::string heard;
    const Callback<> plain = [&] { heard += "p"; };
    const Callback<int> numbered = [&](int number) { heard += std::to_string(number); };
    button.AddCallback(plain);
    button.AddCallback(plain);
    button.AddCallback(0, numbered);
    button.AddCallback(5, numbered);
    engine.Tap("play");
    EXPECT_EQ(heard, "pp05");
    EXPECT_EQ(clicks, 1);

    // Both entries of the plain callback go. The removal without a value takes out the binding to
    // 0 and leaves the one to 5, so the next tap adds a single 5.
    button.RemoveCallback(plain);
    button.RemoveCallback<int>(numbered);
    engine.Tap("play");
    EXPECT_EQ(heard, "pp055");

    // Setting a bound callback clears the rest, the binding to 5 and the click counter included,
    // so this tap adds just 7.
    button.SetCallback(7, numbered);
    engine.Tap("play");
    EXPECT_EQ(heard, "pp0557");
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, AButtonWithoutCallbacksDoesNotAnswerATutorialsWait) {
    ButtonComponent& button = OpenButton();
    int answered = 0;
    WindowSystem::WaitInteractable([&] { ++answered; }, button, true);
    engine.Tap("play");
    // Taking the button down drops its callbacks, the click counter among them. After the new
    // initialisation it has none, so the second tap raises neither count.
    button.DoDeInit();
    engine.Await(button.DoInit());
    engine.Await(button.Show());
    engine.Tap("play");
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ACallbackWhoseReceiverHasGoneLeavesTheButtonDeaf) {
    ButtonComponent& button = OpenButton();
    int answered = 0;
    const auto tapAwaited = [&] {
        WindowSystem::WaitInteractable([&] { ++answered; }, button, true);
        engine.Tap("play");
        // Ends a wait that the tap did not answer, so that it cannot be answered by a later round.
        WindowSystem::CancelWaitInteractables();
    };
    auto receiver = std::make_unique<Owner>();
    // The callback is tied to its receiver, which is destroyed before the tap. The button still
    // holds the callback, but must neither run it nor count as having one.
    button.SetCallback({receiver.get(), [this] { ++clicks; }});
    receiver.reset();
    tapAwaited();
    // Else a tutorial that waits for the button would move on from a tap that did nothing.
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(clicks, 0);

    // An absent callback is a callback all the same: the button takes the tap.
    button.SetCallback(Callback<>());
    tapAwaited();
    EXPECT_EQ(answered, 1);
}

TEST_F(Buttons, ALongPressReplacesTheClickAndShowsItsProgress) {
    OpenButton("[{type: ButtonLongPressComponentModule, pressTime: 1, progressComponent: bar}]",
               "- {use: common/slider, name: bar, anchor: top}");
    EXPECT_FALSE(engine.IsVisible("bar"));
    // Half of the press time of one second fills half the bar. The press is let go too early, so
    // there is no click, and the module has taken over the ordinary click as well.
    Hold(0.5);
    EXPECT_NEAR(Get<ProgressComponent>("bar").GetValue(), 0.5f, 0.05f);
    EXPECT_EQ(clicks, 0);
    Hold(1.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine.IsVisible("bar"));

    // A press that the system takes away, as when the game loses the focus, is no long press however long.
    const Vector2 point = engine.AreaOf("play").Center();
    engine.TouchDown(point);
    // The press outlasts the one second needed, but the long press clicks on release. Focus is
    // lost before that, so the count stays at 1.
    engine.Seconds(1.1);
    engine.SetFocused(false);
    engine.TouchUp(point);
    engine.SetFocused(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine.IsVisible("bar"));
}

TEST_F(Buttons, AButtonThatStartsSwitchedOffLooksAndActsOff) {
    OpenScreen(
        "- {use: common/button_primary, sound: ~, name: play, text: Play, Button: {interactable: false}}");
    Get<ButtonComponent>("play").AddCallback([this] { ++clicks; });
    // The flag comes from the template and not from a call, so initialisation has to carry it over
    // to the canvas group and dim the button.
    EXPECT_FALSE(Get<CanvasGroup>("play").interactable);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("play").alpha, 0.45f);
    engine.Tap("play");
    EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, InCallbackModeALongPressFiresOnceWhileHeld) {
    ButtonComponent& button =
        OpenButton("[{type: ButtonLongPressComponentModule, pressTime: 1, callbackMode: true}]");
    int fired = 0;
    button.GetModule<ButtonLongPressComponentModule>()->AddCallback([&] { ++fired; });
    Hold(0.5);
    // The second after the release shows that a short press stops its timer: one that ran on would
    // fire now.
    engine.Seconds(1);
    EXPECT_EQ(fired, 0);
    engine.TouchDown(engine.AreaOf("play").Center());
    // Three seconds are three times the press time. The callback fires once, on reaching the first
    // second, and needs no release.
    engine.Seconds(3);
    EXPECT_EQ(fired, 1);
}

TEST_F(Buttons, OnlyTwoQuickPressesMakeADoublePress) {
    OpenButton("[{type: DoublePressComponentModule, overrideSingleClick: true}]");
    engine.Tap("play");
    engine.Seconds(1.5);
    // This tap comes too late to pair with the first, but it opens a new pair. Together with the
    // two taps below it makes three quick ones and still a single double press, as no tap counts
    // towards two pairs.
    engine.Tap("play");
    EXPECT_EQ(clicks, 0);
    engine.Tap("play");
    engine.Tap("play");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ModulesHearHoverPressesWhileOffAndDrops) {
    ButtonComponent& button = OpenButton(
        "[{type: HoverComponentModule, content: hint}, NonInteractableButtonPressComponentModule, "
        "DragComponentModule]",
        R"(
- {use: common/text, name: hint, text: Hint, anchor: top, height: 99}
- {name: bin, anchor: bottom, height: 300, Image: {}, WindowComponent: {modules: [DropComponentModule]}})");
    std::vector<std::string> heard;
    button.GetModule<NonInteractableButtonPressComponentModule>()->SetCallback(
        [&] { heard.push_back("off"); });
    auto& drag = *button.GetModule<DragComponentModule>();
    drag.AddEndDragCallback([&](PointerEventData&) { heard.push_back("end"); });
    drag.SetBeginDragCallback([&](PointerEventData&) { heard.push_back("replaced"); });
    // Replaces the callbacks of its own kind only.
    drag.SetBeginDragCallback([&](PointerEventData&) { heard.push_back("begin"); });
    Get<WindowComponent>("bin").GetModule<DropComponentModule>()->AddCallback(
        [&](PointerEventData&) { heard.push_back("drop"); });

    EXPECT_FALSE(engine.IsVisible("hint"));
    // On a touch screen a press takes the place of hovering, so the hint shows only while the
    // finger is down.
    engine.TouchDown(engine.AreaOf("play").Center());
    EXPECT_TRUE(engine.IsVisible("hint"));
    engine.TouchUp(engine.AreaOf("play").Center());
    EXPECT_FALSE(engine.IsVisible("hint"));

    // The drop on the bin is reported before the end of the drag, so a handler for the end can
    // rely on the drop having been dealt with.
    engine.Drag(engine.AreaOf("play").Center(), engine.AreaOf("bin").Center());
    // The module for switched-off buttons answers now, but kept silent during the earlier press,
    // when the button was still on.
    button.SetInteractable(false);
    engine.Tap("play");
    EXPECT_THAT(heard, ElementsAre("begin", "drop", "end", "off"));
}

using Checkboxes = ComponentTest;

TEST_F(Checkboxes, ATapOnTheRowSlidesTheKnobWhichStaysPutWhileTheWindowLeaves) {
    OpenScreen("- {use: common/switch_row, name: music, text: Music}");
    const RectTransform& knob = Node("knob").Transform();
    EXPECT_TRUE(engine.IsVisible("knob"));
    // The knob lies left of the centre when off and right of it when on, so the sign of x tells
    // the state.
    EXPECT_LT(knob.AnchoredPosition().x, 0);

    engine.Tap("music");
    engine.Seconds(0.3);
    EXPECT_TRUE(Get<CheckboxComponent>("music").isChecked);
    const float on = knob.AnchoredPosition().x;
    EXPECT_GT(on, 0);

    window->Hide().Forget();
    // The window is already leaving, so the tap must not start the knob moving back.
    engine.Tap("music");
    engine.Seconds(0.1);
    EXPECT_EQ(knob.AnchoredPosition().x, on);
}

TEST_F(Checkboxes, SettingAPlainCallbackAlsoDropsTheCheckedCallbacks) {
    OpenScreen("- {use: common/switch, name: box}");
    auto& box = Get<CheckboxComponent>("box");
    std::string calls;
    box.AddCallback(Callback<bool>([&](bool) { calls += "c"; }));
    // The base class is named because the checkbox has setters of its own. This one clears the
    // checked callbacks too, so only the plain one is heard.
    box.ButtonComponent::SetCallback(Callback<>([&] { calls += "p"; }));
    engine.Tap("box");
    EXPECT_EQ(calls, "p");
}

TEST_F(Checkboxes, CallbacksBoundToAValueOutliveSettingACallback) {
    OpenScreen("- {use: common/switch, name: box}");
    auto& box = Get<CheckboxComponent>("box");
    std::string calls;
    box.AddCallback(3, Callback<int, bool>(
                           [&](int id, bool state) { calls += std::to_string(id) + (state ? "+" : "-"); }));
    // The callback bound to 3 survives both this call and RemoveCallbacks below. The first tap
    // gives c and then 3+, the second 3- alone.
    box.SetCallback(Callback<bool>([&](bool) { calls += "c"; }));
    engine.Tap("box");
    box.RemoveCallbacks();
    engine.Tap("box");
    EXPECT_EQ(calls, "c3+3-");
}

TEST_F(Checkboxes, CallbacksHearChangesThatTheGuardLetsThrough) {
    OpenScreen("- {use: common/switch, name: sound}");
    auto& checkbox = Get<CheckboxComponent>("sound");
    std::string heard;
    const Callback<int, bool> bound = [&](int id, bool) { heard += std::to_string(id); };
    checkbox.AddCallbackSilent([&](bool) { heard += "s "; });
    checkbox.AddCallback(7, bound);
    checkbox.AddCallback([&](CheckboxComponent& which, bool) { heard += &which == &checkbox ? "i" : "?"; });
    checkbox.AddCallback([&](bool state) { heard += state ? "+" : "-"; });

    checkbox.SetCheckedState(false);
    checkbox.SetCheckedState(false, true, true, true);
    checkbox.SetCheckedState(true, false);
    // Callbacks run by their form and not in the order they were added: state, checkbox, bound
    // value, silent. The two calls with false are heard as one change, and the third, with its
    // second argument false, reaches the silent callback alone.
    EXPECT_EQ(std::exchange(heard, ""), "-i7s s ");

    checkbox.RemoveCallback(7, bound);
    // The guard receives the wanted state and lets through only false. The checkbox is on, so the
    // first tap switches it off and the second is refused without a callback.
    checkbox.SetCheckAction([](bool wanted) { return !wanted; });
    engine.Tap("sound");
    engine.Tap("sound");
    EXPECT_EQ(heard, "-is ");
    EXPECT_FALSE(checkbox.isChecked);
}

TEST_F(Checkboxes, AHandlerSharedByCheckboxesIsToldWhichOneChangedAndSettingItDropsTheRest) {
    OpenScreen(
        "- {use: common/switch, name: sound, anchor: top}\n- {use: common/switch, name: music, anchor: "
        "bottom}");
    auto& sound = Get<CheckboxComponent>("sound");
    auto& music = Get<CheckboxComponent>("music");
    std::string heard;
    const Callback<CheckboxComponent&, bool> named = [&](CheckboxComponent& which, bool state) {
        heard += (&which == &sound   ? "sound"
                  : &which == &music ? "music"
                                     : "?") +
                 std::string(state ? "+ " : "- ");
    };
    sound.AddCallback(named);
    sound.AddCallback([&] { heard += "click "; });
    sound.AddCallback([&](bool) { heard += "state "; });
    sound.AddCallbackSilent([&](bool) { heard += "silent "; });
    // Setting the handler clears the four callbacks above, the silent one too. The handler itself
    // had been added before, yet is heard once for the tap and not twice.
    sound.SetCallback(named);
    music.AddCallback(named);

    engine.Tap("sound");
    engine.Tap("music");
    // Switches music off again without telling its handler, so the last tap turns it on. The empty
    // string then shows that the handler is gone, and not that the tap was missed.
    music.SetCheckedState(false, false);
    EXPECT_EQ(std::exchange(heard, ""), "sound+ music+ ");

    music.RemoveCallback(named);
    engine.Tap("music");
    EXPECT_EQ(heard, "");
    EXPECT_TRUE(music.isChecked);
}

}  // namespace
}  // namespace jigsaw
