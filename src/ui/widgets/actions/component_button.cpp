/*
 * Connects a button to the action that its view model holds under the button's tag. Passing a view
 * model decides whether the button is visible. A click goes through `InvokeButton` into
 * `RunAction`, which counts the run on the window, shows the spinner, starts the action, and waits
 * until it ends or the window leaves. A run can outlast both button and window, so it checks their
 * handles again after the wait. The module at the end needs no action: it toggles an element and
 * hides it after a delay.
 */
#include "ui/widgets/actions/component_button.hpp"

#include "engine/core/log.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

Task<> RunAction(Handle<ComponentButton> button, std::shared_ptr<ComponentViewModelAction> actions) {
    // After the wait this pointer may dangle, so it is then only tested for null, which tells
    // whether there was a window to leave at all. Without one, the run ends only with its action.
    WindowWidgets* const owner = dynamic_cast<WindowWidgets*>(button->GetWindow());
    const Handle<WindowWidgets> window = owner;
    // A pooled window can hide and come back between two looks, but then under a new id.
    const int windowId = owner ? owner->WindowId : 0;
    const auto windowHasLeft = [&] {
        return owner &&
               (!window || window->GetState() >= ObjectState::Hiding || window->WindowId != windowId);
    };

    if (owner) owner->CountActionRunning(true);
    // Takes the count back however the coroutine ends, an exception included, and skips a window
    // that has gone.
    const Finally counted([&window] {
        if (window) window->CountActionRunning(false);
    });
    button->ShowHideSpinner(true, false);
    const CancellationSource cancellation;
    Task<> action;
    Guarded([&] { action = button->InvokeAction(*actions, window, cancellation.Token()); });
    // The action runs on by itself. This coroutine only watches it, and may stop watching while it
    // is still pending.
    action.Forget();

    co_await WaitUntil([&] { return action.IsCompleted() || windowHasLeft(); });
    // Still pending here means that the window left first. Cancelling only asks the action to
    // stop; its end is not awaited.
    if (action.IsPending()) cancellation.Cancel();
    if (button) button->ShowHideSpinner(false, false);
}

// A free function, so that its frame holds copies of the handle and the delay and nothing of the
// module that started it.
Task<> HideIfStillShown(Handle<WindowComponent> element, float seconds) {
    co_await Delay(seconds);
    if (element && element->GetState() == ObjectState::Shown) co_await element->Hide();
}

}  // namespace

JIGSAW_TYPE(ComponentButton);
JIGSAW_TYPE(ModuleButtonShowElementOnClick);

void ComponentButton::Describe(Fields<ComponentButton>& fields) {
    fields.Base<ComponentTargetWrapper>();
    fields("hideIfNullPassed", &ComponentButton::hideIfNullPassed);
    fields("componentSpinner", &ComponentButton::componentSpinner);
}

void ComponentButton::OnInit() {
    targetComponent->AddCallback({this, &ComponentButton::OnInvokeButton});
    if (componentSpinner) componentSpinner->ignoreShowRecursive = true;
}

void ComponentButton::OnDeInit() {
    if (targetComponent) targetComponent->RemoveCallback({this, &ComponentButton::OnInvokeButton});
}

// A flag left over from the last use would let the next view model show a button that something
// else had hidden.
void ComponentButton::OnPoolAdd() {
    ComponentTargetWrapper::OnPoolAdd();
    _hiddenForLackOfAction = false;
}

// Example: an item without the action hides the button and sets the flag; the next item, which has
// it, clears the flag and shows the button at once; a third finds the flag clear and leaves the
// visibility alone. The exchange stands first in the condition, so the flag is cleared even where
// `hiddenByDefault` prevents the show.
void ComponentButton::OnPassViewModel(const ViewModelPtr&) {
    ShowHideSpinner(false, true);
    const auto actions = GetViewModelComponent<ComponentViewModelAction>();
    if (!actions || !actions->HasAction(GetTag())) return TryHideForce();

    // A recycled view must not stay hidden for the sake of its previous item.
    if (std::exchange(_hiddenForLackOfAction, false) && !hiddenByDefault)
        Show({.data = {.immediately = true, .replaceIgnoreTouch = true, .ignoreTouch = true}}).Forget();
}

void ComponentButton::TryHideForce() {
    if (!hideIfNullPassed) return;
    _hiddenForLackOfAction = true;
    ExtensionsComponents::HideForce(*this).Forget();
}

void ComponentButton::ShowHideSpinner(bool value, bool immediately) {
    if (componentSpinner) componentSpinner->ShowHide(value, {.data = {.immediately = immediately}}).Forget();
}

void ComponentButton::OnInvokeButton() {
    if (!ViewModel()) return RirEreruv::Exception("VM is null when invoked btn " + Object().Name());
    InvokeButton().Forget();
}

// The run shares ownership of the component, which therefore outlives a view model that the action
// disposes.
Task<> ComponentButton::InvokeButton() {
    auto actions = GetViewModelComponent<ComponentViewModelAction>();
    return actions ? RunAction(this, std::move(actions)) : Task<>();
}

Task<> ComponentButton::InvokeAction(ComponentViewModelAction& componentViewModelAction,
                                     Handle<WindowWidgets> window, CancellationToken cancellationToken) {
    return componentViewModelAction.InvokeAction(GetTag(), std::move(window), ViewModel(),
                                                 std::move(cancellationToken));
}

void ModuleButtonShowElementOnClick::Describe(Fields<ModuleButtonShowElementOnClick>& fields) {
    fields("windowComponentToShow", &ModuleButtonShowElementOnClick::windowComponentToShow).Required();
    fields("shownDuration", &ModuleButtonShowElementOnClick::shownDuration);
}

void ModuleButtonShowElementOnClick::OnInit() {
    buttonComponent->AddCallback({this, &ModuleButtonShowElementOnClick::OnInvokeButton});
}

// The state is read once, before anything changes it: if `Hide` took effect at once, a second look
// would find the element hidden and show it again. A click during the show or hide animation does
// nothing.
void ModuleButtonShowElementOnClick::OnInvokeButton() {
    const ObjectState state = windowComponentToShow->GetState();
    if (state == ObjectState::Shown) windowComponentToShow->Hide().Forget();
    if (state != ObjectState::Hidden) return;
    // Registered before `Show`, so that a show that ends at once is heard too.
    WindowSystem::RegisterActionOnce(*windowComponentToShow, WindowEvent::OnShowEnd,
                                     {this, &ModuleButtonShowElementOnClick::OnElementShown});
    windowComponentToShow->Show().Forget();
}

void ModuleButtonShowElementOnClick::OnElementShown() {
    HideByDelay().Forget();
}

Task<> ModuleButtonShowElementOnClick::HideByDelay() {
    // The element is held by its handle alone: the module may be gone when the delay ends.
    return HideIfStillShown(windowComponentToShow, shownDuration);
}

}  // namespace jigsaw::inline ui
