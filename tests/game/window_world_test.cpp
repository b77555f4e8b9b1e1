/*
 * Opens real windows, written as YAML into the data folder, and watches the ECS world that lives
 * inside them. The installer binds an initializer that turns five layout elements into entities
 * and a system that records each tick and signal, both into one engine-local probe. Tests act on
 * the widgets or publish requests to the world, let frames run, then read the probe, the widgets
 * and the error log. The probe's entities are usable only while their world lives, so a window has
 * to be opened before they are touched.
 */
#include <gmock/gmock.h>

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/render/raw_image.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/game_test.hpp"
#include "support/screen_test.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/image_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// What the world of the window under test has made and seen.
struct Probe {
    // Entities of layout elements 1 to 5, in this order. They turn false when their world ends.
    EcsEntity first, second, checkbox, label, picture;
    // Signals in the order in which the system saw them, until the fixture's reader empties the
    // list.
    std::vector<std::string> signals;
    int ticks = 0;
};

struct InitializerProbe final : IEcsInitializer {
    InitializerProbe(EcsWorld& world, WindowWidgets& window) : world(world), window(window) {}

    // Assigning a whole new probe also clears the ticks and signals, so a window shown again from
    // the pool starts from zero with entities of its new world.
    void OnAwake() override {
        EngineLocal<Probe>() = {.first = ExtensionsEntityButton::CreateEntityButton(
                                    world, *window.GetLayoutComponent<ButtonComponent>(1)),
                                .second = ExtensionsEntityButton::CreateEntityButton(
                                    world, *window.GetLayoutComponent<ButtonComponent>(2)),
                                .checkbox = ExtensionsEntityCheckbox::CreateEntityCheckbox(
                                    world, *window.GetLayoutComponent<CheckboxComponent>(3)),
                                .label = ExtensionsEntityLabel::CreateEntityLabel(
                                    world, *window.GetLayoutComponent<TextComponent>(4)),
                                .picture = ExtensionsEntityGraphics::CreateEntityGraphics(
                                    world, *window.GetLayoutComponent<ImageComponent>(5))};
        // Makes the checkbox start checked, which is why the first toggle after opening reports
        // "off".
        EngineLocal<Probe>().checkbox.Set<ComponentCheckboxDefaultSelected>();
    }

    EcsWorld& world;
    WindowWidgets& window;
};

struct SystemProbe final : IEcsSystem {
    void OnUpdate(float) override {
        Probe& probe = EngineLocal<Probe>();
        ++probe.ticks;
        // The first button is looked at before the second, so signals of one tick are listed in
        // this order and not in the order of the presses.
        if (probe.first.Has<SignalButtonInvoked>()) probe.signals.push_back("first");
        if (probe.second.Has<SignalButtonInvoked>()) probe.signals.push_back("second");
        // The signal carries the state that the checkbox was put into, which is recorded as a
        // word.
        if (const auto* toggle = probe.checkbox.TryGet<SignalCheckboxInvoked>())
            probe.signals.push_back(toggle->Value ? "on" : "off");
    }
};

struct InstallerProbe final : Installer {
    void InstallBindings(Container& container) override {
        BindSystems<InitializerProbe, SystemProbe>(container);
    }
};
JIGSAW_TYPE(InstallerProbe);

/// Lies in the window's layout, and takes what the container of the window's scene object gives.
struct ProbeInjected final : Component {
    static void Describe(Fields<ProbeInjected>&) {}
    void Inject(Injector& inject) override { inject(runnerWorld); }

    // Stays null when nothing injects the layout, which the tests tell apart from a wrong
    // container by comparing with null as well.
    IRunnerWorld* runnerWorld = nullptr;
};
JIGSAW_TYPE(ProbeInjected);

/// In the real game, whose services a world needs.
class WindowWorld : public GameTest {
protected:
    // The game has to be initialized before a window can be shown, and the data folder's assets
    // become a root so that files written by a test are found by address.
    WindowWorld() {
        game.Start();
        game.WaitProjectInitialized();
        game.Frames(5);
        Assets::AddRoot(DataFolder() / "assets");
    }

    // Writes the five shared parts and then the window that uses them. The address is relative to
    // the assets folder without its extension: "windows/World" becomes assets/windows/World.yaml.
    // The installer text is pasted in as the YAML value of InstallerWindowWorld, so it must be a
    // flow mapping such as "{}".
    static void WriteWindow(const std::string& address, const std::string& installer) {
        const std::filesystem::path file = DataFolder() / "assets" / (address + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        // The layout numbers its elements 1 to 5, and the window's components map puts a part into
        // each number. The probe's initializer asks for the same numbers with matching component
        // types, so the three have to change together.
        const std::pair<const char*, const char*> parts[] = {
            {"button", "{ButtonComponent: , Button: }"},
            {"checkbox", "{CheckboxComponent: , Button: }"},
            {"label", "{name: label, TextComponent: , Text: }"},
            {"image", "{ImageComponent: , RawImage: }"},
            {"layout", R"(
use: common/canvas
WindowLayout:
ProbeInjected:
children:
  - WindowLayoutElement: 1
  - WindowLayoutElement: 2
  - WindowLayoutElement: 3
  - WindowLayoutElement: 4
  - WindowLayoutElement: 5)"}};
        std::filesystem::create_directories(DataFolder() / "assets/parts");
        for (const auto& [name, yaml] : parts)
            WriteFile(DataFolder() / "assets/parts" / (std::string(name) + ".yaml"), yaml);
        WriteFile(file, R"(
DiContext:
WindowWidgets:
  createPool: true
  layouts:
    - windowLayout: parts/layout
      components: {1: parts/button, 2: parts/button, 3: parts/checkbox, 4: parts/label, 5: parts/image}
InstallerWorld: {bindInput: false, bindTransformable: false}
InstallerProbe:
InstallerWindowWorld: )" + installer +
                            "\n");
    }

    Handle<WindowWidgets> Show(const std::string& key) {
        return game.Await(game.Resolve<IServiceNavigation>().ShowWindow(key, nullptr, nullptr));
    }

    // The file has to be written before the window is asked for by its key.
    void Open(const std::string& installer = "{}") {
        WriteWindow("windows/World", installer);
        window = Show("World");
    }

    /// What the window's layout was injected with, and what the window's own container holds.
    std::pair<IRunnerWorld*, IRunnerWorld*> InjectedIntoTheLayout() const {
        // Returns the pointer held by the component in the spawned layout and the one resolved
        // from the window's own container. Equal pointers alone could both be null, so callers
        // also check for that.
        const auto* probe = window->WindowLayoutInstance()->Object().GetComponent<ProbeInjected>();
        return {probe ? probe->runnerWorld : nullptr,
                window->Object().GetComponent<DiContext>()->GetContainer().TryResolve<IRunnerWorld>()};
    }

    // Four frames give a press time to become a signal on a later tick. Taking the list away
    // leaves an empty one, so the next call reports only what happened since.
    std::vector<std::string> Signals() {
        game.Frames(4);
        return std::exchange(probe().signals, {});
    }

    static Probe& probe() { return EngineLocal<Probe>(); }
    // Reached through an entity, so it must not be called after the window's world has ended.
    static EcsWorld& World() { return probe().first.World(); }
    ButtonComponent& Button(int id) { return *window->GetLayoutComponent<ButtonComponent>(id); }
    CheckboxComponent& Checkbox() { return *window->GetLayoutComponent<CheckboxComponent>(3); }

    Handle<WindowWidgets> window;
};

TEST_F(WindowWorld, ADialogPausesTheWorldAndAHideEndsItForGood) {
    Open();
    WriteFile(DataFolder() / "assets/windows/Dialog.yaml",
              "WindowWidgets: {layouts: [common/canvas_layout]}");
    WriteFile(DataFolder() / "assets/common/canvas_layout.yaml", "{use: common/canvas, WindowLayout: }");
    // A copy of the handle outlives the probe's reset, so the test can still ask whether this very
    // entity is alive.
    const EcsEntity entity = probe().first;
    const Handle<WindowWidgets> dialog = Show("Dialog");
    // Read once the dialog is fully shown. Ticks during its opening do not matter, but the five
    // frames after it must add none.
    const int ticks = probe().ticks;
    game.Frames(5);
    EXPECT_EQ(probe().ticks, ticks);

    game.Await(dialog->Hide());
    // Ticking again while the old entity is still alive shows that the world was paused, not
    // rebuilt.
    EXPECT_GT(probe().ticks, ticks);
    EXPECT_TRUE(entity);

    // Taken before the hide, so the same image can be checked once its world has gone.
    const Handle<RawImage> image = window->GetLayoutComponent<ImageComponent>(5)->graphics.As<RawImage>();
    World().Publish(
        RequestTextureUpdate{probe().picture, std::make_shared<Texture>(Bitmap(2, 2), "picture")});
    game.Frames();
    // Without this check the later expectation of no texture would also pass if the request had
    // never worked.
    ASSERT_TRUE(image->texture);
    game.Await(window->Hide());
    EXPECT_FALSE(entity);
    EXPECT_FALSE(image->texture);

    // The window object is the same one, but its world is new. The checkbox is checked by default
    // again, so toggling it gives "off".
    ASSERT_EQ(Show("World"), window) << "it comes back from the pool";
    Button(1).RaiseClick();
    Checkbox().Toggle();
    EXPECT_THAT(Signals(), ElementsAre("first", "off"));
}

TEST_F(WindowWorld, AWindowThatTheWindowSystemOpensHasItsLayoutInjectedByItsOwnContainer) {
    Open();
    const auto [injected, own] = InjectedIntoTheLayout();
    EXPECT_EQ(injected, own);
    EXPECT_NE(injected, nullptr);
}

TEST_F(WindowWorld, ARequestThatHidesItsOwnWindowAtOnceEndsTheWorldCleanly) {
    Open();
    // The entity belongs to the world that its own request is about to end.
    const EcsEntity self = World().CreateEntity();
    // Ties the entity to the whole window, so an activity request for it hides the window and not
    // a widget inside.
    ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(self, *window);
    // An immediate transition ends the world while the request is being dealt with, with no
    // animation to delay it.
    World().Publish(RequestWindowObjectActivity{
        .Entity = self, .Value = false, .TransitionParameters = {.data = {.immediately = true}}});
    game.Frames(2);
    EXPECT_EQ(window->GetState(), ObjectState::Hidden);
    EXPECT_FALSE(self);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(WindowWorld, OnlyTheFirstPressOfAFrameIsASignalOnALaterTickForOneTick) {
    Open();
    // The second button is pressed first, so the result shows that the earliest press wins and not
    // the lowest number.
    Button(2).RaiseClick();
    Button(1).RaiseClick();
    // A click does not set the signal at once; it waits for a tick of the world.
    EXPECT_FALSE(probe().second.Has<SignalButtonInvoked>());
    // Four frames give a single entry, so the signal lasted one tick and the first button's press
    // was dropped.
    EXPECT_THAT(Signals(), ElementsAre("second"));
}

TEST_F(WindowWorld, WithMultitouchEveryPressIsASignal) {
    Open("{configWindowWorld: {enableMultitouch: true}}");
    // Three presses give two signals: both presses of button 1 fall in the same frame and show as
    // one. The list starts with "first" because of the order in which the system looks.
    for (const int id : {2, 1, 1}) Button(id).RaiseClick();
    EXPECT_THAT(Signals(), ElementsAre("first", "second"));
}

TEST_F(WindowWorld, ACheckboxSignalsWhatItWasToldToAndAFrozenOneSpringsBack) {
    Open();
    EXPECT_TRUE(Checkbox().isChecked);
    // The checkbox is already checked, yet the request still signals the state it asked for.
    World().Publish(RequestCheckboxState{probe().checkbox, true});
    EXPECT_THAT(Signals(), ElementsAre("on"));
    // With Call off the state changes to unchecked without a signal, which the check after the
    // freeze relies on.
    World().Publish(RequestCheckboxState{.Entity = probe().checkbox, .State = false, .Call = false});
    EXPECT_THAT(Signals(), IsEmpty());

    // Freezes the interactables of this world, so neither the toggle nor the click below gets
    // through.
    ExtensionsEntityInteractable::SetInteractablesActive(World(), false);
    Checkbox().Toggle();
    Button(1).RaiseClick();
    EXPECT_THAT(Signals(), IsEmpty());
    // It was unchecked before the toggle, so unchecked again means that it sprang back; a toggle
    // that held would read true.
    EXPECT_FALSE(Checkbox().isChecked);

    World().Publish(RequestCheckboxRemove{probe().checkbox});
    game.Frames();
    // With its entity removed the checkbox is no longer held by the freeze, and the toggle stays.
    Checkbox().Toggle();
    EXPECT_TRUE(Checkbox().isChecked);
    EXPECT_FALSE(probe().checkbox);
}

TEST_F(WindowWorld, AButtonEntityMadeAfterTheWorldStartedNeverSignals) {
    Open();
    // A second entity for a button that already has one from the initializer. The press reaches
    // the older entity only.
    const EcsEntity late = ExtensionsEntityButton::CreateEntityButton(World(), Button(1));
    Button(1).RaiseClick();
    bool signalled = false;
    // A signal lasts one tick, so the entity is asked after each frame; one look at the end could
    // miss it.
    for (int frame = 0; frame < 4; ++frame) {
        game.Frames();
        signalled = signalled || late.Has<SignalButtonInvoked>();
    }
    EXPECT_FALSE(signalled);
    EXPECT_THAT(std::exchange(probe().signals, {}), ElementsAre("first"));
}

TEST_F(WindowWorld, RequestsReachTheWidgetsAndOneWithoutATargetStopsNothing) {
    Open();
    const std::string key = "Puzzle.PuzzleCompleted";
    const std::string text = game.Resolve<IServiceLocalization>().GetText(key);
    // The target is a button without a label. Plain text for it is dropped silently, while the
    // request by key below logs an error with the translated text.
    World().Publish(RequestLabelUpdate{probe().first, "dropped"});
    World().Publish(RequestLabelUpdateByKey{probe().first, key});
    // The localized text takes the place of {0}, so the label reads as the text in square
    // brackets.
    World().Publish(RequestLabelUpdateByKey{probe().label, key, "[{0}]"});
    // A bare entity has no window object to hide, which logs the second expected error. The
    // request after it must still be carried out.
    World().Publish(RequestWindowObjectActivity{World().CreateEntity(), false});
    // Besides the button itself this hides the layout element around it, so both are checked
    // below.
    World().Publish(
        RequestWindowObjectActivity{.Entity = probe().second, .Value = false, .ShowHideLayoutElement = true});
    game.Frames();

    EXPECT_THAT(log.TakeErrors(), ElementsAre("Null label when trying update by " + text,
                                              HasSubstr("MarkerViewWindowObjectActivity is null on")));
    EXPECT_EQ(game.TextOf("label"), "[" + text + "]");
    EXPECT_FALSE(probe().second.Has<ComponentViewWindowObjectActive>());
    EXPECT_FALSE(Button(2).IsVisibleSelf());
    EXPECT_FALSE(window->GetLayoutElement(2)->IsVisibleSelf());
}

TEST_F(WindowWorld, AWindowInASceneShowsItselfAndEndsWithTheScene) {
    // The installer option lets the window object drive the lifecycle, since no navigation call
    // shows this window.
    WriteWindow("scenes/WithWindow", "{simulateLifecycleFromWindowObject: true}");
    window = game.LoadScene("WithWindow").GetComponent<WindowWidgets>();
    game.Frames(2);
    EXPECT_EQ(window->GetState(), ObjectState::Shown);
    EXPECT_TRUE(window->LayoutReady);
    // It names no configuration of its view model, which is no failure to load one.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    // Its layout, spawned from a template of its own, is injected as what the scene writes.
    const auto [injected, own] = InjectedIntoTheLayout();
    EXPECT_EQ(injected, own);
    EXPECT_NE(injected, nullptr);
    Button(1).RaiseClick();
    EXPECT_THAT(Signals(), ElementsAre("first"));

    // Held across the scene change, so its disposal can be checked after the window has gone.
    const ViewModelPtr viewModel = window->ViewModel();
    WriteFile(DataFolder() / "assets/scenes/Empty.yaml", "{}");
    // Loading another scene ends the window's world without any call to hide it.
    game.LoadScene("Empty");
    EXPECT_TRUE(viewModel->IsDisposed());
    EXPECT_FALSE(probe().first);
}

}  // namespace
}  // namespace jigsaw
