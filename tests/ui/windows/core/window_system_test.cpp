/*
 * Drives the window system through its static interface: templates and settings go in as short
 * scripts, and hook names, depths, focus and visibility come out for comparison. A test usually
 * defines its templates under a key, shows or hides windows, and then advances the engine by
 * frames, because most transitions run over time. Probes write their hooks into one shared trace,
 * and taking from it also removes what was taken, so a take before a step decides what the next
 * take can contain. Logged errors are taken in the same way. Tests that need other settings or
 * rows destroy the running system and instantiate a new one from a rewritten template.
 */
#include "engine/input/input_queue.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/screen.hpp"
#include "probes.hpp"
#include "support/runtime_test.hpp"
#include "support/scene_test.hpp"
#include "ui/windows/core/window_settings.hpp"
#include "ui/windows/utilities/window_utils.hpp"

namespace jigsaw {
namespace {

using namespace testing;
using enum ObjectState;

// Fixture of the tests that need a running window system; it adds shorthands for listing open
// windows, waiting on a state and skipping transitions.
class Windows : public ProbeTest {
protected:
    // Keeps the order in which the system lists its open windows, so a comparison checks order as
    // well as membership. The instance of a listed item is dereferenced unchecked, so no item may
    // have lost its window.
    static std::vector<std::string> OpenKeys() {
        std::vector<std::string> keys;
        for (const WindowItem& item : WindowSystem::GetCurrentOpened())
            keys.push_back(item.instance->KeyWindow);
        return keys;
    }

    // Advances the engine until the state is reached. The object is held by reference and read
    // again on later frames, so it must stay alive for the whole wait.
    void WaitFor(const WindowObject& object, ObjectState state) {
        engine.WaitUntil([&] { return object.GetState() == state; });
    }

    // Makes a show or hide finish within the call, so its result can be read without advancing a
    // frame.
    static inline const TransitionParameters Now{.data = {.immediately = true}};
};

TEST_F(Windows, RunTheirHooksInOrderAndAreDrawnOnlyOnceTheyHaveTheirData) {
    Define("A", "", "{Probe: {tag: child}}");
    // The callback is not run by this call: its "data" entry must come after both init hooks,
    // which the first frame brings.
    const auto show = WindowSystem::Show("A", [](WindowBase&) { Trace::Add("data"); });
    const Handle<WindowBase> window = WindowSystem::FindOpened("A");
    // After one frame the window is initialised, child before parent, and has its data, yet it
    // must still not be drawn.
    engine.Frames();
    EXPECT_THAT(Trace::Take(), ElementsAre("child:init", "A:init", "data"));
    EXPECT_FALSE(engine.IsVisible("A"));

    // The second frame starts the show, and from here on the window is visible although its
    // transition has hardly begun.
    engine.Frames();
    ASSERT_EQ(window->GetState(), Showing);
    EXPECT_TRUE(engine.IsVisible("A"));
    const double begin = Time::Now();
    WaitFor(*window, Shown);
    // The transition takes 0.3 s and two further frames at 60 per second, about 0.333 s in all.
    // The tolerance of 1.1 / 60 s allows one frame more or less.
    EXPECT_NEAR(Time::Now() - begin, 0.3 + 2.0 / 60, 1.1 / 60);
    EXPECT_EQ(engine.Await(show), window);
    // Focus, begin and ready go from the window to its child, while the end hook reaches the child
    // first, so a window ends its show after its contents have.
    EXPECT_THAT(Trace::Take(),
                ElementsAre("A:focus-took", "child:focus-took", "A:show-begin", "child:show-begin",
                            "child:show-end", "A:show-end", "A:ready", "child:ready"));

    engine.Await(window->Hide());
    // Hiding mirrors the show: focus goes first, the begin hook runs from the window down, and the
    // end and deinit hooks run from the child up.
    EXPECT_THAT(Trace::Take(),
                ElementsAre("A:focus-lost", "child:focus-lost", "A:hide-begin", "child:hide-begin",
                            "child:hide-end", "A:hide-end", "child:deinit", "A:deinit"));
    // A window without a pool is destroyed after its hide, and the handle turns false once the
    // object is gone.
    engine.Frames(2);
    EXPECT_FALSE(window);
}

TEST_F(Windows, ShowWithinTheCallWhenAskedToAndOutliveTheScene) {
    Define("A");
    Write("scenes/empty", "name: empty");
    // The task already has its result here, as no frame has run since the call.
    const Handle<WindowBase> window = WindowSystem::Show("A", {}, Now).Result();
    engine.LoadScene("empty");
    EXPECT_EQ(window->GetState(), Shown);
    EXPECT_TRUE(window->LayoutReady);
    // The size shows that the layout was done as well, not merely the state set.
    EXPECT_EQ(window->GetCanvas()->Transform().Size(), Vector2(1080, 1920));
}

TEST_F(Windows, AnUnknownKeyIsLoggedAndGivesNoWindow) {
    Define("parts/A");
    // A template defined at parts/A cannot be opened by that path either; it gives the same single
    // error as a key that has no template at all.
    for (const char* key : {"Nothing", "parts/A"}) {
        EXPECT_FALSE(WindowSystem::Show(key).Result());
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre("Window Source is null, did you forget to collect your screens?"));
    }
}

TEST_F(Windows, ARowOfTheTableGivesAKeyItsTemplateAndParameters) {
    Define("A");
    // Key B occurs twice: the first row must win and the second must only cause a warning. Key C
    // gives a layer but leaves out overrideLayer, so its -1 must have no effect.
    Write("system",
          "WindowSystem: {settings: config/window_settings, windows: ["
          "{keyWindow: B, template: windows/A, parameters: {overrideLayer: true, layer: -1}}, "
          "{keyWindow: B, template: windows/A}, {keyWindow: C, template: windows/A, parameters: {layer: "
          "-1}}]}");
    // The table belongs to the system being instantiated, so the running one has to be gone before
    // the new one is loaded.
    WindowSystem::InstanceWindowSystem()->Object().DestroyNow();
    Instantiate(Templates::Load("system"));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("Window with hash `B` already exists in windows hash map!"));

    const WindowBase& window = Open("B");
    // A layer is worth 10 units of depth, so layer -1 starts at -10. Had the second row for B won,
    // the window would lie on layer 0 at depth 0.
    EXPECT_EQ(window.GetDepth(), -10);
    EXPECT_EQ(window.GetZDepth(), -1000);
    EXPECT_EQ(window.GetCanvasOrder(), -1000);
    // A layer without its flag overrides nothing.
    EXPECT_EQ(Open("C").preferences.layer, 0);
}

TEST_F(Windows, TheirCamerasAndCanvasesTakeTheSettingsOrthographicOrInPerspective) {
    Define("A");
    Define("B", "preferences: {renderMode: ScreenSpaceCamera}");
    // Opened under the default settings, to give the values that the rewritten settings below must
    // replace.
    WindowBase& before = Open("A");
    EXPECT_TRUE(before.workCamera->Orthographic());
    EXPECT_FLOAT_EQ(before.workCamera->OrthographicSize(), 5);
    EXPECT_FLOAT_EQ(before.workCamera->NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(before.workCamera->FarClipPlane(), 1000);
    EXPECT_FALSE(before.GetCanvas()->pixelPerfect);
    before.Hide({.data = {.immediately = true}}).Forget();

    // The orthographic and perspective values all differ, so a camera that took a value from the
    // wrong group would be noticed.
    Write("windows_settings",
          "type: WindowSystemSettings\n"
          "camera: {orthographicSize: 8, orthographicNearClippingPlane: 1, "
          "orthographicFarClippingPlane: 60, perspectiveSize: 40, perspectiveNearClippingPlane: 2, "
          "perspectiveFarClippingPlane: 500}\n"
          "canvas: {pixelPerfect: true}\n"
          "layers: {depthStep: 20}");
    Write("system", "WindowSystem: {settings: windows_settings}");
    WindowSystem::InstanceWindowSystem()->Object().DestroyNow();
    Instantiate(Templates::Load("system"));
    WindowBase& a = Open("A");
    EXPECT_FLOAT_EQ(a.workCamera->OrthographicSize(), 8);
    EXPECT_FLOAT_EQ(a.workCamera->NearClipPlane(), 1);
    EXPECT_FLOAT_EQ(a.workCamera->FarClipPlane(), 60);
    // Its canvas lies beyond the far plane.
    std::vector<Canvas*> drawn;
    Canvas::InDrawOrder(drawn);
    EXPECT_THAT(drawn, Not(Contains(a.GetCanvas())));
    // 50 lies between the orthographic planes at 1 and 60, so the canvas comes back among those
    // drawn.
    a.GetCanvas()->planeDistance = 50;
    Canvas::InDrawOrder(drawn);
    EXPECT_THAT(drawn, Contains(a.GetCanvas()));
    // A template loaded under these settings snaps as they say, whatever its window's own render mode.
    const WindowBase& b = Open("B");
    EXPECT_TRUE(b.GetCanvas()->pixelPerfect);
    // One step of a layer's band, which is now 21 deep.
    EXPECT_FLOAT_EQ(b.GetDepth(), a.GetDepth() + 0.021f);

    // In perspective the same canvas lies within the planes, and still covers the screen.
    a.SetAsPerspective();
    EXPECT_EQ(a.preferences.cameraMode, WindowCameraMode::Perspective);
    EXPECT_FALSE(a.workCamera->Orthographic());
    EXPECT_FLOAT_EQ(a.workCamera->FieldOfView(), 40);
    EXPECT_FLOAT_EQ(a.workCamera->NearClipPlane(), 2);
    EXPECT_FLOAT_EQ(a.workCamera->FarClipPlane(), 500);
    // 100 is beyond the orthographic far plane at 60 but within the perspective planes at 2 and
    // 500, so the canvas can be drawn only if the camera really took the perspective planes.
    a.GetCanvas()->planeDistance = 100;
    // The canvas has to be fitted again after its distance and the camera mode have changed;
    // otherwise the corner check below would measure the old size.
    Canvas::FitAll();
    Canvas::InDrawOrder(drawn);
    EXPECT_THAT(drawn, Contains(a.GetCanvas()));
    const RectTransform& canvas = a.GetCanvas()->Transform();
    // The upper right corner of the canvas, brought into screen coordinates, must fall on the
    // upper right corner of the screen.
    EXPECT_THAT(LocalToScreen(canvas.Object()).TransformPoint(canvas.LocalRect().Max()),
                IsAt(Screen::Size().x, Screen::Size().y));
    // Switching back must restore the orthographic values from the settings, not leave the
    // perspective ones in place.
    a.SetAsOrthographic();
    EXPECT_TRUE(a.workCamera->Orthographic());
    EXPECT_FLOAT_EQ(a.workCamera->FarClipPlane(), 60);

    // Settings that are not orthographic by default give the others a perspective camera.
    Write("settings_deep",
          "type: WindowSystemSettings\ncamera: {orthographicDefault: false, perspectiveSize: 30}");
    Write("system_deep", "WindowSystem: {settings: settings_deep}");
    WindowSystem::InstanceWindowSystem()->Object().DestroyNow();
    Instantiate(Templates::Load("system_deep"));
    // The window names its own camera mode, which must win over the default of the settings.
    Define("P", "preferences: {cameraMode: Orthographic}");
    const Camera& deep = *Open("A").workCamera;
    EXPECT_FALSE(deep.Orthographic());
    EXPECT_FLOAT_EQ(deep.FieldOfView(), 30);
    EXPECT_TRUE(Open("P").workCamera->Orthographic());
}

TEST_F(Windows, TwoShowsOfASingleInstanceShareOneWindowAlsoFromThePool) {
    Define("A", "createPool: true, preferences: {singleInstance: true}");
    // The first round creates the window and the hide at its end puts it into the pool; the second
    // round must share the pooled one in the same way.
    for (int round = 0; round < 2; ++round) {
        int calls = 0;
        const auto first = WindowSystem::Show("A", [&](WindowBase&) { ++calls; });
        const auto second = WindowSystem::Show("A", [&](WindowBase&) { ++calls; });
        EXPECT_EQ(engine.Await(first), engine.Await(second));
        // Sharing a window must not lose a caller's data callback: both run, although one window
        // is opened.
        EXPECT_EQ(calls, 2);
        EXPECT_THAT(OpenKeys(), ElementsAre("A"));
        engine.Await(first.Result()->Hide());
    }
    // One that is hiding has closed already.
    WindowBase& hiding = *engine.Await(WindowSystem::Show("A"));
    // The hide has begun but not ended when the next show is asked for. That show must get a
    // different window, even though the key allows a single instance.
    hiding.Hide().Forget();
    EXPECT_NE(engine.Await(WindowSystem::Show("A")), &hiding);
}

TEST_F(Windows, ADialogLiesOverItsScreenAndHoldsTheFocusUntilItsHideBegins) {
    Define("Screen");
    Define("Dialog");
    // Lies one layer higher and refuses the focus, so it must affect neither the depth of the
    // dialog nor who loses the focus to it.
    Define("Toast", "preferences: {layer: 1, takeFocus: false}");
    Open("Screen");
    Open("Toast");
    // Drops the hooks of the windows opened so far, so that the next take holds the change of
    // focus alone.
    Trace::Take();

    WindowBase& dialog = Open("Dialog");
    // Screen lies at 0 on layer 0, and the dialog goes one step of 0.011 above it. Toast, open on
    // layer 1, does not count for this.
    EXPECT_FLOAT_EQ(dialog.workCamera->depth, 0.011f);
    EXPECT_FLOAT_EQ(dialog.GetZDepth(), 1.001f);
    EXPECT_EQ(dialog.GetCanvas()->sortingOrder, 1000);
    EXPECT_THAT(Trace::Take("focus"), ElementsAre("Screen:focus-lost", "Dialog:focus-took"));

    // No frame runs between this call and the take below, so the focus must move back as the hide
    // begins, not when it ends.
    dialog.Hide().Forget();
    EXPECT_THAT(Trace::Take("focus"), ElementsAre("Dialog:focus-lost", "Screen:focus-took"));
    EXPECT_TRUE(WindowSystem::GetFocused("Screen"));
    // The first dialog is still hiding, yet the new one gets the same 0.011 and not 0.022: a
    // window on its way out no longer holds a place in the stack.
    EXPECT_FLOAT_EQ(Open("Dialog").GetDepth(), 0.011f);
}

TEST_F(Windows, TwoOfALayerAskedForInOneFrameLieOneAboveTheOtherAndTheLaterHoldsTheFocus) {
    Define("Screen");
    Define("Dialog");
    // Both shows are asked for before a frame runs, so neither window is on display when the
    // depths are settled. They must still get different ones, in the order of the calls.
    const auto screen = WindowSystem::Show("Screen");
    const auto dialog = WindowSystem::Show("Dialog");
    const float below = engine.Await(screen)->GetDepth();
    EXPECT_FLOAT_EQ(engine.Await(dialog)->GetDepth(), below + 0.011f);
    EXPECT_TRUE(WindowSystem::GetFocused("Dialog"));
}

TEST_F(Windows, ALayerWhoseTopClosesOrIsDestroyedStacksOnItsDeepestOpenWindow) {
    Define("Low", "preferences: {layer: 1}");
    Define("High", "preferences: {layer: 2}");
    const WindowBase& low = Open("Low");
    const WindowBase& first = Open("High");
    WindowBase& second = Open("High");
    // Layer 2 starts at 20, where the first window lies, and the second lies one step of 0.011
    // higher.
    EXPECT_FLOAT_EQ(second.GetDepth(), 20.011f);

    // With the top one closed, the next window of the layer takes its place at 20.011. Low then
    // stacks on its own layer and is not affected by the higher one.
    second.Hide(Now).Forget();
    EXPECT_FLOAT_EQ(Open("High").GetDepth(), 20.011f);
    EXPECT_FLOAT_EQ(Open("Low").GetDepth(), low.GetDepth() + 0.011f);

    // This one opens at 20.022, above the windows at 20 and 20.011, and is destroyed without a
    // hide. The next must get 20.022 again, which is first plus two steps.
    Open("High").Object().DestroyNow();
    EXPECT_FLOAT_EQ(Open("High").GetDepth(), first.GetDepth() + 2 * 0.011f);
}

TEST_F(Windows, FullCoverageSwitchesOffWhatLiesBeneath) {
    Define("A");
    Define("B", "preferences: {fullCoverage: true}");
    Define("C", "preferences: {fullCoverage: true}");
    Open("A");
    WindowBase& b = Open("B");
    WindowBase& c = Open("C");
    // B covers everything itself, but it lies beneath C and so is switched off, renderers
    // included.
    EXPECT_FALSE(engine.IsVisible("B"));
    EXPECT_FALSE(b.IsVisibleWithRenderers());

    // What lies beneath returns as soon as the hide begins, with no frame in between, so the
    // closing window does not uncover an empty screen. A stays off because B still covers it.
    c.Hide().Forget();
    EXPECT_TRUE(engine.IsVisible("B"));
    EXPECT_FALSE(engine.IsVisible("A"));
    b.Hide().Forget();
    EXPECT_TRUE(engine.IsVisible("A"));
}

TEST_F(Windows, APooledOneComesBackWholeAfterBeingClosedTwice) {
    Write("part", "{Probe: {tag: part}, Image: {}}");
    Define("A", "createPool: true, layouts: [{components: {1: part}}]", "{WindowLayoutElement: {}}");
    const Handle<WindowBase> window = &Open("A");
    const int id = window->WindowId;
    // The part is hidden on its own before its window closes, so reuse has to bring it back as
    // well as the window.
    Tagged("part").Hide().Forget();

    const Task<> first = window->Hide();
    // Asks again while the first hide is still running; the call after the await asks a third
    // time, when the window has already closed. Neither may upset the pool.
    window->Hide().Forget();
    engine.Await(first);
    window->Hide().Forget();
    // A window that lies in the pool must not be opened directly; after a full second it is still
    // not visible.
    window->Show().Forget();
    engine.Seconds(1);
    EXPECT_FALSE(engine.IsVisible("A"));
    // One init for the part and one for the window, with the part first as it is the child.
    EXPECT_THAT(Trace::Take("init"), ElementsAre("part:init", "A:init"));

    // The pool hands out the very same object, as the repeated hides neither destroyed it nor lost
    // it.
    EXPECT_EQ(engine.Await(WindowSystem::Show("A")), window);
    // A reused window gets a new id, here one higher, and the part must carry the same one.
    EXPECT_EQ(Tagged("part").WindowId, id + 1);
    EXPECT_EQ(window->identifier, id + 1);
    EXPECT_TRUE(engine.IsVisible("A/part"));
    // The layout must not add its part a second time on reuse, and the empty init trace below
    // shows that the existing part was kept.
    EXPECT_EQ(std::ranges::distance(ExtensionsWindowObject::FindComponents<Probe>(*window)), 1);
    EXPECT_THAT(Trace::Take("init"), IsEmpty());
}

TEST_F(Windows, AHideDuringTheShowWins) {
    Define("A", "createPool: true");
    const auto show = WindowSystem::Show("A");
    WindowBase& window = *WindowSystem::FindOpened("A");
    // Two frames lead up to the start of the show, which then takes about 20, so after 8 the
    // window is in the middle of it.
    engine.Frames(8);
    engine.Await(window.Hide());
    // The overtaken show must still complete, or its awaiter would wait for ever. The trace holds
    // no show-end, as that show was never finished.
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_EQ(window.GetState(), Hidden);
    EXPECT_THAT(Trace::Take("-end"), ElementsAre("A:hide-end"));
}

TEST_F(Windows, AShowDuringTheHideOpensTheWindowAgain) {
    Define("A");
    const Handle<WindowBase> window = &Open("A");
    // The task is kept to see that it completes although the window it was hiding is opened again.
    const Task<> hide = WindowSystem::HideAll();
    engine.Frames(8);
    engine.Await(window->Show());
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_EQ(window->GetState(), Shown);
    EXPECT_EQ(WindowSystem::GetFocused("A"), window.Get());
    // The interrupted hide must not go on to take the window apart.
    EXPECT_THAT(Trace::Take("deinit"), IsEmpty());
}

TEST_F(Windows, OneThatIsClosedBeforeItShowsNeverShowsNorTakesAnothersPlace) {
    Define("A", "createPool: true");
    int staleCalls = 0;
    const auto stale = WindowSystem::Show("A", [&](WindowBase&) { ++staleCalls; });
    // No frame has run since the show, so the window is closed while its opening is still under
    // way, and the key is then shown again at once.
    WindowSystem::FindOpened("A")->Hide(Now).Forget();
    const auto fresh = WindowSystem::Show("A");

    // The first task ends without a window and its callback never runs. Between the two requests
    // there is one show-begin, which belongs to the second.
    EXPECT_FALSE(engine.Await(stale));
    EXPECT_EQ(engine.Await(fresh)->GetState(), Shown);
    EXPECT_EQ(staleCalls, 0);
    EXPECT_THAT(Trace::Take("show-begin"), SizeIs(1));
}

TEST_F(Windows, HideAllEndsOnlyTheOrdinaryOnesAndEmptiesTheirPool) {
    Write("module", "WindowModule:");
    Define("Pooled", "createPool: true");
    Define("Loading", "modules: [module]");
    Define("Kept", "preferences: {dontDestroy: OnHideAll}");
    Define("Ever", "preferences: {dontDestroy: Ever}");
    Define("Spared");
    const Handle<WindowBase> pooled = &Open("Pooled");
    for (const char* key : {"Kept", "Ever", "Spared"}) Open(key);
    // Not awaited, so the window and its module are still loading when everything is hidden; its
    // task must then end with no window.
    const auto loading = WindowSystem::Show("Loading");

    // Windows for which the function returns true are hidden. Spared is left out by it, whereas
    // Kept and Ever pass it and stay because of their own preferences.
    engine.Await(WindowSystem::HideAll([](WindowBase& window) { return window.KeyWindow != "Spared"; }));
    EXPECT_THAT(OpenKeys(), ElementsAre("Kept", "Ever", "Spared"));
    // HideAll does not return this one to the pool: the object is destroyed, and the trace below
    // shows that its deinit ran exactly once.
    EXPECT_FALSE(pooled);
    EXPECT_FALSE(loading.Result());
    EXPECT_THAT(Trace::Take("Pooled:deinit"), SizeIs(1));
    EXPECT_TRUE(WindowSystem::GetFocused("Spared"));
}

TEST_F(Windows, ThoseInSequenceWaitTheirTurn) {
    Define("A", "preferences: {showInSequence: true, showInSequenceEvent: OnHideEnd}");
    WindowBase& first = Open("A");
    const auto second = WindowSystem::Show("A");
    // A whole second, well beyond the length of a show, is not enough to open the second window
    // while the first is open.
    engine.Seconds(1);
    EXPECT_THAT(OpenKeys(), SizeIs(1));
    first.Hide().Forget();
    // Five frames into the hide the first window no longer counts as open, but the second must not
    // have opened either: its turn comes when the hide ends, not when it begins.
    engine.Frames(5);
    EXPECT_THAT(OpenKeys(), IsEmpty());
    EXPECT_EQ(engine.Await(second)->GetState(), Shown);
}

TEST_F(Windows, TheHistoryPassesOverThoseThatHaveClosed) {
    for (const char* key : {"A", "B", "C"})
        Define(key, "createPool: true, preferences: {addInHistory: true}");
    Define("Unlisted");
    WindowBase& a = Open("A");
    WindowBase& b = Open("B");
    WindowBase& unlisted = Open("Unlisted");
    WindowBase& c = Open("C");
    EXPECT_EQ(WindowSystem::GetPreviousWindow(&c).instance, &b);
    // A window that was not entered in the history has no predecessor, which is told by a result
    // without a source.
    EXPECT_FALSE(WindowSystem::GetPreviousWindow(&unlisted).source);
    EXPECT_FALSE(WindowSystem::GetPreviousWindow(nullptr).source) << "no entry has lost its window";

    // Closing a window in the middle leaves its entry in the history. The search from C passes
    // over it and gives A.
    b.Hide(Now).Forget();
    EXPECT_EQ(WindowSystem::GetPreviousWindow(&c).instance, &a);
    // With false the search stops at closed windows too and gives the entry of B, which still
    // knows its source.
    EXPECT_EQ(WindowSystem::GetBreadcrumbs()->GetPrevious(&c, false).source->GetTag(), "B");
    c.Hide(Now).Forget();
    // Closing the last window took its entry out, so A and the gone entry of B are left.
    EXPECT_THAT(WindowSystem::GetBreadcrumbs()->GetMain().history, SizeIs(2));
    EXPECT_EQ(WindowSystem::GetPreviousWindow(nullptr).instance, &a) << "the one before B's gone entry";
}

TEST_F(Windows, EventsReachTheirObjectsListenersFirstAndEndWithIt) {
    Define("A", "", "{Probe: {tag: x}}, {Probe: {tag: y}}");
    Open("A");
    WindowComponent& x = Tagged("x");
    WindowSystemEvents& events = *WindowSystem::GetEvents();
    const auto event = WindowEvent::OnFocusTook;
    bool fails = true;
    // Registered for no object in particular, so it hears the event from x and y alike, and it
    // runs after the listeners of the object although it was registered first.
    events.Register(event, [](WindowObject& object) { Trace::Add("any " + object.GetTag()); });
    // Must run for one raise at most, and after the lasting listener of x, which is registered
    // later.
    events.RegisterOnce(x, event, [] { Trace::Add("once"); });
    events.Register(x, event, [&] { fails ? throw std::runtime_error("broken") : Trace::Add("always"); });
    // Opening the window raised focus hooks of its own, which would otherwise appear in the final
    // trace.
    Trace::Take();

    // The lasting listener throws, which is logged and ends this raise. The one-time listener is
    // not reached and so is not used up; it runs in the second raise.
    events.Raise(&x, event);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
    fails = false;
    events.Raise(&x, event);
    events.Raise(&x, event);
    events.Raise(&Tagged("y"), event);
    // Neither a raise of None nor a raise without an object may call a listener, so these lines
    // add nothing to the trace.
    events.Register(x, WindowEvent::None, [] { Trace::Add("none"); });
    events.Raise(&x, WindowEvent::None);
    events.Raise(nullptr, event);
    // Listeners of an object are stored under its instance id and the event combined. The key must
    // exist before the deinit, or its absence afterwards would prove nothing.
    const std::uint64_t key = WindowMath::GetKey(x.GetInstanceId(), static_cast<std::uint32_t>(event));
    ASSERT_TRUE(events.GetObjects().contains(key));
    EXPECT_EQ(events.GetObjects().at(key).Instance.Get(), &x);
    // The end of the object removes its own listeners. The general one stays, which gives the last
    // "any x".
    x.DoDeInit();
    EXPECT_FALSE(events.GetObjects().contains(key));
    events.Raise(&x, event);
    EXPECT_THAT(Trace::Take(),
                ElementsAre("always", "once", "any x", "always", "any x", "any y", "x:deinit", "any x"));
}

// Leaves out the fixture that brings up a window system, so that the accessors are called with
// none running.
class WithoutWindowSystem : public RuntimeTest {};

TEST_F(WithoutWindowSystem, NoneOfItsServicesIsOffered) {
    EXPECT_EQ(WindowSystem::GetResources(), nullptr);
    EXPECT_EQ(WindowSystem::GetTweener(), nullptr);
    EXPECT_EQ(WindowSystem::GetThemes(), nullptr);
}

/// Writes its hooks down as "name:hook".
class RecordingModule : public WindowSystemModule {
public:
    explicit RecordingModule(std::string name) : _name(std::move(name)) {}

    void OnStart() override { Trace::Add(_name + ":start"); }
    void OnUpdate() override { Trace::Add(_name + ":update"); }
    void OnDestroy() override { Trace::Add(_name + ":destroy"); }

private:
    std::string _name;
};

// Is a RecordingModule as well, so a lookup by the base type matches both modules and must give
// the one added first, while a lookup by this type has to pass over the first.
class OtherModule final : public RecordingModule {
    using RecordingModule::RecordingModule;
};

TEST_F(Windows, ModulesStartAndRunInTheirOrderAndEndTheOtherWayPassingOverAnEmptySlot) {
    EXPECT_EQ(WindowSystem::GetWindowSystemModule<RecordingModule>(), nullptr);
    const auto first = std::make_shared<RecordingModule>("first");
    const auto other = std::make_shared<OtherModule>("other");
    WindowSystem::AddModule(first);
    // An empty slot between two modules must neither be called nor stop the lookup, start, update
    // or end of the module after it.
    WindowSystem::AddModule(nullptr);
    WindowSystem::AddModule(other);
    EXPECT_EQ(WindowSystem::GetWindowSystemModule<RecordingModule>(), first.get());
    EXPECT_EQ(WindowSystem::GetWindowSystemModule<OtherModule>(), other.get());

    engine.Frames(2);
    // All modules are started before one is updated, and the frame that starts them updates them
    // too, so two frames give two rounds of updates.
    EXPECT_THAT(Trace::Take(), ElementsAre("first:start", "other:start", "first:update", "other:update",
                                           "first:update", "other:update"));
    WindowSystem::InstanceWindowSystem()->Object().DestroyNow();
    EXPECT_THAT(Trace::Take(), ElementsAre("other:destroy", "first:destroy"));
}

TEST_F(Windows, TheGateLetsThroughWhatIsAwaited) {
    Define("A", "",
           "{ProbeButton: {tag: a}}, {ProbeButton: {tag: b}}, "
           "{Probe: {tag: box}, children: [{ProbeButton: {tag: c}}]}");
    Open("A");
    auto &a = Tagged<ProbeButton>("a"), &b = Tagged<ProbeButton>("b");
    // Gives the tags of the buttons the gate would let through at this moment, so one string shows
    // the state of all three.
    const auto allowed = [] {
        std::string tags;
        for (const char* tag : {"a", "b", "c"})
            tags += WindowSystem::CanInteractWith(Tagged<ProbeButton>(tag)) ? tag : "";
        return tags;
    };
    int completed = 0;
    const Callback<> count = [&] { ++completed; };

    // With false the other buttons are not locked while a is awaited, so all may be used; but only
    // an interaction with a is accepted as the one awaited.
    WindowSystem::WaitInteractable(count, a, false);
    EXPECT_EQ(allowed(), "abc");
    EXPECT_FALSE(WindowSystem::InteractWith(b));
    EXPECT_TRUE(WindowSystem::InteractWith(a));
    // With true the rest is locked, and the listed objects are awaited in their order, so b is let
    // through and a is not yet.
    WindowSystem::WaitInteractable(count, true, {&b, &a});
    EXPECT_EQ(allowed(), "b");
    // Naming the box also lets through the button c beneath it, on top of the b that is awaited.
    WindowSystem::SetObjectInteractable(Tagged("box"), false);
    EXPECT_EQ(allowed(), "bc");
    // Ends the waits that are left and still calls back for them. The three calls are one for the
    // first wait and one for each of the two listed objects.
    WindowSystem::RaiseAndCancelWaitInteractables();
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(allowed(), "abc");

    WindowSystem::LockAllInteractables();
    EXPECT_EQ(allowed(), "");
    EXPECT_FALSE(WindowSystem::InteractWith(a));
    // Starts with c in it to show that the call adds to what it is given: a and b follow, and c,
    // which lies beneath the excepted box, is not added again.
    WindowSystem::Interactables found{&Tagged<ProbeButton>("c")};
    WindowSystem::SetAllInteractableExcept(&Tagged("box"), true, found);
    EXPECT_THAT(found, ElementsAre(&Tagged<ProbeButton>("c"), &a, &b));
}

TEST_F(Windows, APressAndAReleaseAreKnownForOneFrameEach) {
    int releases = 0;
    WindowSystem::onPointerUp += [&] { ++releases; };
    engine.TouchDown({10, 20});
    EXPECT_TRUE(WindowSystem::HasPointerDownThisFrame());
    EXPECT_EQ(releases, 0);
    // The release falls in a later frame than the press, so the press is no longer reported while
    // the release is.
    engine.TouchUp({10, 20});
    EXPECT_FALSE(WindowSystem::HasPointerDownThisFrame());
    EXPECT_TRUE(WindowSystem::HasPointerUpThisFrame());
    EXPECT_EQ(WindowSystem::GetPointerPosition(), Vector2(10, 20));
    EXPECT_EQ(releases, 1);
}

// The left mouse button and the first finger are one pointer to the engine, and are counted once.
TEST_F(Windows, EveryPointerThatGoesUpIsOneRelease) {
    using device_event::Finger;
    using enum Finger::Action;
    using device_event::MouseButtonChange;
    // The events of down are sent together, as are those of up, and position is where the last of
    // them happened.
    struct Case {
        const char* name;
        std::vector<DeviceEvent> down, up;
        int releases;
        Vector2 position;
    };
    const Case cases[]{
        {"the left button",
         {MouseButtonChange{MouseButton::Left, true, {4, 5}}},
         {MouseButtonChange{MouseButton::Left, false, {4, 5}}},
         1,
         {4, 5}},
        {"the right button",
         {MouseButtonChange{MouseButton::Right, true, {6, 7}}},
         {MouseButtonChange{MouseButton::Right, false, {6, 7}}},
         1,
         {6, 7}},
        {"one finger", {Finger{Down, 3, {1, 2}}}, {Finger{Up, 3, {1, 2}}}, 1, {1, 2}},
        {"two fingers at once",
         {Finger{Down, 3, {1, 2}}, Finger{Down, 8, {30, 40}}},
         {Finger{Up, 3, {1, 2}}, Finger{Up, 8, {30, 40}}},
         2,
         {30, 40}},
    };
    int presses = 0, releases = 0;
    WindowSystem::onPointerDown += [&] { ++presses; };
    WindowSystem::onPointerUp += [&] { ++releases; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handlers stay registered for all cases and count into these two variables, so they
        // start again from zero.
        presses = releases = 0;
        engine.Send(c.down);
        // One press even when two fingers go down together, whereas the releases further down are
        // counted per finger.
        EXPECT_EQ(presses, 1);
        EXPECT_TRUE(WindowSystem::HasPointerDownThisFrame());
        EXPECT_EQ(releases, 0);
        engine.Send(c.up);
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(releases, c.releases);
        EXPECT_TRUE(WindowSystem::HasPointerUpThisFrame());
        EXPECT_EQ(WindowSystem::GetPointerPosition(), c.position);
        // One frame later the release is forgotten, and the next case starts without it.
        engine.Frames();
        EXPECT_FALSE(WindowSystem::HasPointerUpThisFrame());
    }
}

}  // namespace
}  // namespace jigsaw
