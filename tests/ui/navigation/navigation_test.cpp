/*
 * Drives window navigation, scene loading and the scene graph executor through real frames and
 * checks what is open after each step. The fixture writes five windows to storage; tests show them
 * through Navigation(), then read the open list with Opened(), window states through handles, and
 * the number of view model passes from a widget in each layout. The screen lock is itself a
 * window, so it appears in Opened() while a flow holds it. Timing matters: many checks sit between
 * starting a task and awaiting it, and an extra frame there would change their outcome.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "engine/scene/scene_tree.hpp"
#include "support/screen_test.hpp"
#include "ui/components/button_component.hpp"
#include "ui/navigation/scene_graph.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_navigation_internal.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Tells a refresh from a mere reveal: the count is 1 after the first show and 2 once a view model
// is passed again.
struct WidgetCountingPasses final : ComponentViewWidget {
    void OnPassViewModel(const ViewModelPtr&) override { ++passes; }
    int passes = 0;
};
JIGSAW_TYPE(WidgetCountingPasses);

// The body is not a coroutine, so the exception leaves the call itself, before there is a task to
// await.
struct ComponentFailingToLoad final : WindowComponent {
    Task<> DoLoadScreenAsync(InitialParameters) override { throw std::runtime_error("broken"); }
};
JIGSAW_TYPE(ComponentFailingToLoad);

class Navigating : public ScreenTest {
protected:
    // The windows differ in what the tests rely on: Home has a single instance, Toast is an
    // overlay on layer 1, and Backdrop never takes focus. Shop and Offer are plain screens that
    // can be closed by going back.
    Navigating() {
        WriteWindow("Home", "{preferences: {addInHistory: true, singleInstance: true}}");
        WriteWindow("Shop", "{preferences: {addInHistory: true}}");
        WriteWindow("Offer", "{preferences: {addInHistory: true}}");
        WriteWindow("Toast", "{overlayWindow: true, preferences: {addInHistory: true, layer: 1}}");
        WriteWindow("Backdrop", "{preferences: {addInHistory: true, takeFocus: false}}");
    }

    /// `window` is a map of the window's fields.
    static void WriteWindow(const std::string& key, const std::string& window) {
        // Each layout carries a pass counter and a button tagged with the window's key, such as
        // button_Home.
        Write("layouts/" + key, R"(
use: common/canvas
WindowLayout:
children: [{WidgetCountingPasses: , ButtonComponent: {tag: button_)" +
                                    key + "}, Button: }]");
        // substr(1) drops the opening brace of `window`, so its fields continue the map begun
        // here. `window` must therefore start with the brace itself, without a space before it.
        Write("windows/" + key, "WindowWidgets: {layouts: [layouts/" + key + "], " + window.substr(1));
    }

    // Gives the keys in the order of the window system's list, with one entry per instance, so a
    // key can occur twice.
    static std::vector<std::string> Opened() {
        std::vector<std::string> keys;
        for (const WindowItem& item : WindowSystem::GetCurrentOpened())
            keys.push_back(item.instance->KeyWindow);
        return keys;
    }
};

TEST_F(Navigating, ADoubleClickOpensOneWindowAndTheLockTakesTheClicksMeanwhile) {
    Show("Home");
    int clicks = 0;
    Tagged<ButtonComponent>("button_Home").AddCallback([&] { ++clicks; });
    const Vector2 button = engine.AreaOf("button_Home").Center();
    engine.Tap(button);
    ASSERT_EQ(clicks, 1);

    Write("layouts/Small", "{use: common/canvas, WindowLayout: }");
    Write("windows/Small", "WindowWidgets: {layouts: [layouts/Small]}");
    const ViewModelPtr viewModel = Build();
    // Both calls are made before a frame runs, so the second one meets an opening still under way.
    // It ends with the same window, and the view model of the first call is the one kept.
    const auto first = Navigation().ShowWindow("Small", viewModel);
    const auto second = Navigation().ShowWindow("Small", Build());
    // The lock is already up although no frame has passed since ShowWindow, so this tap must not
    // reach Home's button.
    engine.Tap(button);
    EXPECT_EQ(clicks, 1);

    const Handle<WindowWidgets> window = engine.Await(first);
    // Read without awaiting: the second task has to be complete by the time the first one is.
    EXPECT_EQ(second.Result(), window);
    EXPECT_EQ(window->ViewModel(), viewModel);
    EXPECT_TRUE(window->LayoutReady);
    EXPECT_THAT(Opened(), ElementsAre("Home", "Small"));
    engine.Tap(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Navigating, AWindowThatCannotOpenLeavesNeitherALockNorItself) {
    Write("windows/Faulty", "{WindowWidgets: {noSuchField: 1}}");
    Write("failing", "ComponentFailingToLoad: ");
    Write("layouts/Failing", "{use: common/canvas, WindowLayout: , children: [{WindowLayoutElement: 1}]}");
    Write("windows/Failing",
          "WindowWidgets: {layouts: [{windowLayout: layouts/Failing, components: {1: failing}}]}");
    Show("Home");
    // Three stages of failure: no such window, a window file with an unknown field, and a
    // component that throws while its screen loads. Each must give a null handle, log something
    // and leave Home alone.
    for (const char* key : {"Unknown", "Faulty", "Failing"}) {
        EXPECT_FALSE(Show(key)) << key;
        EXPECT_THAT(Opened(), ElementsAre("Home")) << key;
        EXPECT_FALSE(log.TakeErrors().empty()) << key;
    }

    const auto overtaken = Navigation().ShowWindow("Shop", Build());
    // Long enough for Shop to be in the open list, as the next line dereferences the result of the
    // search. Hiding it now makes the pending show end with a null handle.
    engine.Frames(4);
    Navigation().GetWindowExisting("Shop")->Hide().Forget();
    EXPECT_FALSE(engine.Await(overtaken));
    EXPECT_THAT(Opened(), ElementsAre("Home"));
}

TEST_F(Navigating, AnOpenOrABackCutShortHalfWayStillLiftsTheLock) {
    const Handle<WindowWidgets> home = Show("Home");
    ServiceNavigationInternal internal;
    // Compares with 1 so that the flow is cut as soon as a single Offer is listed, before its
    // opening has finished.
    const auto offerIsOpening = [] { return std::ranges::count(Opened(), "Offer") == 1; };
    Handle<WindowWidgets> shop;
    // Captures `shop` by reference because each round shows a new one. The handle is tested first,
    // as it turns null when the window is gone.
    const auto shopIsHiding = [&shop] { return shop && shop->GetState() == ObjectState::Hiding; };
    struct Flow {
        const char* name;
        std::function<void(IServiceNavigation&)> start;
        std::function<bool()> isHalfWay;
    };
    const Flow flows[] = {
        {"open", [this](IServiceNavigation& navigation) { navigation.ShowWindow("Offer", Build()).Forget(); },
         offerIsOpening},
        {"back", [](IServiceNavigation& navigation) { navigation.NavigateBack().Forget(); }, shopIsHiding},
    };
    for (const Flow& flow : flows) {
        shop = Show("Shop");
        // A service of its own, so that it can be destroyed halfway while the one behind
        // Navigation() lives on to clean up. `internal` is declared outside the loop and outlives
        // it.
        auto navigation = std::make_unique<ServiceNavigation>(
            internal, project.Resolve<IBuilderViewModelWidget>(), project);
        flow.start(*navigation);
        engine.WaitUntil(flow.isHalfWay, flow.name);
        // Makes sure that the lock was up at the moment of the cut; otherwise its absence below
        // would prove nothing.
        ASSERT_THAT(Opened(), Contains(KeyWindowPredefined::WindowScreenLock)) << flow.name;
        // Its flow ends with it, as it does when its container goes.
        navigation->EndLifetime();
        navigation.reset();
        engine.Seconds(1);
        EXPECT_THAT(Opened(), Not(Contains(KeyWindowPredefined::WindowScreenLock))) << flow.name;
        // Closes whatever the cut flow left above Home, so that the next round starts from the
        // same state.
        engine.Await(Navigation().HideWindowsAbove(home));
    }
}

TEST_F(Navigating, BackRefreshesThePreviousScreenWaitsAFrameHidesAndThenUnlocks) {
    const Handle<WindowWidgets> home = Show("Home");
    Show("Toast");
    const Handle<WindowWidgets> shop = Show("Shop");
    // Toast was opened between the two but is an overlay, so the screen before Shop is Home. With
    // `false` the focus search does return the overlay.
    EXPECT_EQ(Navigation().GetWindowPrevious(), home.Get());
    EXPECT_EQ(Navigation().GetWindowFocused(false)->KeyWindow, "Toast");

    const Task<> back = Navigation().NavigateBack();
    // Checked before any frame: NavigateBack has already passed the view model to Home when it
    // returns its task, while Shop is still fully shown. Hiding starts one frame later, so the
    // refreshed screen is in place before it is uncovered.
    EXPECT_EQ(ExtensionsWindowObject::FindComponent<WidgetCountingPasses>(*home)->passes, 2);
    EXPECT_EQ(shop->GetState(), ObjectState::Shown);
    engine.Frames();
    EXPECT_EQ(shop->GetState(), ObjectState::Hiding);
    // The handle is tested on each round because the window can be destroyed during the frame. The
    // lock has to last as long as the hiding does.
    while (shop && shop->GetState() == ObjectState::Hiding) {
        ASSERT_THAT(Opened(), Contains(KeyWindowPredefined::WindowScreenLock));
        engine.Frames();
    }
    engine.Await(back);
    EXPECT_THAT(Opened(), ElementsAre("Home", "Toast"));
}

// With no previous screen the back still hides Home, so nothing is left open, not even the lock.
TEST_F(Navigating, BackFromTheOnlyScreenIsReportedAndStillUnlocks) {
    Show("Home");
    engine.Await(Navigation().NavigateBack());
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Null window passed on show"));
    EXPECT_THAT(Opened(), IsEmpty());
}

TEST_F(Navigating, BackWithNothingFocusedShowsTheWindowBeforeTheLatestGoneOneAndHidesNothing) {
    const Handle<WindowWidgets> backdrop = Show("Backdrop");
    const Handle<WindowWidgets> shop = Show("Shop");
    Show("Offer");
    engine.Await(Navigation().HideWindowAsync(shop));
    engine.Await(Navigation().HideWindowAsync(Navigation().GetWindowFocused()));
    // The precondition of this case: Backdrop is still open but takes no focus, so going back has
    // no focused window to hide.
    ASSERT_FALSE(Navigation().GetWindowFocused());
    EXPECT_EQ(Navigation().GetWindowPrevious(), backdrop.Get());

    engine.Await(Navigation().NavigateBack());
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    // The second pass shows that Backdrop was refreshed although it had never been closed.
    EXPECT_EQ(ExtensionsWindowObject::FindComponent<WidgetCountingPasses>(*backdrop)->passes, 2);
    EXPECT_THAT(Opened(), ElementsAre("Backdrop"));
}

TEST_F(Navigating, ShowingAnOpenScreenAgainClosesThoseAboveOneByOneButNoOverlay) {
    const Handle<WindowWidgets> home = Show("Home");
    for (const char* key : {"Shop", "Toast", "Offer"}) Show(key);

    const ViewModelPtr fresh = Build();
    // Home allows a single instance, so the open one is reused and given the new view model. When
    // this show ends Offer is gone but Shop is still listed; Shop follows within the next second.
    // Toast stays throughout, as an overlay.
    EXPECT_EQ(Show("Home", fresh), home);
    EXPECT_EQ(home->ViewModel(), fresh);
    EXPECT_THAT(Opened(), ElementsAre("Home", "Shop", "Toast"));
    engine.Seconds(1);
    EXPECT_THAT(Opened(), ElementsAre("Home", "Toast"));

    engine.Await(Navigation().HideAllWindows());
    EXPECT_THAT(Opened(), ElementsAre("Toast"));
}

TEST_F(Navigating, SearchesGiveTheFirstOpenedAndFocusOnlyAWidgetsWindow) {
    Write("layouts/Plain", "{use: common/canvas, WindowLayout: }");
    Write("windows/Plain", "LayoutWindowType: {layouts: [layouts/Plain]}");
    // Made apart from the service behind Navigation(), yet it finds the windows opened through it,
    // so the open list is shared rather than held by either.
    ServiceNavigationInternal internal;
    const Handle<WindowWidgets> first = Show("Offer");
    Show("Shop");
    const Handle<WindowWidgets> second = Show("Offer");
    ASSERT_NE(first, second);
    EXPECT_EQ(Navigation().GetWindowExisting("Offer"), first.Get());
    EXPECT_EQ(ExtensionsServiceNavigationSearch::GetIndexWindowExisting(internal, "Offer"), 0);
    // The order is Offer, Shop, Offer, so the second instance has index 2, while a search by key
    // stops at index 0. An unknown key and a null window both give -1.
    EXPECT_EQ(ExtensionsServiceNavigationSearch::GetIndexWindowExisting(internal, second.Get()), 2);
    EXPECT_EQ(ExtensionsServiceNavigationSearch::GetIndexWindowExisting(internal, "Unknown"), -1);
    EXPECT_EQ(ExtensionsServiceNavigationSearch::GetIndexWindowExisting(internal, nullptr), -1);

    engine.Await(WindowSystem::Show("Plain"));
    // Plain is not a WindowWidgets. The internal search returns it as focused, whereas the public
    // one gives null rather than the widget window beneath it.
    EXPECT_EQ(internal.GetWindowFocused(true)->KeyWindow, "Plain");
    EXPECT_EQ(Navigation().GetWindowFocused(), nullptr);
}

TEST_F(Navigating, ASnackbarOpensWithoutTheLockASecondHideEndsAtOnceAndAnOvertakenOneEndsToo) {
    Show("Home");
    std::vector<std::string> shown;
    // Records each window that begins to show, so a lock that came and went between two frames
    // would be noticed too. The same callback object serves to unregister below.
    const Callback<WindowObject&> onShowBegin = [&](WindowObject& object) {
        if (const auto* window = dynamic_cast<WindowBase*>(&object)) shown.push_back(window->KeyWindow);
    };
    WindowSystem::GetEvents()->Register(WindowEvent::OnShowBegin, onShowBegin);
    const Handle<WindowWidgets> toast = engine.Await(Navigation().ShowWindow("Toast", Build(), false));
    WindowSystem::GetEvents()->UnRegister(WindowEvent::OnShowBegin, onShowBegin);
    EXPECT_THAT(shown, ElementsAre("Toast"));

    const Task<> hide = Navigation().HideWindowAsync(toast);
    EXPECT_EQ(toast->GetState(), ObjectState::Hiding);
    // The second call doesn't join the first: it is complete at once, while the first stays
    // pending until the window has hidden.
    EXPECT_TRUE(Navigation().HideWindowAsync(toast).IsCompleted());
    EXPECT_TRUE(hide.IsPending());
    engine.Await(hide);
    // The window may be destroyed after hiding, so the handle is checked before its state.
    EXPECT_TRUE(!toast || toast->GetState() != ObjectState::Hiding);

    // A hide that a new show overtakes never hides, and ends all the same.
    const Handle<WindowWidgets> again = engine.Await(Navigation().ShowWindow("Toast", Build(), false));
    const Task<> overtaken = Navigation().HideWindowAsync(again);
    // Showing again before a frame runs overtakes the hide. Its task must still end, or the await
    // below would hang.
    again->Show().Forget();
    engine.Await(overtaken);
    engine.Seconds(1);
    EXPECT_EQ(again->GetState(), ObjectState::Shown);
}

TEST_F(Navigating, ASceneThatFailsToLoadChangesNothingAndAnnouncesNothing) {
    Write("scenes/Sound", "{}");
    Write("scenes/Faulty", "NoSuchComponent:");
    Write(ScenesAddress,
          "{type: ConfigAppRoutingScenes, scenes: [{keyScene: Sound, scene: scenes/Sound}, "
          "{keyScene: Faulty, scene: scenes/Faulty}]}");
    std::vector<std::string> announced;
    const Subscription listening = project.Resolve<IEventBus>().Register<EventSceneChanged>(
        [&](const EventSceneChanged& event) { announced.push_back(event.KeyScene); });

    auto& scenes = project.Resolve<IServiceSceneLoad>();
    // Sound goes first so that the two failures have an active scene to leave untouched. Faulty
    // has a configuration but its file names an unknown component; Unknown has no configuration at
    // all.
    for (const char* key : {"Sound", "Faulty", "Unknown"}) engine.Await(scenes.LoadScene(key));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Faulty.yaml:1: there is no type of this name"),
                                              "Couldn't find scene config for Unknown"));
    EXPECT_THAT(announced, ElementsAre("Sound"));
    EXPECT_EQ(scenes.GetKeySceneActive(), "Sound");
    EXPECT_EQ(SceneTree::Current().ActiveSceneName(), "Sound");
}

// Counts its starts and leaves the other operations empty. Being an Owner lets the executor refer
// to it through a handle that notices its end.
struct SceneGraph final : Owner, IContainerGraphStates {
    bool IsRunning() override { return starts > 0; }
    Task<> ExecuteAsync() override {
        ++starts;
        return {};
    }
    void StartExecution() override {}
    void StopExecution() override {}
    void TriggerState(std::string) override {}
    void SetVariableValue(const std::string&, std::any) override {}

    int starts = 0;
};

TEST(SceneGraphs, TheExecutorStartsASceneGraphAndForgetsItWithItsScene) {
    ExecutorGraphStates executor;
    EXPECT_FALSE(executor.GetGraphStatesScene());
    {
        // The inner scope destroys the graph before the executor. The executor must then return
        // null, not a dangling pointer.
        SceneGraph graph;
        executor.ExecuteGraphScene(graph);
        EXPECT_EQ(graph.starts, 1);
        EXPECT_EQ(executor.GetGraphStatesScene().Get(), &graph);
    }
    EXPECT_FALSE(executor.GetGraphStatesScene());
}

}  // namespace
}  // namespace jigsaw
