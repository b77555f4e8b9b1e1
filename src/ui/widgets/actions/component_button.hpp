#pragma once

#include "ui/components/button_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"

namespace jigsaw::inline ui {

class ComponentViewModelAction;

/// Runs the action of its tag at each click. A second click starts a second run beside the first.
class ComponentButton : public ComponentTargetWrapper<ButtonComponent> {
public:
    static void Describe(Fields<ComponentButton>& fields);

    /// It is hidden while its view model has no action for it.
    bool hideIfNullPassed = true;
    /// Optional. It shows while a command runs.
    Handle<WindowComponent> componentSpinner;

    /// Until the action has ended or the window begins to hide, which cancels the action's token. That holds
    /// even when the button has been destroyed meanwhile.
    Task<> InvokeButton();
    /// The action of its tag, for its view model.
    Task<> InvokeAction(ComponentViewModelAction& componentViewModelAction, Handle<WindowWidgets> window,
                        CancellationToken cancellationToken);
    void ShowHideSpinner(bool value, bool immediately);
    void TryHideForce();

    bool NeedsEntry() const override { return hideIfNullPassed; }

protected:
    void OnInit() override;
    void OnDeInit() override;
    void OnPoolAdd() override;
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

private:
    void OnInvokeButton();

    bool _hiddenForLackOfAction = false;
};

/// A click shows an element for a while, such as a hint, and another while it is shown hides it.
class ModuleButtonShowElementOnClick final : public ButtonComponentModule {
public:
    static void Describe(Fields<ModuleButtonShowElementOnClick>& fields);

    Handle<WindowComponent> windowComponentToShow;
    /// In seconds from the end of its show.
    float shownDuration = 0;

    void OnInit() override;

    /// After `shownDuration` seconds of game time, hides the element if it is still shown. Nothing cancels
    /// it, so one still pending may end a later show early.
    Task<> HideByDelay();

private:
    void OnInvokeButton();
    void OnElementShown();
};

}  // namespace jigsaw::inline ui
