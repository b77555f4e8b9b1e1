/*
 * Checks interface animation and theming by opening small screens from inline templates, stepping
 * the test engine through time and reading the components between steps. Some tests skip the
 * screen and drive a parameter set or an idle motion directly. The Plays fixture starts plays
 * without a window and counts how they end, MakingWay stacks dialogs over a screen, and the Themes
 * tests switch the global theme key and read colours. Time adds up over the Seconds calls of a
 * test, so an expected value depends on the steps before it.
 */
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/raw_image.hpp"
#include "support/component_test.hpp"
#include "support/screen_test.hpp"
#include "ui/components/animations_component_module.hpp"
#include "ui/windows/animations/idle_animations.hpp"
#include "ui/windows/animations/parameter_sets.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Animation = ComponentTest;

// Tolerance for values that change by about one a second, since the frame on which they are read
// may fall slightly before or after the exact time.
constexpr float AFrame = 0.04f;

// The cast is to a reference, so a set whose current state is not a RectState throws std::bad_cast
// instead of handing on a null pointer.
const RectState& CurrentOf(AnimationParameters& set) {
    return dynamic_cast<const RectState&>(*set.GetCurrentState());
}

TEST_F(Animation, AShowLastsAsLongAsItsLongestSetAndHoldsStillDuringDelays) {
    OpenScreen(R"(
- name: panel
  CanvasGroup:
  WindowComponent:
    hiddenByDefault: true
    animationParameters:
      - {type: AlphaAnimationParameters, canvasGroup: ., durationShow: 0.2, delayShow: 0.1}
      - {type: RectAnimationParameters, targetRect: ., durationShow: 1, parameters: [Scale], resetState: {scale: 0}}
)");
    auto& panel = Get<WindowComponent>("panel");
    const Task<> show = panel.Show({.data = {.resetAnimation = true, .delay = TimeSpan::FromSeconds(0.2)}});
    // At 0.25 seconds the call's delay of 0.2 is over, but the alpha set waits a further 0.1 of
    // its own, until 0.3.
    engine.Seconds(0.25);
    EXPECT_EQ(Get<CanvasGroup>("panel").alpha, 0);

    // Now 0.7 seconds have passed. The alpha ran from 0.3 to 0.5 and is done, while the scale
    // started at 0.2 and is halfway through its second. The task stays pending because the longer
    // set is still running.
    engine.Seconds(0.45);
    EXPECT_EQ(Get<CanvasGroup>("panel").alpha, 1);
    EXPECT_NEAR(panel.Transform().LocalScale().x, 0.5f, AFrame);
    EXPECT_EQ(panel.Transform().AnchoredPosition(), Vector2::Zero);
    EXPECT_TRUE(show.IsPending());

    // The total of 1.25 seconds lies just past 0.2 + 1, the end of the longest set. The reported
    // duration leaves out the delay given to the call, and its 1.3 matches 0.2 + 0.1 + 1, so it is
    // not the time this show took.
    engine.Seconds(0.55);
    EXPECT_EQ(panel.GetState(), ObjectState::Shown);
    EXPECT_FLOAT_EQ(WindowObjectAnimation::GetAnimationDuration(panel, AnimationState::Show), 1.3f);
}

TEST_F(Animation, HidingMidShowGoesOnFromTheCurrentAlphaAndTheShowReturns) {
    OpenScreen(R"(
- name: panel
  CanvasGroup:
  WindowComponent:
    hiddenByDefault: true
    animationParameters: [{type: AlphaAnimationParameters, canvasGroup: ., durationShow: 1, durationHide: 1}]
)");
    auto& panel = Get<WindowComponent>("panel");
    const Task<> show = panel.Show();
    // The show reaches alpha 0.5 here. The hide then takes its full second from 0.5 down to 0, so
    // half a second later the alpha is 0.25; a hide that began from 1 would be at 0.5.
    engine.Seconds(0.5);
    const Task<> hide = panel.Hide();
    engine.Seconds(0.5);
    EXPECT_NEAR(Get<CanvasGroup>("panel").alpha, 0.25f, AFrame);
    // The overtaken show finishes its task although it never reached the shown state, so code that
    // awaits it is not left hanging.
    EXPECT_TRUE(show.IsCompleted());
    engine.Await(hide);
    EXPECT_EQ(panel.GetState(), ObjectState::Hidden);
}

TEST_F(Animation, AMoveByMotionTakesTimeInProportionToTheWayLeft) {
    AnimationParametersRectByMotion set;
    set.rectLayout = &SceneObject::Create("moved").Transform();
    set.easeShow = Ease::OutQuad;

    // At the reset position the whole way is still ahead, so the set keeps its full duration of
    // 0.3 and its configured ease.
    set.ApplyState(set.GetResetState());
    EXPECT_FLOAT_EQ(set.GetDuration(AnimationState::Show), 0.3f);
    EXPECT_EQ(set.GetEase(AnimationState::Show), Ease::OutQuad);

    // Half the way is left from here, so half of 0.3 remains. The ease turns linear, because a
    // motion taken up midway would otherwise ease from its start a second time.
    set.rectLayout->SetAnchoredPosition({0, -50});
    EXPECT_FLOAT_EQ(set.GetDuration(AnimationState::Show), 0.15f);
    EXPECT_EQ(set.GetEase(AnimationState::Show), Ease::Linear);
    set.rectLayout->SetAnchoredPosition({0, 50});
    EXPECT_FLOAT_EQ(set.GetDuration(AnimationState::Hide), 0.15f);
    EXPECT_EQ(set.GetEase(AnimationState::Hide), Ease::Linear);
    EXPECT_EQ(set.GetDuration(AnimationState::Reset), 0);

    // With the reset and shown states equal there is no distance to measure the remaining way
    // against, so the full duration is used instead of a proportion.
    set.resetState = set.shownState;
    EXPECT_FLOAT_EQ(set.GetDuration(AnimationState::Show), 0.3f);
}

TEST_F(Animation, ARectSetTurnsInSpaceAndBlendsTwoTurnsAlongTheirGreatCircle) {
    OpenScreen(R"(
- name: turned
  rotation: 90
  children:
    - name: card
      size: 100
      WindowComponent:
        animationParameters:
          - type: RectAnimationParameters
            targetRect: .
            parameters: [Rotation]
            resetState: {rotation: [90, 0, 0]}
            shownState: {rotation: [0, 0, 90]}
            hiddenState: {rotation: [60, 0, 0]}
- {name: tipped, size: 100, tilt: [60, 0]}
)");
    auto& set =
        dynamic_cast<RectAnimationParameters&>(*Get<WindowComponent>("card").animationParameters.items[0]);
    RectTransform& card = Get<RectTransform>("card");

    // Turned in world space: under a parent turned in the screen's plane, it is tipped as if it had none.
    const float width = std::abs(card.WorldCorners()[2].x - card.WorldCorners()[0].x);
    // The hidden state tips the card by 60 degrees about the x axis. The cosine of 60 is 0.5, so
    // the width stays as it was and the height shrinks to half. The parent's 90 degree turn would
    // swap the two if the rotation were taken in the parent's space.
    set.ApplyState(set.GetOutState());
    const auto corners = card.WorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, width, width * 1e-4);
    EXPECT_NEAR(corners[2].y - corners[0].y, width / 2, width * 1e-4);
    // As a template writes it.
    const auto tipped = Get<RectTransform>("tipped").WorldCorners();
    EXPECT_NEAR(tipped[2].y - tipped[0].y, width / 2, width * 1e-4);

    // The current state is read as the rectangle's own turn, so from here on the parent is upright.
    Get<RectTransform>("turned").SetLocalRotation(0);
    // The blend treats the two angle triples as vectors of length 90 at right angles. Halfway
    // along the arc the length is still 90, so x and z are each 90 * 0.7071 = 63.64; a straight
    // blend would give 45 and 45.
    set.ApplyState(set.LerpState(set.GetResetState(), set.GetInState(), 0.5f));
    const Vector3 halfway = CurrentOf(set).rotation;
    EXPECT_NEAR(halfway.x, 63.6396f, 1e-2);
    EXPECT_NEAR(halfway.z, 63.6396f, 1e-2);

    // Read back from the rectangle, each angle beyond 180 degrees is reported below zero.
    card.SetLocalEulerAngles({350, 0, 330});
    const Vector3 current = CurrentOf(set).rotation;
    EXPECT_NEAR(current.x, -10, 1e-3);
    EXPECT_NEAR(current.z, -30, 1e-3);
    // Written as -30 instead of 330, the same turn reads back as the same value, so both ways of
    // writing it compare equal.
    card.SetLocalEulerAngles({0, 0, -30});
    EXPECT_NEAR(CurrentOf(set).rotation.z, -30, 1e-3);
}

TEST_F(Animation, BlendsStopAtTheirStatesAndASetAppliesOnlyWhatItAnimates) {
    OpenScreen(R"(
- name: panel
  CanvasGroup:
  Image:
  WindowComponent:
    animationParameters:
      - {type: AlphaAnimationParameters, canvasGroup: .}
      - {type: ColorAnimationParameters, graphics: [.], resetState: "#000000", shownState: "#FFFFFF"}
      - {type: RectAnimationParameters, targetRect: ., resetState: {anchorPosition: [0, -100], scale: 0}}
- name: scaled
  position: [5, 7]
  rotation: 20
  WindowComponent:
    animationParameters:
      - {type: RectAnimationParameters, targetRect: ., parameters: [Scale], easeHide: OutQuad,
         resetState: {anchorPosition: [50, 50], rotation: [0, 0, 90], scale: 2}}
)");
    auto& sets = Get<WindowComponent>("panel").animationParameters.items;
    const RectTransform& panel = Get<RectTransform>("panel");
    // Blend values outside 0 to 1 are clamped: -0.5 must give exactly the reset state and 1.5
    // exactly the shown one. The second number is the expected alpha and scale, and also picks the
    // expected colour and position.
    for (const auto& [value, end] : {std::pair{-0.5f, 0.f}, std::pair{1.5f, 1.f}}) {
        for (const auto& set : sets)
            set->ApplyState(set->LerpState(set->GetResetState(), set->GetInState(), value));
        EXPECT_EQ(Get<CanvasGroup>("panel").alpha, end) << value;
        EXPECT_EQ(Get<Image>("panel").color, end ? Color::White : Color::Black) << value;
        EXPECT_EQ(panel.AnchoredPosition(), (Vector2{0, end ? 0.f : -100.f})) << value;
        EXPECT_EQ(panel.LocalScale(), (Vector2{end, end})) << value;
    }

    // This set lists Scale alone. Its reset state also names a position and a rotation, but
    // applying it must leave the template's (5, 7) and 20 degrees in place.
    AnimationParameters& scaling = *Get<WindowComponent>("scaled").animationParameters.items[0];
    scaling.ApplyState(scaling.GetResetState());
    const RectTransform& scaled = Get<RectTransform>("scaled");
    EXPECT_EQ(scaled.LocalScale(), (Vector2{2, 2}));
    EXPECT_EQ(scaled.AnchoredPosition(), (Vector2{5, 7}));
    EXPECT_EQ(scaled.LocalRotation(), 20);
    // A reset borrows the ease of the hide, here OutQuad, while the show keeps the linear default.
    // It takes no time, so the state is reached at once.
    EXPECT_EQ(scaling.GetEase(AnimationState::Reset), Ease::OutQuad);
    EXPECT_EQ(scaling.GetEase(AnimationState::Show), Ease::Linear);
    EXPECT_EQ(scaling.GetDuration(AnimationState::Reset), 0);
}

TEST_F(Animation, ARectConfigSharesItsStatesOnlyWhenItSaysSo) {
    AnimationParametersRectConfig config;
    config.durationShow = 2;
    config.parameters = RectAnimationParameters::AnimationParameter::Scale;
    config.shownState.scale = {3, 3, 3};
    RectAnimationParameters set;

    // Without useConfigRect the config hands over its timing but not its rectangle part: the
    // duration becomes 2, while the parameters stay at All and the shown scale at one.
    config.Apply(set);
    EXPECT_EQ(set.durationShow, 2);
    EXPECT_EQ(set.parameters, RectAnimationParameters::AnimationParameter::All);
    EXPECT_EQ(set.shownState.scale, Vector3::One);

    config.useConfigRect = true;
    config.Apply(set);
    EXPECT_EQ(set.parameters, RectAnimationParameters::AnimationParameter::Scale);
    EXPECT_EQ(set.shownState.scale, (Vector3{3, 3, 3}));
}

TEST_F(Animation, IdleMotionsRunWhileShownEvenAfterAShowOvertookAHide) {
    OpenScreen(R"(
- name: star
  WindowComponent:
    animationParameters: [AnimationParametersEmpty]
    animationsIdle:
      - {type: AnimationTweenBlendableRotate, targetRect: ., byValue: 360, duration: 4, loop: true}
      - {type: AnimationTweenScaleInOut, targetRect: ., delta: 0.5, loop: true}
)");
    auto& star = Get<WindowComponent>("star");
    // DeltaAngle gives the difference between two angles across the wrap at 360, so the measured
    // turn does not depend on where the star stood before.
    const auto turnInASecond = [&] {
        const float before = star.Transform().LocalRotation();
        engine.Seconds(1);
        return DeltaAngle(before, star.Transform().LocalRotation());
    };
    // The show overtakes the hide before any time has passed. If the abandoned hide still stopped
    // the idle motions when it ended, the turn measured below would fall short of 90 degrees.
    star.Hide().Forget();
    EXPECT_EQ(star.Transform().LocalScale(), Vector2::One);
    star.Show().Forget();
    // A full turn in 4 seconds makes 90 degrees in one. The pulse is then at its peak, 1 + 0.5.
    EXPECT_NEAR(turnInASecond(), 90, 2);
    EXPECT_NEAR(star.Transform().LocalScale().x, 1.5f, AFrame);

    engine.Await(star.Hide());
    EXPECT_EQ(turnInASecond(), 0);
}

TEST_F(Animation, AnIdleMotionRunAgainReplacesItselfSoThatOneKillStopsIt) {
    RectTransform& target = SceneObject::Create("star").Transform();
    AnimationTweenBlendableRotate turn;
    turn.targetRect = &target;
    turn.byValue = 360;
    turn.duration = 4;
    turn.loop = true;
    // The second run comes while the first is still turning. Blendable turns add up, so two of
    // them would give 180 degrees a second instead of 90, and the kill below has to stop all
    // motion with a single call.
    turn.Run();
    engine.Seconds(0.5);
    turn.Run();
    float before = target.LocalRotation();
    engine.Seconds(1);
    EXPECT_NEAR(DeltaAngle(before, target.LocalRotation()), 90, 2);
    turn.Kill();
    before = target.LocalRotation();
    engine.Seconds(1);
    EXPECT_EQ(target.LocalRotation(), before);

    AnimationTweenScaleInOut pulse;
    pulse.targetRect = &target;
    pulse.scaleFrom = {2, 2};
    pulse.delta = {1, 1};
    pulse.loop = true;
    pulse.Run();
    engine.Seconds(0.5);
    // The pulse is started again at mid-swing. It must still swing from scaleFrom and not from the
    // scale it happens to have, and a kill must put the target back at exactly 2.
    pulse.Run();
    engine.Seconds(0.25);
    pulse.Kill();
    // Killing a motion that has already stopped has no effect, so callers need not track whether
    // it is running.
    pulse.Kill();
    engine.Seconds(0.5);
    EXPECT_EQ(target.LocalScale(), (Vector2{2, 2}));

    // Without the loop the pulse goes out and back once: 2 + 1 = 3 after one second, and 2 again
    // after two.
    pulse.loop = false;
    pulse.Run();
    engine.Seconds(1);
    EXPECT_NEAR(target.LocalScale().x, 3, AFrame);
    engine.Seconds(1.1f);
    EXPECT_EQ(target.LocalScale(), (Vector2{2, 2}));
    // A finished pulse no longer writes to its target, so a scale set from outside stays.
    target.SetLocalScale({5, 5});
    engine.Seconds(1);
    EXPECT_EQ(target.LocalScale(), (Vector2{5, 5}));
}

TEST_F(Animation, ReplayingANumberedStateCancelsTheEarlierPlayAndAPlayEndsSilentlyWithItsComponent) {
    OpenScreen(R"(
- name: panel
  Image:
  WindowComponent:
    modules:
      - type: AnimationsComponentModule
        states:
          - stateId: 7
            parameters: [{type: ColorAnimationParameters, graphics: [.], shownState: "#FF0000", delayShow: 0.1}]
)");
    auto& module = *Get<WindowComponent>("panel").GetModule<AnimationsComponentModule>();
    std::vector<std::string> heard;
    int updates = 0;
    const Callback<> onComplete = [&] { heard.push_back("complete"); };
    const Callback<float> onUpdate = [&](float) { ++updates; };
    const Callback<> onCancel = [&] { heard.push_back("cancel"); };
    // Called without an id, the play finds no matching state, as the only one here is numbered 7.
    // It returns false and calls none of the callbacks, or the list checked below would be longer.
    EXPECT_FALSE(module.Play(AnimationTarget::Show, {}, onComplete, onUpdate, onCancel));
    // The delay of 0.1 counts towards the duration, beside 0.3 for the set itself.
    EXPECT_FLOAT_EQ(module.GetDurationInSec(7, AnimationTarget::Show), 0.4f);

    // The show breaks off the hide of the same state. The hide reports its cancel and then a
    // completion, and the show adds its own completion later, which makes three entries in all.
    module.Play(7, AnimationTarget::Hide, {}, onComplete, onUpdate, onCancel);
    module.Play(7, AnimationTarget::Show, {}, onComplete, onUpdate, onCancel);
    engine.Seconds(0.5);
    EXPECT_THAT(heard, ElementsAre("cancel", "complete", "complete"));
    EXPECT_EQ(Get<Image>("panel").color, Color::Red);

    // An endless play whose component is destroyed calls none of its callbacks again.
    heard.clear();
    module.Play(7, AnimationTarget::Hide, TweenerCustomParameters{.loops = -1}, {}, onComplete, onUpdate,
                onCancel);
    engine.Frames();
    // The play must be seen to update before its component is destroyed, or the zero counted
    // afterwards would prove nothing.
    ASSERT_GT(updates, 0);
    updates = 0;
    Get<WindowComponent>("panel").Object().DestroyNow();
    engine.Seconds(0.5);
    EXPECT_EQ(updates, 0);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

/// Counts what one play reports.
struct Heard final : IClosureAnimation {
    int completed = 0;
    int cancelled = 0;
};

class Plays : public Animation {
protected:
    // The callbacks capture nothing and receive the counter object as an argument. The test gets
    // the same object back, so it can read the counts during a play and after its end.
    std::shared_ptr<Heard> Play(const AnimationParametersList& sets, const TransitionParameters& parameters) {
        auto heard = std::make_shared<Heard>();
        WindowObjectAnimation::Play<Heard>(
            heard, AnimationState::Show, sets, parameters, {},
            [](const auto& closure) { ++closure->completed; }, empty, nullptr,
            [](const auto& closure) { ++closure->cancelled; });
        return heard;
    }

    // One empty set serves the plays of a test that have no sets of their own. Plays of the same
    // set break each other off, so two such plays are not independent.
    std::shared_ptr<AnimationParametersEmpty> empty = std::make_shared<AnimationParametersEmpty>();
};

TEST_F(Plays, AbsentSetsCompleteAtOnceWhereAnEmptyListWaitsOutItsDelay) {
    const TransitionParameters delayed{.data = {.delay = TimeSpan::FromSeconds(0.5)}};
    // A null entry has nothing to wait for and reports at once, even though the call asks for a
    // delay.
    EXPECT_EQ(Play({nullptr}, delayed)->completed, 1);
    EXPECT_EQ(Play({}, {})->completed, 1);

    const auto waiting = Play({}, delayed);
    // The empty set runs for its default 0.3 seconds after the delay of 0.5. The end therefore
    // falls at 0.8, between the checks at 0.7 and 0.9.
    engine.Seconds(0.7);
    EXPECT_EQ(waiting->completed, 0);
    engine.Seconds(0.2);
    EXPECT_EQ(waiting->completed, 1);

    // Beside a set that is there, each absent one still completes at once, and the set when it ends.
    const auto mixed = Play({nullptr, std::make_shared<AnimationParametersEmpty>(), nullptr}, delayed);
    // Completions are counted per entry and not per play: the two null entries report within the
    // call, and the third report comes at 0.8 seconds.
    EXPECT_EQ(mixed->completed, 2);
    engine.Seconds(0.7);
    EXPECT_EQ(mixed->completed, 2);
    engine.Seconds(0.2);
    EXPECT_EQ(mixed->completed, 3);

    // A play without sets or delay breaks off the one that waits with the same empty set.
    const auto broken = Play({}, delayed);
    EXPECT_EQ(Play({}, {})->completed, 1);
    // A play that is broken off reports both a cancel and a completion, so a completion alone does
    // not tell that the animation reached its end.
    EXPECT_EQ(broken->cancelled, 1);
    EXPECT_EQ(broken->completed, 1);
}

TEST_F(Plays, ASetListedTwiceBreaksItsFirstTweenOffAndNeverCompletesTheWholePlay) {
    auto fade = std::make_shared<AlphaAnimationParameters>();
    // The second entry starts the same set again and so breaks off the tween of the first, which
    // reports its cancel and completion within the call.
    const auto twice = Play({fade, fade}, {});
    EXPECT_EQ(twice->cancelled, 1);
    EXPECT_EQ(twice->completed, 1);
    engine.Seconds(0.5);
    // Only one of the two tweens runs to its end. The play waits for both, so no further
    // completion arrives: the one counted came from the break-off.
    EXPECT_EQ(twice->countTweensCompleted, 1);
    EXPECT_EQ(twice->completed, 1);

    // At once: the running play of the set is broken off, and the set lands on its state in the call.
    const auto running = Play({fade}, {});
    engine.Seconds(0.1);
    const auto now = Play({fade}, {.data = {.immediately = true, .delay = TimeSpan::FromSeconds(1)}});
    EXPECT_EQ(now->completed, 1);
    EXPECT_EQ(dynamic_cast<const AlphaState&>(*fade->GetCurrentState()).alpha, 1);
    EXPECT_EQ(running->cancelled, 1);
    EXPECT_EQ(running->completed, 1);
}

TEST_F(Plays, AStateOfAnotherKindIsRefusedAndACopyIsTheCallersOwn) {
    AlphaAnimationParameters fade;
    ColorAnimationParameters tint;
    // A set accepts only states of its own kind. A colour state given to an alpha set throws
    // instead of being ignored.
    EXPECT_THROW(fade.ApplyState(tint.GetInState()), std::bad_cast);

    // The flag asks for a copy. Without it the caller gets the set's own state object, so changes
    // to one would show in the other.
    const std::shared_ptr<AnimationParameters::State> copy = fade.GetState(AnimationState::Show, true);
    EXPECT_NE(copy.get(), fade.GetInState());
    EXPECT_EQ(fade.GetState(AnimationState::Show, false).get(), fade.GetInState());
    // The later change to 0.5 does not reach the copy, which keeps the alpha of 1 it was made
    // with.
    fade.shownState.alpha = 0.5f;
    EXPECT_EQ(dynamic_cast<const AlphaState&>(*copy).alpha, 1);
}

TEST_F(Animation, AResetTakesTheSharedConfigurationAgain) {
    Write("slow", "{type: AnimationParametersConfig, durationShow: 2, easeShow: OutQuad}");
    OpenScreen(R"(
- name: panel
  CanvasGroup:
  WindowComponent:
    animationParameters: [{type: AlphaAnimationParameters, canvasGroup: ., config: slow}]
    modules: [{type: AnimationsComponentModule, states: [{parameters: [{type: AlphaAnimationParameters, canvasGroup: ., config: slow}]}]}]
)");
    auto& panel = Get<WindowComponent>("panel");
    AnimationParameters& own = *panel.animationParameters.items.front();
    auto& module = *panel.GetModule<AnimationsComponentModule>();
    AnimationParameters& named = *module.states.items.front().parameters.items.front();
    // The component and its module each hold a separate set built from the same config. Both start
    // with its 2 seconds, and both are altered here so that a reset has something to undo.
    for (AnimationParameters* set : {&own, &named}) {
        EXPECT_FLOAT_EQ(set->durationShow, 2);
        set->durationShow = 0.1f;
        set->easeShow = Ease::Linear;
    }

    panel.SetResetState();
    // The state in the template has no stateId and is found under 0.
    module.SetResetState(0);
    for (AnimationParameters* set : {&own, &named}) {
        EXPECT_FLOAT_EQ(set->durationShow, 2);
        EXPECT_EQ(set->easeShow, Ease::OutQuad);
    }
    // A reset also applies the reset state itself, which for alpha is 0, besides reading the
    // config again.
    EXPECT_EQ(Get<CanvasGroup>("panel").alpha, 0);
}

/// A screen beneath dialogs that carry the trigger, as every dialog of the game does.
class MakingWay : public ScreenTest {
protected:
    MakingWay() {
        Write("windows/Screen",
              "WindowWidgets: {preferences: {addInHistory: true}, layouts: [common/screen]}");
        Write("layouts/dialog", R"(
use: common/canvas
WindowLayout:
children: [{WindowComponent: {modules: [ModuleTriggerAnimationWindowPrevious]}}])");
        for (const std::string key : {"First", "Second"})
            Write("windows/" + key,
                  "WindowWidgets: {preferences: {addInHistory: true}, layouts: [layouts/dialog]}");
    }

    // Needs a screen to have been shown and stored first, since the body is looked up below it on
    // each call.
    float ScaleBeneath() const { return screen->Object().Find("body")->Transform().LocalScale().x; }

    Handle<WindowWidgets> screen;
};

TEST_F(MakingWay, TheScreenComesBackWhenTheLastDialogOverItGoes) {
    screen = Show("Screen");
    const Handle<WindowWidgets> first = Show("First");
    engine.Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleBeneath(), 0.96f);

    // The second dialog opens before the first one goes, so the screen is covered throughout. Were
    // it to come back whenever some dialog closes, it would grow to 1 here.
    const Handle<WindowWidgets> second = Show("Second");
    engine.Await(first->Hide());
    engine.Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleBeneath(), 0.96f) << "the second dialog still covers it";

    engine.Await(second->Hide());
    engine.Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleBeneath(), 1);
}

TEST_F(MakingWay, AScreenShownAgainFromItsPoolWhileItMadeWayComesBackWhole) {
    // Written over the fixture's definition before the first show, so that the window comes from a
    // pool from the start.
    Write("windows/Screen",
          "WindowWidgets: {createPool: true, preferences: {addInHistory: true},"
          " layouts: [common/screen]}");
    screen = Show("Screen");
    Show("First");
    engine.Seconds(0.5);
    ASSERT_FLOAT_EQ(ScaleBeneath(), 0.96f);

    // The screen is hidden while still shrunk to 0.96 and goes back to its pool like that. Shown
    // again it is the same object, so the old scale would come along if it were not put right.
    engine.Await(screen->Hide());
    EXPECT_EQ(Show("Screen"), screen) << "the same one, from its pool";
    engine.Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleBeneath(), 1);
}

using Themes = ComponentTest;

TEST_F(Themes, AComponentTakesTheGlobalThemeUnlessAModuleAboveChoosesAnother) {
    Write("swatch", R"(
Image:
WindowComponent:
  themes:
    Day: [{type: ModuleThemeColor, graphics: ., color: "#FF0000"}]
    Night: [{type: ModuleThemeImage, graphics: ., useColor: true, color: "#0000FF"}]
)");
    // One swatch stands alone, one is under a module fixed to Night, and one is under a module
    // that maps the global key Day to Night.
    const std::string content = R"(
- {use: swatch, name: plain}
- WindowComponent: {modules: [{type: ModuleLayoutElementTheme, applyKeyTheme: true, keyThemeComponent: Night}]}
  children: [{use: swatch, name: fixed}]
- WindowComponent:
    modules:
      - type: ModuleLayoutElementTheme
        applyGlobalTheme: true
        configThemeGlobalOverride: {applyKeyThemeGlobal: false, configs: {Day: Night}}
  children: [{use: swatch, name: translated}]
)";
    const auto colors = [this] {
        return std::vector{Get<Image>("plain").color, Get<Image>("fixed").color,
                           Get<Image>("translated").color};
    };
    OpenScreen(content);
    // No global key is set yet, so the swatches that depend on it keep their white, while the
    // fixed key works without one.
    EXPECT_THAT(colors(), ElementsAre(Color::White, Color::Blue, Color::White));

    WindowSystem::GetThemes()->SetKeyThemeGlobal("Day");
    OpenScreen(content);
    // Day gives red to the swatch on its own. The third swatch receives Night in its place, and so
    // turns blue.
    EXPECT_THAT(colors(), ElementsAre(Color::Red, Color::Blue, Color::Blue));

    // Without a value, a list spreads its own setting over the components below.
    WindowComponent& fixed = Get<WindowComponent>("fixed");
    ComponentThemes& above = fixed.rootObject.As<WindowComponent>()->componentThemes;
    EXPECT_FALSE(fixed.componentThemes.autoApplyTheme);
    above.autoApplyTheme = true;
    above.SetAutoApplyThemeRecursively();
    EXPECT_TRUE(fixed.componentThemes.autoApplyTheme);
}

TEST_F(Themes, AModuleWithoutAnOverrideHandsTheGlobalKeyBackWhichAShownComponentTakesAtItsNextShow) {
    OpenScreen(R"(
- name: outer
  WindowComponent: {modules: [ModuleLayoutElementTheme]}
  children:
    - name: inner
      RawImage:
      WindowComponent:
        autoApplyTheme: false
        themes:
          Day: [{type: ModuleThemeImage, graphics: ., useMaterial: true, material: {grayscale: true},
                 useColor: true, color: "#FF0000", useSprite: true, sprite: icons/star}]
          Night: [{type: ModuleThemeColor, graphics: ., color: "#0000FF"}]
)");
    const RawImage& inner = Get<RawImage>("inner");
    EXPECT_EQ(inner.color, Color::White);

    WindowComponent& outer = Get<WindowComponent>("outer");
    // The inner component does not apply themes by itself. The key reaches it through the outer
    // module when the outer component is next shown, hence the hide and show.
    WindowSystem::GetThemes()->SetKeyThemeGlobal("Day");
    engine.Await(outer.Hide());
    engine.Await(outer.Show());
    // Not an image, so the sprite is passed over.
    EXPECT_EQ(inner.color, Color::Red);
    ASSERT_NE(inner.material, nullptr);
    EXPECT_TRUE(inner.material->grayscale);

    // A change of the key while the component is shown leaves its colour alone. Red turns to blue
    // only after the next hide and show.
    WindowSystem::GetThemes()->SetKeyThemeGlobal("Night");
    EXPECT_EQ(inner.color, Color::Red);
    engine.Await(outer.Hide());
    engine.Await(outer.Show());
    EXPECT_EQ(inner.color, Color::Blue);
}

TEST_F(Themes, AThemeAppliedToAComponentReachesEveryComponentBelowAndPassesADestroyedOneBy) {
    Write("swatch", R"(
Image:
WindowComponent:
  autoApplyTheme: false
  themes:
    Dark: [{type: ModuleThemeColor, graphics: ., color: "#0000FF"}]
    Daily: [{type: ModuleThemeColor, graphics: ., color: "#FF0000"}]
)");
    OpenScreen(R"(
- use: swatch
  name: list
  children:
    - {use: swatch, name: item0}
    - name: row
      WindowComponent:
      children: [{use: swatch, name: item1}, {use: swatch, name: gone}]
- {use: swatch, name: beside}
)");
    const auto colors = [this] {
        return std::vector{Get<Image>("list").color, Get<Image>("item0").color, Get<Image>("item1").color,
                           Get<Image>("beside").color};
    };
    WindowComponent& row = Get<WindowComponent>("row");
    // Counted before the node is destroyed, so that the check below can tell whether the dead
    // entry was removed.
    const std::size_t entries = row.subObjects.size();
    Node("gone").DestroyNow();

    // The theme passes through row, which has no themes of its own, to item1 below it. The swatch
    // named beside is no descendant of list and stays white.
    Get<WindowComponent>("list").ApplyTheme("Dark");
    EXPECT_THAT(colors(), ElementsAre(Color::Blue, Color::Blue, Color::Blue, Color::White));
    // The destroyed entry is neither reported nor taken out of its list.
    EXPECT_EQ(row.subObjects.size(), entries);
    Get<WindowComponent>("list").ApplyTheme("");
    // The swatches have no theme named Night, so the colours from Dark remain.
    Get<WindowComponent>("list").ApplyTheme("Night");
    EXPECT_THAT(colors(), ElementsAre(Color::Blue, Color::Blue, Color::Blue, Color::White));
    // Applied from row, the theme reaches item1 only; the list above and its other child keep
    // their blue.
    row.ApplyTheme("Daily");
    EXPECT_THAT(colors(), ElementsAre(Color::Blue, Color::Blue, Color::Red, Color::White));
}

TEST_F(Themes, AComponentWithThemesListensForAChangeUntilItIsDeInitialised) {
    const auto listening = [] { return WindowSystem::GetThemes()->callbackRegistries.Count(); };
    // The themes may already have other listeners, so the test compares with this count and not
    // with zero.
    const int before = listening();
    Write("theme_keys", "{type: ProviderTextKeysFromList, ids: [Day, Night]}");
    OpenScreen(R"(
- {name: plain, WindowComponent: }
- {name: themed, Image: , WindowComponent: {keysThemes: theme_keys, themes: {Day: [{type: ModuleThemeColor, graphics: .}]}}}
)");
    // Two components are opened but one listener is added, because the plain one has no themes.
    EXPECT_EQ(listening(), before + 1);
    WindowComponent& themed = Get<WindowComponent>("themed");
    EXPECT_EQ(themed.componentThemes.windowComponent.Get(), &themed) << "the instance's, not its template's";
    std::vector<std::string> offered;
    for (const auto& key : themed.componentThemes.GetKeysThemes()) offered.push_back(key.text);
    // None is offered ahead of the keys that the provider lists.
    EXPECT_THAT(offered, ElementsAre("None", "Day", "Night"));
    themed.DoDeInit();
    EXPECT_EQ(listening(), before);
}

}  // namespace
}  // namespace jigsaw
