/*
 * Runs the show and hide transitions of a window object and its sub-objects, from the begin events
 * to the end state. Show and Hide mark a manual call and enter RunShow or RunHide, while a parent
 * reaches its children through ShowInternal and HideInternal, which can respect that mark.
 * ShowInstance and HideInstance play the object's own animation alongside those of its children.
 * Each transition that starts raises _transitionCount and compares it again later, so that only
 * the latest one goes on to SetShown or SetHidden.
 */
#include "engine/core/log.hpp"
#include "engine/core/owner.hpp"
#include "engine/core/pools.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/wait.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

using TaskList = std::shared_ptr<std::vector<Task<>>>;

/// A sub-object that is destroyed on its way must not stop its parent.
void AddPart(std::vector<Task<>>& parts, Task<> transition) {
    if (transition.Status() != TaskStatus::Succeeded) parts.push_back(WasCanceled(std::move(transition)));
}

// The list is taken by value so that the coroutine shares its ownership: ShowRecursive and
// HideRecursive return this task and drop their own pointer while it may still be running. The
// list goes back to the pool only once the wait is over.
Task<> AwaitAll(TaskList parts) {
    co_await WhenAll(*parts);
    PoolList<Task<>>::Recycle(parts);
}

using Closure = std::shared_ptr<WindowSystem::ShowHideClosureParametersClass>;

Closure SpawnClosure(WindowObject& windowObject, const TransitionParameters& parameters,
                     TimeSpan delayTimeSpan, int transition) {
    Closure closure = PoolClass<WindowSystem::ShowHideClosureParametersClass>::Spawn();
    closure->windowObject = &windowObject;
    closure->parameters = parameters;
    closure->delayTimeSpan = delayTimeSpan;
    closure->transition = transition;
    return closure;
}

void RecycleClosure(Closure& closure) noexcept {
    closure->windowObject = nullptr;
    PoolClass<WindowSystem::ShowHideClosureParametersClass>::RecycleIfRunning(closure);
}

/// Puts the sets at the end of the transition. An object that its parent finishes while its own transition,
/// begun after the parent's, still plays is stopped first: it ends with its parent and goes no further.
void FinishAnimations(WindowObject& instance, AnimationState animationState) {
    WindowObjectAnimation::StopSets(instance.animationParameters.items, instance);
    WindowObjectAnimation::SetState(instance, animationState);
}

}  // namespace

bool WindowObject::CanShow() const {
    return _objectState > ObjectState::Initializing && !IsVisibleSelf();
}

bool WindowObject::CanHide() const {
    return _objectState > ObjectState::Initializing && _objectState != ObjectState::Hiding &&
           _objectState != ObjectState::Hidden;
}

bool WindowObject::IsInternalManualTouch(const TransitionParameters& parameters) const {
    // With replaceIgnoreTouch the parameters decide and the manual flags are not read: ignoreTouch
    // set to true gives false, so a parent's transition goes through even after a manual Show.
    return parameters.data.replaceIgnoreTouch ? !parameters.data.ignoreTouch
                                              : InternalManualShow || InternalManualHide;
}

Task<> WindowObject::Show(TransitionParameters parameters) {
    if (!CanShow()) return {};
    // Set only after CanShow agrees, so a refused call leaves no manual mark behind.
    InternalManualShow = true;
    return Succeeds(RunShow(parameters));
}

Task<> WindowObject::Hide(TransitionParameters parameters) {
    if (!CanHide()) return {};
    InternalManualHide = true;
    const TimeSpan delay =
        TimeSpan::FromSeconds(WindowObjectAnimation::GetAnimationDuration(*this, AnimationState::Hide));
    return Succeeds(RunHide(parameters, delay));
}

Task<> WindowObject::ShowHide(bool state, TransitionParameters parameters) {
    Task<> transition;
    Guarded([&] { transition = state ? Show(parameters) : Hide(parameters); });
    return transition;
}

Task<> WindowObject::ShowHideWithAwait(bool state, TransitionParameters parameters) {
    while (_objectState == (state ? ObjectState::Hiding : ObjectState::Showing)) co_await NextFrame();
    // ShowHide does not wait by itself: a hide asked for during Showing passes CanHide and would
    // overtake the show, which the loop above prevents.
    co_await ShowHide(state, parameters);
}

void WindowObject::HideCurrentWindow() {
    _window->Hide().Forget();
}

Task<> WindowObject::ShowInternal(TransitionParameters parameters) {
    if (!hiddenByDefault && !IsInternalManualTouch(parameters)) {
        if (CanShow()) co_await RunShow(parameters);
    } else if (!InternalManualShow) {
        // An object that is hidden by default or was hidden by hand is put away at once, unless it
        // was also shown by hand. HideInternal may decline, for instance when the object is
        // already Hidden, so SetInvisible follows in either case.
        co_await HideInternal(TransitionParameters::Default.ReplaceImmediately(true), TimeSpan::Zero);
        SetInvisible();
    }
}

Task<> WindowObject::HideInternal(TransitionParameters parameters, TimeSpan delayTimeSpan) {
    return CanHide() && !IsInternalManualTouch(parameters) ? RunHide(parameters, delayTimeSpan) : Task<>();
}

// Only the transition that is still the latest ends: one that was overtaken stops where it is.

Task<> WindowObject::RunShow(TransitionParameters parameters) {
    // ShowInstance takes this number when it starts. From a count of 4 it is 5; if a hide begins
    // meanwhile the count becomes 6 and SetShown is skipped. If ShowInstance returns at its first
    // check the count stays 4, and SetShown is skipped as well.
    const int transition = _transitionCount + 1;
    co_await WindowSystem::ShowInstance(*this, parameters);
    if (transition == _transitionCount) WindowSystem::SetShown(*this);
}

Task<> WindowObject::RunHide(TransitionParameters parameters, TimeSpan delayTimeSpan) {
    const int transition = _transitionCount + 1;
    co_await WindowSystem::HideInstance(*this, parameters, delayTimeSpan);
    if (transition == _transitionCount) WindowSystem::SetHidden(*this);
}

Task<> WindowSystem::ShowInstance(WindowObject& windowObject, TransitionParameters parameters) {
    if (windowObject.IsVisibleSelf()) co_return;
    Closure closure = SpawnClosure(windowObject, parameters, TimeSpan::Zero, ++windowObject._transitionCount);
    const Finally recycle([&closure]() noexcept { RecycleClosure(closure); });
    const auto isLatest = [&] { return closure->transition == windowObject.TransitionCount(); };
    windowObject.SetState(ObjectState::Showing);
    windowObject.OnShowBeginInternal();
    windowObject.OnShowBegin();
    windowObject.Raise(WindowEvent::OnShowBegin);
    // The begin hooks may have started another transition on this object, which then decides its
    // state.
    if (!isLatest()) co_return;

    // SetVisible activates the scene object only under HideSceneObject, so an inactive one is
    // switched on here whatever the behaviour.
    if (!windowObject.Object().ActiveSelf()) windowObject.Object().SetActive(true);
    closure->parameters.AffectsChildren() ? windowObject.BreakStateHierarchy() : windowObject.BreakState();
    windowObject.SetVisible();

    if (windowObject.subObjects.empty()) {
        co_await WindowObjectAnimation::Show(windowObject, closure->parameters);
        co_return;
    }
    const TaskList parts = PoolList<Task<>>::Spawn();
    if (closure->parameters.AffectsChildren())
        AddPart(*parts, ShowRecursive(windowObject, closure->parameters));
    // Starting the children can run their hooks, and one of those may have overtaken this
    // transition.
    if (isLatest()) parts->push_back(WindowObjectAnimation::Show(windowObject, closure->parameters));
    co_await AwaitAll(parts);
}

Task<> WindowSystem::ShowRecursive(WindowObject& windowObject, TransitionParameters transitionParameters) {
    if (windowObject.subObjects.empty()) return {};
    const int transition = windowObject._transitionCount;
    const TaskList parts = PoolList<Task<>>::Spawn();
    windowObject.ForEachSubObject([&](WindowObject& child) {
        // Checked for each child, since a hook of one child may start a new transition on the
        // parent; the remaining children are then not started.
        if (!child.ignoreShowRecursive && transition == windowObject._transitionCount)
            AddPart(*parts, child.ShowInternal(transitionParameters));
    });
    return AwaitAll(parts);
}

void WindowSystem::SetShown(WindowObject& instance) {
    if (instance._objectState != ObjectState::Showing) return;
    FinishAnimations(instance, AnimationState::Show);
    // Children still Showing end before their parent raises OnShowEnd. One that finished by itself
    // is already Shown and returns at the first check, so its end events do not fire again. The
    // children's hooks can change the parent's state, hence the second check after them.
    instance.ForEachSubObject([](WindowObject& child) { SetShown(child); });
    if (instance._objectState != ObjectState::Showing) return;

    instance.SetState(ObjectState::Shown);
    instance.OnShowEndInternal();
    instance.OnShowEnd();
    instance.Raise(WindowEvent::OnShowEnd);
}

Task<> WindowSystem::HideInstance(WindowObject& windowObject, TransitionParameters parameters,
                                  TimeSpan delayTimeSpan) {
    using enum ObjectState;
    const ObjectState state = windowObject._objectState;
    if (!windowObject.IsAlive() || state <= Initializing || state == Hiding || state == Hidden) co_return;
    Closure closure = SpawnClosure(windowObject, parameters, delayTimeSpan, ++windowObject._transitionCount);
    const Finally recycle([&closure]() noexcept { RecycleClosure(closure); });
    const auto isLatest = [&] { return closure->transition == windowObject.TransitionCount(); };
    windowObject.SetState(Hiding);
    windowObject.OnHideBeginInternal();
    windowObject.OnHideBegin();
    windowObject.Raise(WindowEvent::OnHideBegin);
    while (!windowObject._readyToHide && isLatest()) co_await NextFrame();
    // The wait above ends either when _readyToHide is set or when a newer transition begins, and
    // in the second case this one goes no further.
    if (!isLatest()) co_return;

    closure->parameters.AffectsChildren() ? windowObject.BreakStateHierarchy() : windowObject.BreakState();

    if (windowObject.subObjects.empty()) {
        co_await WindowObjectAnimation::Hide(windowObject, closure->parameters);
        co_return;
    }
    const TaskList parts = PoolList<Task<>>::Spawn();
    AddPart(*parts, HideRecursive(windowObject, closure->parameters, closure->delayTimeSpan));
    if (isLatest()) parts->push_back(WindowObjectAnimation::Hide(windowObject, closure->parameters));
    co_await AwaitAll(parts);
}

Task<> WindowSystem::HideRecursive(WindowObject& instance, TransitionParameters parameters,
                                   TimeSpan delayTimeSpan) {
    if (instance.subObjects.empty()) return {};
    const int transition = instance._transitionCount;
    const TaskList parts = PoolList<Task<>>::Spawn();
    if (parameters.AffectsChildren()) {
        instance.ForEachSubObject([&](WindowObject& child) {
            if (!child.ignoreHideRecursive && transition == instance._transitionCount)
                AddPart(*parts, HideSubObject(child, parameters, delayTimeSpan));
        });
    }
    return AwaitAll(parts);
}

Task<> WindowSystem::HideSubObject(WindowObject& obj, TransitionParameters parameters,
                                   TimeSpan delayTimeSpanNextElement) {
    const float duration = WindowObjectAnimation::GetAnimationDuration(obj, AnimationState::Hide);
    // Delays add up on the way down: a parent passing 0.3 seconds to a child whose hide lasts 0.2
    // gives the child 0.5, and the child's own children count on from there.
    return obj.HideInternal(parameters, delayTimeSpanNextElement + TimeSpan::FromSeconds(duration));
}

void WindowSystem::SetHidden(WindowObject& instance) {
    // This check lets UnRegisterSubObject end a running hide early: after that call the state is
    // no longer Hiding, so a second call returns without firing the end events again.
    if (instance._objectState != ObjectState::Hiding) return;
    FinishAnimations(instance, AnimationState::Hide);
    instance.ForEachSubObject([](WindowObject& child) { SetHidden(child); });
    if (instance._objectState != ObjectState::Hiding) return;

    instance.SetState(ObjectState::Hidden);
    // Comes after the animation has ended, since the object has to stay drawn while its hide
    // plays.
    instance.SetInvisible();
    instance.OnHideEndInternal();
    instance.OnHideEnd();
    instance.Raise(WindowEvent::OnHideEnd);
}

void WindowObject::SetResetStateHierarchy() {
    SetResetState();
    ForEachSubObject([](WindowObject& child) { child.SetResetState(); });
}

void WindowObject::BreakStateHierarchy() {
    // ShowInstance and HideInstance call this before they start the children, so that BreakState
    // meets what earlier transitions left and not the new ones.
    BreakState();
    ForEachSubObject([](WindowObject& child) { child.BreakState(); });
}

}  // namespace jigsaw::inline ui
