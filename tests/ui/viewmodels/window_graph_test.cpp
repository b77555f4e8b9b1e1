/*
 * Runs action graphs inside shown windows and checks how components, tweens and the window itself
 * stand after a set time. A graph test writes its window and layout as YAML, shows the window,
 * which starts the graph, and then may press a key through the view model before it advances the
 * engine, so the order of these steps decides the result. `Open` gives a pooled window that comes
 * back on the next show, `OpenWithGoal` one with a slowly fading goal. The tests at the end leave
 * graphs aside: they start and stop looped animations by hand, and fill widget pools frame by
 * frame.
 */
#include "engine/graph/graph_owner.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_tree.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "support/screen_test.hpp"
#include "ui/viewmodels/animations/animation_loops.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/graphs/action_on_window_component.hpp"
#include "ui/viewmodels/world/pre_spawn_components.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw {
namespace {

class WindowGraphs : public ScreenTest {
protected:
    // `tree` is pasted as it stands behind `tree: `, so it has to be a bracketed YAML list and the
    // graph has to stay the last node of the layout. Because of `createPool`, showing "W" again
    // after a hide gives back the same window, on which several tests rely. The sizes matter too:
    // a tween compares `boxed`, 100 by 50, with the goal, 200 by 25.
    void Open(const std::string& tree) {
        Write("boxed", "{size: [100, 50], WindowComponent: {tag: boxed}}");
        Write("windows/W", R"(
DiContext:
WindowWidgets: {createPool: true, layouts: [{windowLayout: layouts/W, components: {1: boxed}}]}
InstallerWindowWorld: {createRunnerWorld: false, bindEcsSystems: false})");
        Write("layouts/W", R"(
use: common/canvas
WindowLayout:
children:
  - {name: slot, WindowLayoutElement: 1}
  - {name: medal, size: [100, 50], CanvasGroup: , WindowComponent: {tag: medal}}
  - {name: goal, size: [200, 25], position: [300, 40], WindowComponent: {tag: goal, hiddenByDefault: true}}
  - ComponentGraphOwner:
    GraphOwner:
      tree: )" + tree);
        window = Show("W");
    }

    // Needs an open window. The action is not awaited; the two frames let a waiting graph take the
    // press and run on to its next wait or delay before the caller checks anything.
    void Press(const std::string& key) {
        ComponentViewModelAction::Of(*window->ViewModel())
            .InvokeAction(key, window, window->ViewModel())
            .Forget();
        engine.Frames(2);
    }

    static RectTransform& Medal() { return Tagged("medal").Transform(); }

    /// Shows the window `key`, whose graph waits for "go", shows (or hides) a goal that fades for a second,
    /// and then scales the medal.
    void OpenWithGoal(const std::string& key, bool hiddenByDefault, bool show = true) {
        // The layout needs the words `true` and `false`, whereas `std::to_string` would turn a
        // bool into 1 or 0.
        const auto text = [](bool value) { return std::string(value ? "true" : "false"); };
        Write("windows/" + key, "WindowWidgets: {layouts: [layouts/" + key + "]}");
        Write("layouts/" + key, R"(
use: common/canvas
WindowLayout:
children:
  - {name: medal, WindowComponent: {tag: medal}}
  - name: goal
    CanvasGroup:
    WindowComponent:
      tag: goal
      hiddenByDefault: )" + text(hiddenByDefault) +
                                    R"(
      animationParameters: [{type: AlphaAnimationParameters, canvasGroup: ., durationShow: 1, durationHide: 1}]
  - ComponentGraphOwner:
    GraphOwner:
      tree:
        - !ActionButtonWaitNoAction go
        - !ActionComponentShowHide {component: goal, valueState: )" +
                                    text(show) + R"(}
        - !ActionComponentSetScale {component: medal, endValue: 2})");
        window = Show(key);
    }

    // Set by `Open` and `OpenWithGoal`, one of which must run before `Press`. A test that calls
    // `Show` by itself leaves it empty.
    Handle<WindowWidgets> window;
};

TEST_F(WindowGraphs, EachWaitTakesItsOwnPressAndTheGraphStartsAnewWithEachShow) {
    Open(R"([!ActionButtonWaitNoAction next, !ActionComponentShowHide {component: goal}, !ActionDelay 0.3,
             !ActionButtonWaitNoAction next, ActionHideWindow])");
    // The second round gets the same window from the pool, so it passes only if the graph waits
    // for its first press again and the goal is hidden again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(Tagged("goal").IsVisible());
        Press("next");
        EXPECT_TRUE(Tagged("goal").IsVisible());
        // Comes while the graph is still in its 0.3 second delay, with the second wait not yet
        // reached. The press is dropped and not kept for later, so the window is still there a
        // second on.
        Press("next");
        engine.Seconds(1);
        ASSERT_TRUE(window->IsVisible()) << "a press before its wait does not count";

        Press("next");
        engine.Seconds(1);
        EXPECT_EQ(window->GetState(), ObjectState::Hidden);
        // Showing the window again must come last, since the next round begins with a visible
        // window and a graph at its first wait.
        ASSERT_EQ(Show("W"), window);
    }
}

TEST_F(WindowGraphs, TweensRunInTurnOnTheirTargetsAndEndWithTheGraph) {
    Open(R"([!ActionButtonWaitNoAction go,
             !ActionDoFade {canvasGroup: medal, endValue: 0.5, duration: 1, delay: 0.5},
             !ActionComponentDoSize {useLayoutElement: true, layoutElement: slot, endValue: goal, duration: 0.1},
             !ActionComponentDoMove {component: medal, endValue: goal, duration: 0.1},
             !ActionComponentDoMoveLocalDelta {useTargetRect: true, targetRect: medal, delta: [0, 10], duration: 0.1},
             !ActionComponentDoScale {component: medal, endValue: 9, duration: 9, delay: 1}])");
    RectTransform& medal = Medal();
    RectTransform& boxed = Tagged("boxed").Transform();
    Press("go");
    // After half a second of delay the fade is halfway through its one second from 1 to 0.5, which
    // gives 1 - 0.5 * 0.5 = 0.75. The tolerance takes up the frames that `Press` adds.
    engine.Seconds(1);
    EXPECT_NEAR(Tagged("medal").Object().GetComponent<CanvasGroup>()->alpha, 0.75, 0.03);
    EXPECT_EQ(medal.LocalScale(), (Vector2{1, 1}));

    // The fade ends at 1.5 seconds and three tweens of 0.1 follow, so all are over by 1.8 and the
    // check comes at about 2.1. The move takes the medal to the goal at (300, 40), and the delta
    // then adds 10 to y.
    engine.Seconds(1.1);
    EXPECT_NEAR(medal.LocalPosition().x, 300, 0.01);
    EXPECT_NEAR(medal.LocalPosition().y, 50, 0.01);
    // Cuts the last tween during its delay, which would end at about 2.8 seconds. The three
    // seconds that follow are long enough for the scale to show if the graph had outlived the
    // hide.
    engine.Await(window->Hide({.data = {.immediately = true}}));
    engine.Seconds(3);
    // The slot's component took the goal's size as a scale; the medal's own scale never began.
    EXPECT_EQ(boxed.LocalScale(), (Vector2{2, 0.5}));
    EXPECT_EQ(medal.LocalScale(), (Vector2{1, 1}));
}

TEST_F(WindowGraphs, AFadeCutByAHideDoesNotRunOnIntoTheNextShow) {
    Open("[!ActionButtonWaitNoAction go, !ActionDoFade {canvasGroup: medal, endValue: 0, duration: 2}]");
    // The reference stays good over the hide and the next show because the pool returns the same
    // window, which the assertion on `Show` confirms.
    const CanvasGroup& group = *Tagged("medal").Object().GetComponent<CanvasGroup>();
    Press("go");
    engine.Seconds(1);
    const float cut = group.alpha;
    ASSERT_NEAR(cut, 0.5, 0.05);

    engine.Await(window->Hide({.data = {.immediately = true}}));
    ASSERT_EQ(Show("W"), window);
    engine.Seconds(2);
    // Compared exactly, not within a tolerance: even one more step of the old fade would change
    // the value.
    EXPECT_EQ(group.alpha, cut) << "the new show's graph waits for its press";
}

TEST_F(WindowGraphs, AnUnknownStateEndsItsActionAndAMissingTargetFailsIt) {
    // No wait stands at the head of this tree, so the graph runs as soon as the window is shown
    // and needs no press.
    Write("windows/W", "WindowWidgets: {layouts: [layouts/W]}");
    Write("layouts/W", R"(
use: common/canvas
WindowLayout:
children:
  - {name: medal, WindowComponent: {tag: medal, modules: [AnimationsComponentModule]}}
  - ComponentGraphOwner:
    GraphOwner:
      tree:
        - !ActionComponentAnimateState {component: medal, stateId: 7}
        - !ActionComponentSetScale {component: medal, endValue: 2}
        - !ActionComponentDoScale {endValue: 3}
        - !ActionComponentSetScale {component: medal, endValue: 4})");
    Show("W");
    // The single error comes from `ActionComponentDoScale`, which names no component. State 7 logs
    // nothing and lets the graph go on, so the scale reaches 2, while the failed action stops the
    // graph before it can set 4.
    EXPECT_EQ(log.TakeErrors(), std::vector<std::string>{"transform is null"});
    EXPECT_EQ(Medal().LocalScale(), (Vector2{2, 2}));
}

TEST_F(WindowGraphs, AShowThatIsCutShortStillEndsItsAction) {
    const std::pair<std::string, std::function<void(WindowComponent&)>> cuts[] = {
        {"Hidden", [](WindowComponent& goal) { goal.Hide().Forget(); }},
        {"Ended", [](WindowComponent& goal) { goal.DoDeInit(); }},
    };
    for (const auto& [key, cut] : cuts) {
        OpenWithGoal(key, true);
        Press("go");
        // Well inside the one second fade, so the goal is still `Showing` when it is cut.
        engine.Seconds(0.3);
        WindowComponent& goal = Tagged("goal");
        ASSERT_EQ(goal.GetState(), ObjectState::Showing) << key;
        cut(goal);
        engine.Frames(2);
        // Else the tree would wait for ever on a show that never ends.
        EXPECT_EQ(Medal().LocalScale(), (Vector2{2, 2})) << key;
        // Both cases use the same tags, so this window goes away before the next one brings its
        // own goal and medal.
        engine.Await(window->Hide({.data = {.immediately = true}}));
    }
}

TEST_F(WindowGraphs, AShowOrHideAskedOfAComponentOnItsWayBackTurnsItAroundAndEndsWhenItArrives) {
    using enum ObjectState;
    // The action's show or hide, what the goal is doing when it is asked, and where it ends.
    const std::tuple<bool, ObjectState, ObjectState> cases[] = {{true, Hiding, Shown},
                                                                {false, Showing, Hidden}};
    for (const auto& [show, before, after] : cases) {
        const std::string key = show ? "Back" : "Away";
        OpenWithGoal(key, false, show);
        WindowComponent& goal = Tagged("goal");
        const CanvasGroup& group = *goal.Object().GetComponent<CanvasGroup>();
        // The goal starts out shown. To catch it on its way in, it must first be hidden without a
        // fade, or there would be no show to begin.
        if (!show) engine.Await(goal.Hide({.data = {.immediately = true}}));
        goal.ShowHide(!show).Forget();
        engine.Seconds(0.5);
        ASSERT_EQ(goal.GetState(), before) << key;

        Press("go");
        EXPECT_EQ(goal.GetState(), show ? Showing : Hiding) << key;
        // A scale of 2 here would mean that the action ended when it turned the goal round,
        // without waiting for it to arrive.
        EXPECT_EQ(Medal().LocalScale(), (Vector2{1, 1})) << key << ": the action waits for the goal";
        // A little over the full fade of one second, so the goal arrives wherever it was turned
        // round.
        engine.Seconds(1.1);
        EXPECT_EQ(goal.GetState(), after) << key;
        EXPECT_EQ(group.alpha, show ? 1 : 0) << key;
        EXPECT_EQ(Medal().LocalScale(), (Vector2{2, 2})) << key;
        engine.Await(window->Hide({.data = {.immediately = true}}));
    }
}

TEST_F(WindowGraphs, ASlotOrARectangleNamesTheTargetOnlyWithItsFlagAndAPivotTakesNoDelay) {
    Open(R"([!ActionComponentSetScale {component: medal, targetRect: goal, endValue: 2},
             !ActionComponentSetScale {component: goal, layoutElement: slot, endValue: 3}])");
    // Neither action sets `useTargetRect` or `useLayoutElement`, so `targetRect` and
    // `layoutElement` are passed over and the scale goes to `component`.
    EXPECT_EQ(Medal().LocalScale(), (Vector2{2, 2}));
    EXPECT_EQ(Tagged("goal").Transform().LocalScale(), (Vector2{3, 3}));

    EXPECT_NO_THROW(FromYaml<std::shared_ptr<ActionOnWindowComponent>>(
        "!ActionComponentDoPivot {endValue: [0, 0], duration: 1}"));
    EXPECT_THROW(FromYaml<std::shared_ptr<ActionOnWindowComponent>>(
                     "!ActionComponentDoPivot {endValue: [0, 0], duration: 1, delay: 1}"),
                 AssetError);
}

using Decorations = ScreenTest;

TEST_F(Decorations, LoopsRunOnceHoweverOftenTheyAreStartedAndAPulseLeavesNoTrace) {
    Write("scenes/Loops",
          "{scale: 2, AnimationRotateLoop: {degrees: 400, loopDuration: 10, runOnEnable: true}, "
          "AnimationScaleInOutLoop: {scaleDelta: 1}}");
    SceneObject& object = engine.LoadScene("Loops");
    // 400 degrees in 10 seconds make 40 a second, so two spells of 1.25 seconds turn the object by
    // 100. If the second `Enable` added another loop, the second spell would turn it twice as far
    // and the sum would be 150.
    for (int start = 0; start < 2; ++start) {
        for (Animation* animation : object.GetComponents<Animation>()) animation->Enable();
        engine.Seconds(1.25);
    }
    EXPECT_NEAR(object.Transform().LocalRotation(), 100, 2);
    EXPECT_GT(object.Transform().LocalScale().x, 2.2);
    EXPECT_LT(object.Transform().LocalScale().x, 3);

    object.GetComponent<AnimationScaleInOutLoop>()->Disable();
    engine.Seconds(0.5);
    // Exact equality, because the pulse has to put back the scale of 2 it began from and not
    // merely come near it.
    EXPECT_EQ(object.Transform().LocalScale(), (Vector2{2, 2}));
}

TEST_F(Decorations, APulsePutsBackTheObjectItScaledWhenItsOwnerHasSwappedTheTarget) {
    Write("scenes/Pulse", R"(
AnimationScaleInOutLoop: {targetRect: first, scaleDelta: 1}
children:
  - {name: first, scale: 2}
  - {name: second, scale: 3})");
    SceneObject& object = engine.LoadScene("Pulse");
    RectTransform& first = object.Find("first")->Transform();
    RectTransform& second = object.Find("second")->Transform();
    auto& pulse = *object.GetComponent<AnimationScaleInOutLoop>();
    pulse.Enable();
    engine.Seconds(0.5);
    ASSERT_GT(first.LocalScale().x, 2.2);

    // Swapped while the pulse is running, so `Disable` must remember which object it scaled. Going
    // by `targetRect` would leave `first` enlarged and touch `second`.
    pulse.targetRect = &second;
    pulse.Disable();
    engine.Seconds(0.5);
    EXPECT_EQ(first.LocalScale(), (Vector2{2, 2}));
    EXPECT_EQ(second.LocalScale(), (Vector2{3, 3}));
}

using PreSpawning = ScreenTest;

TEST_F(PreSpawning, MakesOneWidgetInAFrameAndPoolsThemAllWithoutHoldingTheStartUp) {
    Write("card", "ComponentViewWidget:");
    Write("config/pre_spawn", "{type: ContainerConfigPreSpawn, components: {card: 3}}");
    InstallerInitializablePoolsPreSpawn::Install(project, Resource::Catalog("config/pre_spawn"));
    // Already completed on return: the widgets are made in later frames, and the start-up does not
    // wait for them.
    EXPECT_TRUE(project.Resolve<IInitializableProject>().InitializeProject().IsCompleted());

    std::size_t made = 0;
    for (int frame = 0; frame < 10; ++frame) {
        engine.Frames();
        // The parent may not exist yet in a given frame. Once it does, its children may grow by no
        // more than one between two looks, and `made` keeps the highest count.
        if (const SceneObject* parent = SceneTree::Current().Find("pre_spawn")) {
            EXPECT_LE(parent->Children().size(), made + 1);
            made = std::max(made, parent->Children().size());
        }
    }
    EXPECT_EQ(made, 3u);
    for (int i = 0; i < 4; ++i) {
        bool fromPool = false;
        WindowSystem::GetPools()->Spawn(Templates::Load<ComponentViewWidget>("card"), nullptr, &fromPool);
        // Three cards were made ahead, so spawns 0 to 2 come from the pool and the fourth has to
        // be built.
        EXPECT_EQ(fromPool, i < 3);
    }
}

}  // namespace
}  // namespace jigsaw
