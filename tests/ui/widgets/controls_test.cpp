// The widgets that the player acts on, and the linker.
#include "ui/widgets/actions/component_button.hpp"
#include "ui/widgets/widget_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ButtonWidgets = WidgetTest;
using CheckboxWidgets = WidgetTest;
using InputWidgets = WidgetTest;
using DropdownWidgets = WidgetTest;
using LinkerWidgets = WidgetTest;

// A command whose task stays pending until a test completes `done`, so a test decides when and how
// the work ends. Each call that gets past the throw records its token and window, which lets a
// test see later whether that very call was cancelled.
struct CommandSlow : ICommandActionWidget {
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets> window,
                        CancellationToken token) override {
        // This throws before the token is recorded and before a task exists, so the caller meets a
        // plain exception instead of a failed task.
        if (throwsAtOnce) throw std::runtime_error("broken");
        tokens.push_back(token);
        lastWindow = window;
        // All calls share one source: once `done` is completed, a later call gets a task that has
        // already ended.
        return done.GetTask();
    }

    TaskSource<> done;
    std::vector<CancellationToken> tokens;
    Handle<WindowWidgets> lastWindow;
    bool throwsAtOnce = false;
};

// The button finds its spinner by name: `componentSpinner: wait` points at the sibling widget
// below it.
constexpr auto ButtonWithSpinner = R"(
- {use: common/button_primary, tag: go, text: Go, componentSpinner: wait}
- {use: common/spinner, name: wait})";

// Covers both ways a command can fail, through its task and by throwing out of the call itself.
// Either way the spinner must go and the error must reach the log.
TEST_F(ButtonWidgets, SpinWhileTheirCommandRunsHoweverItEnds) {
    auto& command = Bound<CommandSlow>();
    OpenScreen(ButtonWithSpinner, "configActions: {go: CommandSlow}");
    EXPECT_FALSE(engine.IsVisible("wait"));

    engine.Tap("go");
    engine.Seconds(1);
    ASSERT_EQ(command.tokens.size(), 1);
    EXPECT_EQ(command.lastWindow, window);
    EXPECT_TRUE(engine.IsVisible("wait"));
    const RectTransform& arc = engine.Find("wait/arc").Transform();
    // The rotation is read anew at each call, so two calls some time apart show whether the arc
    // moves.
    const auto turn = [&] { return arc.LocalRotation(); };
    const float before = turn();
    engine.Seconds(0.2);
    EXPECT_NE(turn(), before) << "the spinner stands still";

    // The command fails through its task here, and the half second that follows gives the spinner
    // time to hide.
    command.done.TrySetException(std::make_exception_ptr(std::runtime_error("failed")));
    engine.Seconds(0.5);
    EXPECT_FALSE(engine.IsVisible("wait"));
    EXPECT_EQ(turn(), 0) << "a hidden spinner goes on turning";
    // A command that ended by itself, even with an error, is not a cancelled one, so its token
    // stays untouched.
    EXPECT_FALSE(command.tokens[0].IsCancellationRequested());

    // `done` already holds the first failure, so the flag is what makes this second tap fail in a
    // different way, with "broken" and without a task.
    command.throwsAtOnce = true;
    engine.Tap("go");
    engine.Seconds(0.5);
    EXPECT_FALSE(engine.IsVisible("wait"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("failed"), HasSubstr("broken")));
}

// The first round hides the window in the ordinary way, and the second also destroys it before a
// frame has run, when the button gets no further update in which to notice the hide.
TEST_F(ButtonWidgets, CancelTheirCommandWithinAFrameOfTheHideEvenIfThatDestroysThem) {
    auto& command = Bound<CommandSlow>();
    for (const bool destroyed : {false, true}) {
        OpenScreen(ButtonWithSpinner, "configActions: {go: CommandSlow}");
        engine.Tap("go");
        engine.Frames(5);
        // The command object outlives both rounds and gains one token in each, so `back()` is the
        // token of the current round.
        ASSERT_FALSE(command.tokens.back().IsCancellationRequested());

        // The hide is not awaited, because awaiting it would run more frames than the single one
        // in which the cancellation has to come.
        window->Hide({.data = {.immediately = destroyed}}).Forget();
        if (destroyed) window->Object().DestroyNow();
        engine.Frames();
        EXPECT_TRUE(command.tokens.back().IsCancellationRequested());
        // Gives a hide that is still running time to finish before the next round opens its
        // screen.
        engine.Seconds(1);
    }
}

// A pooled window that hides and shows again between two frames is never seen hiding: its next use must not
// keep the command of the one before running.
TEST_F(ButtonWidgets, CancelTheirCommandWhenTheirPooledWindowComesBackBeforeTheyLookAgain) {
    auto& command = Bound<CommandSlow>();
    // Returns the task of the show without waiting for it, so that the second opening can be
    // started without a frame in between.
    const auto open = [&] {
        return BeginScreen(ButtonWithSpinner, Build("configActions: {go: CommandSlow}"),
                           "{createPool: true}");
    };
    engine.Await(open());
    const Handle<WindowWidgets> first = window;
    engine.Tap("go");
    engine.Frames(5);
    ASSERT_EQ(command.tokens.size(), 1);

    window->Hide({.data = {.immediately = true}}).Forget();
    const Task<> again = open();
    // The case is real only if the pool hands back the same window. A fresh one would have no old
    // command to cancel.
    ASSERT_EQ(window, first);
    engine.Frames();
    EXPECT_TRUE(command.tokens[0].IsCancellationRequested());
    engine.Await(again);
    EXPECT_FALSE(engine.IsVisible("wait"));
}

// A button hides by default when the passed model has no action for its tag, and
// `hideIfNullPassed: false` turns that off.
TEST_F(ButtonWidgets, AreHiddenForAsLongAsTheyHaveNoAction) {
    OpenScreen(R"(
- {use: common/button_primary, tag: go}
- {use: common/button_primary, tag: always, hideIfNullPassed: false})",
               "{}");
    EXPECT_FALSE(engine.IsVisible("go"));
    EXPECT_TRUE(engine.IsVisible("always"));

    // A model passed to the open window brings the button back, and the tap then has to reach the
    // newly passed action.
    Pass("configActions: {go: !modifier editing}");
    engine.Frames();
    engine.Tap("go");
    EXPECT_TRUE(window->ViewModel()->Context()->OwnerModifiers->IsModifierActive("editing"));
}

// Both models have an action under `target`, each switching on a different modifier, so the active
// modifier tells which model the link was resolved in.
TEST_F(ButtonWidgets, LinkToAnotherKeyOfTheirOwnViewModelOrOfItsParent) {
    const ViewModelPtr parent = Build("configActions: {target: !modifier of_parent}");
    const ViewModelPtr child = Build(R"(
configActions: {target: !modifier own, near: !link target, far: !link {keyToInvoke: target, callParent: true}})",
                                     parent.get());
    engine.Await(BeginScreen(
        "[{use: common/button_primary, tag: near}, {use: common/button_primary, tag: far}]", child));
    // The child's action is also checked through the parent's modifiers, which works because the
    // two models share one set.
    const OwnerModifiers& modifiers = *parent->Context()->OwnerModifiers;

    engine.Tap("near");
    EXPECT_TRUE(modifiers.IsModifierActive("own"));
    // This must be checked before `far` is tapped, since after that both modifiers are active.
    EXPECT_FALSE(modifiers.IsModifierActive("of_parent"));
    engine.Tap("far");
    EXPECT_TRUE(modifiers.IsModifierActive("of_parent"));
}

// The hide that a show schedules is not called off when a later tap hides the hint early, so it
// can also cut a later show short.
TEST_F(ButtonWidgets, ShowAHintForItsTimeUnlessAnEarlierShowsHideIsStillDue) {
    OpenScreen(R"(
- use: common/button_primary
  name: ask
  modules+: [{type: ModuleButtonShowElementOnClick, windowComponentToShow: hint, shownDuration: 2}]
- {use: common/text, name: hint, text: Hint, hiddenByDefault: true})",
               "{}");

    // Leaving aside the time the taps take, they fall at 0, 0.5 and 1 second, and each one flips
    // the hint. The hides of the two shows are then due at 2 and 3 seconds.
    for (const bool shown : {true, false, true}) {
        engine.Tap("ask");
        engine.Seconds(0.5);
        EXPECT_EQ(engine.IsVisible("hint"), shown);
    }
    // This brings the clock to about 2.8 seconds. The last show's own hide is not due until 3, so
    // a hidden hint proves that the first one's hide came.
    engine.Seconds(1.3);
    EXPECT_FALSE(engine.IsVisible("hint")) << "the first show's hide, two seconds after it, still comes";

    // Lets the hide due at 3 seconds pass too, so that the next tap starts with none pending and
    // the hint stays for its full two seconds.
    engine.Seconds(1.5);
    engine.Tap("ask");
    engine.Seconds(1.5);
    EXPECT_TRUE(engine.IsVisible("hint"));
    engine.Seconds(1);
    EXPECT_FALSE(engine.IsVisible("hint"));
}

// A checkbox state that keeps a list of its writes, so a test can tell a write by the widget from
// a change made in the service.
struct ContainerMusic : IContainerCheckbox, Changing {
    bool GetValue(IViewModelWidget&) override { return isOn; }
    void SetValue(bool value, IViewModelWidget&, WindowWidgets*) override { writes.push_back(isOn = value); }
    // Switching on is always allowed, and switching off is refused while `mustStayOn` is set.
    bool CanValueBeSet(bool value, IViewModelWidget&) override { return value || !mustStayOn; }

    bool isOn = true;
    bool mustStayOn = false;
    std::vector<bool> writes;
};

struct ProviderNoCheckbox : IProviderCheckbox {
    std::shared_ptr<IContainerCheckbox> GetCheckbox(const IContextViewModel&) override { return nullptr; }
};

TEST_F(CheckboxWidgets, WriteOnlyWhatThePlayerChoosesAndIsAllowed) {
    auto& music = Bound<ContainerMusic>();
    Bound<ProviderNoCheckbox>();
    OpenScreen("[{use: common/switch_row, tag: music}, {use: common/switch_row, tag: loose}]",
               "configCheckboxes: {music: ContainerMusic, loose: !provider ProviderNoCheckbox}");
    const auto& checkbox = Tagged<CheckboxComponent>("music");
    EXPECT_TRUE(checkbox.isChecked);

    engine.Tap("music");
    EXPECT_FALSE(checkbox.isChecked);

    // The service changes its own state without a call to `SetValue`, and `OnChanged` makes the
    // widget read it again. The tap that follows asks for false, which `CanValueBeSet` now
    // refuses.
    music.isOn = music.mustStayOn = true;
    music.OnChanged();
    EXPECT_TRUE(checkbox.isChecked);
    engine.Tap("music");
    EXPECT_TRUE(checkbox.isChecked);

    // A checkbox whose provider gives no container has nothing to ask or write to, yet it still
    // toggles.
    engine.Tap("loose");
    EXPECT_TRUE(Tagged<CheckboxComponent>("loose").isChecked);
    // The one entry comes from the first tap. Neither reading the value, nor the service's change,
    // nor the refused tap may add another.
    EXPECT_THAT(music.writes, ElementsAre(false));
}

TEST_F(CheckboxWidgets, CanWriteBackAtEachPass) {
    const auto& music = Bound<ContainerMusic>();
    OpenScreen("- {use: common/switch, tag: music, callOnPassViewModel: true}",
               "configCheckboxes: {music: ContainerMusic}");
    window->UpdateFromViewModel();
    // One write comes from the pass at opening and one from the update, each giving back the value
    // just read.
    EXPECT_THAT(music.writes, ElementsAre(true, true));
}

struct Switches {
    bool sound = true;
    bool music = false;
};

// The service takes and returns its record as a whole, so whoever changes one flag has to carry
// the other one along. `sets` counts the writes.
struct ServiceSwitches {
    Switches GetState() const { return state; }
    void SetState(Switches next) {
        state = next;
        ++sets;
    }

    Switches state;
    int sets = 0;
};

// The member pointer picks the flag, so the two checkboxes differ in nothing but the field they
// read and write.
struct CheckboxSound final : ContainerCheckboxStateFlag<ServiceSwitches, &Switches::sound> {
    using ContainerCheckboxStateFlag::ContainerCheckboxStateFlag;
};
struct CheckboxMusic final : ContainerCheckboxStateFlag<ServiceSwitches, &Switches::music> {
    using ContainerCheckboxStateFlag::ContainerCheckboxStateFlag;
};

TEST_F(CheckboxWidgets, OverAFlagOfAServicesRecordWriteBackThatFlagAlone) {
    auto& service = Bound<ServiceSwitches>();
    container.Bind<CheckboxSound>();
    container.Bind<CheckboxMusic>();
    OpenScreen("[{use: common/switch_row, tag: sound}, {use: common/switch_row, tag: music}]",
               "configCheckboxes: {sound: CheckboxSound, music: CheckboxMusic}");
    EXPECT_TRUE(Tagged<CheckboxComponent>("sound").isChecked);
    EXPECT_FALSE(Tagged<CheckboxComponent>("music").isChecked);

    engine.Tap("music");
    EXPECT_TRUE(service.state.music && service.state.sound);
    // This tap is the telling one: `music` is now true although a new `Switches` has it false, so
    // a write that started from a default record would lose it.
    engine.Tap("sound");
    EXPECT_TRUE(service.state.music);
    EXPECT_FALSE(service.state.sound);
    EXPECT_EQ(service.sets, 2);
}

struct ContainerSpeed : IContainerInputFloat {
    float GetValue(const IContextViewModel&) override { return speed; }
    void SetValue(float value, const IContextViewModel&, WindowWidgets*) override { speed = value; }
    float speed = 0.5f;
};

TEST_F(InputWidgets, WriteBackOnlyWhatReadsAsANumber) {
    const auto& container = Bound<ContainerSpeed>();
    OpenScreen("- {use: common/input, tag: speed}", "configInput: {speed: ContainerSpeed}");
    auto& field = Tagged<InputFieldComponent>("speed");
    EXPECT_EQ(field.GetText(), "0.5");

    // The first text, spaces included, reads as -150, and each later one must leave that value
    // alone. 1e40 is a number but lies beyond the range of a float, whose largest value is about
    // 3.4e38.
    for (const char* typed : {" -1.5e2 ", "1,5", "", "NaN", "-Infinity", "0x10", "1e40"}) {
        field.SetText(typed);
        EXPECT_EQ(container.speed, -150) << typed;
    }
    // The new model has no container for the field. The pass and the edit after it together log
    // the same error twice, and neither may throw.
    Pass("{}");
    field.SetText("3");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("ContainerInput is null when passed to speed"),
                                              HasSubstr("ContainerInput is null when passed to speed")));
}

// Writes by the widget are stored without an announcement, so a test has to call `OnChanged`
// itself after it changes `isOpen`.
struct ContainerOpen : IContainerDropdown, Changing {
    bool GetValue(IViewModelWidget&) override { return isOpen; }
    void SetValue(IViewModelWidget&, bool value) override { isOpen = value; }
    bool isOpen = true;
};

TEST_F(DropdownWidgets, OpenAndCloseInStepWithTheirService) {
    auto& service = Bound<ContainerOpen>();
    OpenScreen("- {use: common/dropdown, tag: fruit, text: Choose}",
               "configDropdowns: {fruit: ContainerOpen}");
    const auto& list = Tagged<DropdownComponent>("fruit").list;
    EXPECT_TRUE(list->IsVisibleSelf());

    engine.Tap("fruit/label");
    EXPECT_FALSE(service.isOpen);

    service.isOpen = true;
    service.OnChanged();
    EXPECT_TRUE(list->IsVisibleSelf());

    // A model without any dropdown settings still has the component but no entry for `fruit`, and
    // passing it must close the list that the old service had opened.
    const ViewModelPtr bare = Build("{}");
    EXPECT_TRUE(bare->GetComponent<ComponentViewModelDropdown>()) << "every view model has one";
    window->DoPassViewModel(bare);
    EXPECT_FALSE(list->IsVisibleSelf());
}

TEST_F(LinkerWidgets, HoldOneWorkingCopyOfTheLatestTemplate) {
    for (const std::string name : {"first", "second", "third"})
        Write(name, "{use: common/text, tag: " + name + ", createPool: true}");
    // Doubled braces are literal ones in fmt. For "first" this gives `{configLinker: {slot:
    // first}, configLabels: {first: !text Linked}}`, so the loaded copy can prove that it received
    // the model too.
    const auto linking = [](const std::string& name) {
        return fmt::format("{{configLinker: {{slot: {0}}}, configLabels: {{{0}: !text Linked}}}}", name);
    };
    OpenScreen("- {height: 99, ComponentLinker: {tag: slot, loadOnPassViewModel: true}, LinkerComponent: }",
               linking("first"));
    const LinkerComponent& slot = *Tagged<ComponentLinker>("slot").targetComponent;
    EXPECT_EQ(engine.TextOf("first"), "Linked");
    EXPECT_EQ(slot.subObjects.size(), 1);
    const Handle<WindowObject> first = slot.Get();

    // The third template is passed with no wait after the second, so the linker has to end with
    // the latest one alone, whatever became of the load in between.
    Pass(linking("second"));
    Pass(linking("third"));
    engine.Seconds(0.5);
    EXPECT_EQ(engine.TextOf("third"), "Linked");
    EXPECT_EQ(slot.Object().ChildCount(), 1);
    // The templates ask for a pool with `createPool: true`, but a linker's copy is destroyed all
    // the same, which empties the handle.
    EXPECT_FALSE(first) << "a cleaned-up copy is destroyed, not kept in a pool";
}

// Two linkers differ only in `loadOnPassViewModel`, so one pair of passes shows both behaviours
// side by side.
TEST_F(LinkerWidgets, LoadANewTemplateOnItsPassOnlyWhenAskedAndElseAtTheirNextShow) {
    for (const std::string name : {"one", "two", "three", "four"})
        Write(name, "{use: common/text, tag: " + name + "}");
    const auto linking = [](const std::string& waiting, const std::string& onPass) {
        return fmt::format(
            "{{configLinker: {{waiting: {0}, on_pass: {1}}}, "
            "configLabels: {{{0}: !text Linked, {1}: !text Linked}}}}",
            waiting, onPass);
    };
    OpenScreen(R"(
- {height: 99, ComponentLinker: {tag: waiting}, LinkerComponent: }
- {height: 99, ComponentLinker: {tag: on_pass, loadOnPassViewModel: true}, LinkerComponent: })",
               linking("one", "three"));
    ComponentLinker& waiting = Tagged<ComponentLinker>("waiting");
    EXPECT_EQ(engine.TextOf("one"), "Linked") << "the show loads both";
    EXPECT_EQ(engine.TextOf("three"), "Linked");

    Pass(linking("two", "four"));
    engine.Seconds(0.5);
    EXPECT_EQ(waiting.Object().ChildCount(), 0) << "the old one goes, and the new one waits for a show";
    EXPECT_EQ(engine.TextOf("four"), "Linked");

    // Hiding and showing the linker itself, without a new pass, is enough to load the template it
    // was last given.
    engine.Await(waiting.Hide({.data = {.immediately = true}}));
    engine.Await(waiting.Show({.data = {.immediately = true}}));
    engine.Seconds(0.5);
    EXPECT_EQ(engine.TextOf("two"), "Linked");
    EXPECT_EQ(waiting.Object().ChildCount(), 1);
}

}  // namespace
}  // namespace jigsaw
