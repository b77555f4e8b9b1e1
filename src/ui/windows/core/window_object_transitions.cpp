#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/wait.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_object.hpp"

namespace jigsaw::inline ui {
namespace {

/// A sub-object that is destroyed on its way must not stop its parent.
void AddPart(std::vector<Task<>>& parts, Task<> transition) {
    if (transition.Status() != TaskStatus::Succeeded) parts.push_back(WasCanceled(std::move(transition)));
}

}  // namespace

bool WindowObject::CanShow() const {
    return _objectState > ObjectState::Initializing && _objectState < ObjectState::DeInitializing &&
           !IsVisibleSelf();
}

bool WindowObject::CanHide() const {
    return _objectState > ObjectState::Initializing && _objectState < ObjectState::Hiding;
}

bool WindowObject::IsInternalManualTouch(const TransitionParameters& parameters) const {
    return parameters.data.replaceIgnoreTouch ? !parameters.data.ignoreTouch
                                              : InternalManualShow || InternalManualHide;
}

Task<> WindowObject::Show(TransitionParameters parameters) {
    if (!CanShow()) return {};
    InternalManualShow = true;
    return Succeeds(ShowInstance(parameters));
}

Task<> WindowObject::Hide(TransitionParameters parameters) {
    if (!CanHide()) return {};
    InternalManualHide = true;
    return Succeeds(HideInstance(parameters));
}

Task<> WindowObject::ShowHide(bool state, TransitionParameters parameters) {
    Task<> transition;
    Guarded([&] { transition = state ? Show(parameters) : Hide(parameters); });
    return transition;
}

Task<> WindowObject::ShowHideWithAwait(bool state, TransitionParameters parameters) {
    while (_objectState == (state ? ObjectState::Hiding : ObjectState::Showing)) co_await NextFrame();
    co_await ShowHide(state, parameters);
}

void WindowObject::HideCurrentWindow() {
    _window->Hide().Forget();
}

Task<> WindowObject::ShowInternal(TransitionParameters parameters) {
    if (!hiddenByDefault && !IsInternalManualTouch(parameters)) {
        if (CanShow()) co_await ShowInstance(parameters);
    } else if (!InternalManualShow) {
        co_await HideInternal(TransitionParameters::Default.ReplaceImmediately(true));
        SetInvisible();
    }
}

Task<> WindowObject::HideInternal(TransitionParameters parameters) {
    return CanHide() && !IsInternalManualTouch(parameters) ? HideInstance(parameters) : Task<>();
}

Task<> WindowObject::ShowInstance(TransitionParameters parameters) {
    if (_objectState == ObjectState::Showing || _objectState == ObjectState::Shown) co_return;
    const int transition = ++_transitionCount;
    SetState(ObjectState::Showing);
    OnShowBeginInternal();
    OnShowBegin();
    Raise(WindowEvent::OnShowBegin);
    if (transition != _transitionCount) co_return;

    Object().SetActive(true);
    parameters.AffectsChildren() ? BreakStateHierarchy() : BreakState();
    SetVisible();

    std::vector<Task<>> parts;
    ForEachSubObject([&](WindowObject& child) {
        if (parameters.AffectsChildren() && !child.ignoreShowRecursive && transition == _transitionCount)
            AddPart(parts, child.ShowInternal(parameters));
    });
    if (transition == _transitionCount) parts.push_back(WindowObjectAnimation::Show(*this, parameters));
    co_await WhenAll(std::move(parts));
    if (transition == _transitionCount) SetShown();
}

Task<> WindowObject::HideInstance(TransitionParameters parameters) {
    if (_objectState <= ObjectState::Initializing || _objectState == ObjectState::Hiding ||
        _objectState == ObjectState::Hidden)
        co_return;
    const int transition = ++_transitionCount;
    SetState(ObjectState::Hiding);
    OnHideBeginInternal();
    OnHideBegin();
    Raise(WindowEvent::OnHideBegin);
    while (!_readyToHide && transition == _transitionCount) co_await NextFrame();
    if (transition != _transitionCount) co_return;

    parameters.AffectsChildren() ? BreakStateHierarchy() : BreakState();

    std::vector<Task<>> parts;
    ForEachSubObject([&](WindowObject& child) {
        if (parameters.AffectsChildren() && !child.ignoreHideRecursive && transition == _transitionCount)
            AddPart(parts, child.HideInternal(parameters));
    });
    if (transition == _transitionCount) parts.push_back(WindowObjectAnimation::Hide(*this, parameters));
    co_await WhenAll(std::move(parts));
    if (transition == _transitionCount) SetHidden();
}

void WindowObject::SetShown() {
    if (_objectState != ObjectState::Showing) return;
    WindowObjectAnimation::SetState(*this, AnimationState::Show);
    ForEachSubObject([](WindowObject& child) { child.SetShown(); });
    if (_objectState != ObjectState::Showing) return;

    SetState(ObjectState::Shown);
    OnShowEndInternal();
    OnShowEnd();
    Raise(WindowEvent::OnShowEnd);
}

void WindowObject::SetHidden() {
    if (_objectState != ObjectState::Hiding) return;
    WindowObjectAnimation::SetState(*this, AnimationState::Hide);
    ForEachSubObject([](WindowObject& child) { child.SetHidden(); });
    if (_objectState != ObjectState::Hiding) return;

    SetState(ObjectState::Hidden);
    SetInvisible();
    OnHideEndInternal();
    OnHideEnd();
    Raise(WindowEvent::OnHideEnd);
}

void WindowObject::SetResetStateHierarchy() {
    SetResetState();
    ForEachSubObject([](WindowObject& child) { child.SetResetState(); });
}

void WindowObject::BreakStateHierarchy() {
    BreakState();
    ForEachSubObject([](WindowObject& child) { child.BreakState(); });
}

}  // namespace jigsaw::inline ui
