/*
 * Passes view models to view widgets and keeps their visibility in step. A pass cleans up the old
 * view model, picks the new one or its sub view model, lets the widget fill itself and hands the
 * model on to its sub-objects or modules. Visibility then follows either the presence of the sub
 * view model or a key of the active view component. Failures in a pass are logged with the
 * widget's scene path and do not reach the caller.
 */
#include "ui/viewmodels/core/component_view_widget.hpp"

#include "app/support/rect_layout.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/active_view.hpp"
#include "ui/windows/core/window_layout.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentViewWidget);

void ComponentViewWidget::Describe(Fields<ComponentViewWidget>& fields) {
    using Widget = ComponentViewWidget;
    fields.Base<WindowComponent>();
    fields("passViewModelToSubObjects", &Widget::passViewModelToSubObjects);
    fields("combineWidgetIdWithComponentTagGeneric", &Widget::combineWidgetIdWithComponentTagGeneric);
    fields("activationByComponent", &Widget::activationByComponent);
    fields("keyActivation", &Widget::keyActivation);
    fields("valueActivation", &Widget::valueActivation);
    fields("activateLayoutElement", &Widget::activateLayoutElement);
    fields("useSubViewModel", &Widget::useSubViewModel);
    fields("subViewModelId", &Widget::subViewModelId);
    fields("hideViewIfNoSubViewModel", &Widget::hideViewIfNoSubViewModel);
}

Container* ComponentViewWidget::GetContainer() const {
    return _container.Get();
}

std::string ComponentViewWidget::GetUniqueId() const {
    // Computed once and kept until the view model is cleaned up or the widget is initialized
    // again. With widget id "shop" and tag "item" the combined form is "shop_item"; without a view
    // model it is "_item".
    if (!_componentUniqueId)
        _componentUniqueId = combineWidgetIdWithComponentTagGeneric
                                 ? (_viewModel ? _viewModel->WidgetId() : "") + "_" + GetTag()
                                 : GetTag();
    return *_componentUniqueId;
}

void ComponentViewWidget::OnPassContainer(Container& container) {
    _container = &container;
}

void ComponentViewWidget::DoPassViewModel(const ViewModelPtr& viewModel) {
    // The argument may be the very pointer that the clean-up clears.
    const ViewModelPtr passed = viewModel;
    try {
        // Asked before the clean-up, so a pass that needs no update leaves the current state and
        // subscriptions alone.
        if (!ShouldUpdate(passed)) return;
        CleanupViewModel();
        if (!TryApplyViewModel(passed)) return;

        // A copy of its own, so the model handed on stays the same and alive even if the widget's
        // hook changes the field.
        const ViewModelPtr applied = _viewModel;
        OnPassViewModel(applied);
        const auto passOn = passViewModelToSubObjects ? ExtensionsPass::PassToSubObjects
                                                      : ExtensionsPass::PassToWindowComponentModules;
        Guarded([&] { passOn(*this, applied, GetContainer()); });
        // Comes last, so the contents are filled before the widget is shown.
        if (activationByComponent) DoPassActivation();
    } catch (...) {
        LogFailure();
    }
}

void ComponentViewWidget::CleanupViewModel() {
    // The subscriptions go first, so that no callback of the old view model runs while the
    // sub-objects are being cleaned.
    _subscriptions.clear();
    ExtensionsPass::CleanupInSubObjects(*this);
    _componentUniqueId.reset();
    _viewModel = nullptr;
}

bool ComponentViewWidget::RequireViewModel() const {
    if (!_viewModel) RirEreruv::Exception("VM is null when passed to " + Object().Name());
    return _viewModel != nullptr;
}

void ComponentViewWidget::OnInitInternal() {
    WindowComponent::OnInitInternal();
    _componentUniqueId.reset();
    // These widgets decide their own visibility, so a parent's recursive show must not reveal
    // them. When the slot is switched instead, the widget itself may go on following its parent.
    if (useSubViewModel || (activationByComponent && !activateLayoutElement)) ignoreShowRecursive = true;
    KeepSlotOutOfParentsShow();
}

void ComponentViewWidget::OnDeInitInternal() {
    try {
        // A failure here is caught so that the base class is still deinitialized.
        CleanupViewModel();
    } catch (...) {
        LogFailure();
    }
    WindowComponent::OnDeInitInternal();
}

bool ComponentViewWidget::TryApplyViewModel(const ViewModelPtr& passed) {
    const ViewModelPtr candidate =
        passed && useSubViewModel ? passed->GetSubViewModel(subViewModelId) : passed;

    // With `activationByComponent` the key decides the visibility, so this part is left out.
    if (useSubViewModel && !activationByComponent) {
        ignoreShowRecursive = true;
        if (!candidate) {
            if (hideViewIfNoSubViewModel) ShowHideWithSlot(false);
            // Ends the pass with `_viewModel` still null from the clean-up.
            return false;
        }
        // One that is hidden by default stays hidden and out of the parent's show until something
        // else reveals it. Any other is shown now and follows its parent again.
        if (!hiddenByDefault) {
            ShowHideWithSlot(true);
            ignoreShowRecursive = false;
        }
    }
    _viewModel = candidate;
    return true;
}

void ComponentViewWidget::ShowHideWithSlot(bool state) {
    const TransitionParameters atOnce{
        .data = {.immediately = true, .replaceIgnoreTouch = true, .ignoreTouch = true}};
    if (ParentLayoutElement) ParentLayoutElement->ShowHide(state, atOnce).Forget();
    ShowHide(state, atOnce).Forget();
}

void ComponentViewWidget::DoPassActivation() {
    // Its visibility is its view model's to say: without one it stays as it is, and the pass reports it.
    if (!_viewModel) throw NullError("A widget switched by its active view was passed no view model");
    // Subscribed before the first activation, which is immediate; later changes of the key go
    // through the callback and may animate. CleanupViewModel drops the subscription.
    if (const auto activeView = GetViewModelComponent<ComponentViewModelActiveView>())
        AddSubscription(activeView->SubscribeToKey(keyActivation, {this, [this] { Activate(false); }}));
    Activate(true);
}

void ComponentViewWidget::Activate(bool immediately) {
    const auto activeView = GetViewModelComponent<ComponentViewModelActiveView>();
    // Without the component the value is false, so the widget shows only if `valueActivation` is
    // false. With the component but an unknown key it is true, and the result is the reverse.
    const bool value = activeView && activeView->GetValue(keyActivation);
    const bool show = value == valueActivation;
    const TransitionParameters parameters{
        .data = {.immediately = immediately, .replaceIgnoreTouch = true, .ignoreTouch = true}};
    // Here only the slot is switched, and without a slot nothing happens.
    if (activateLayoutElement) {
        if (ParentLayoutElement) ParentLayoutElement->ShowHide(show, parameters).Forget();
    } else if (immediately && !show) {
        ExtensionsComponents::HideForce(*this).Forget();
    } else {
        ShowHide(show, parameters).Forget();
    }
}

// The slot is switched by the key, so the parent's recursive show has to pass it by.
void ComponentViewWidget::KeepSlotOutOfParentsShow() {
    if (activateLayoutElement && ParentLayoutElement) ParentLayoutElement->ignoreShowRecursive = true;
}

void ComponentViewWidget::LogFailure() const {
    // Uses the exception in flight, so it belongs in a catch block.
    RirEreruv::Exception("At " + ExtensionsRectLayout::GetScenePath(Object()));
    RirEreruv::Exception(std::current_exception());
}

void ExtensionsComponents::ShowForce(WindowObject& component, TransitionParameters parameters) {
    // Cleared only while the component is invisible, so that being hidden by default does not hold
    // back this show.
    if (!component.IsVisibleSelf()) component.hiddenByDefault = false;
    component.Show(parameters.ReplaceImmediately(true)).Forget();
}

Task<> ExtensionsComponents::HideForce(WindowObject& component, TransitionParameters parameters) {
    return component.Hide(parameters.ReplaceImmediately(true).ReplaceIgnoreTouch(true));
}

}  // namespace jigsaw::inline ui
