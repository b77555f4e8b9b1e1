#pragma once

#include <string>

#include "app/support/value_text_dropdown.hpp"
#include "engine/graph/graph_task.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline ui {

/// A graph action that is the command of a button, and runs until a press has had its effect. It takes the
/// key only when the show begins, so the button needs `hideIfNullPassed: false`.
class ActionWaitButtonInvoke : public ActionTask, public IPassViewModel, public ICommandActionWidget {
public:
    static void Describe(Fields<ActionWaitButtonInvoke>& fields);

    /// Its `value` is the button's action key.
    ValueTextDropdown keyAction;

    void DoPassViewModel(const ViewModelPtr& viewModel) override;
    void CleanupViewModel() override { _viewModel.reset(); }
    /// A press that `InvokeAction` answers true ends the action; while the graph is elsewhere, that ends
    /// nothing.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) final;

protected:
    /// What a press does. False waits for another.
    virtual Task<bool> InvokeAction() = 0;

    ViewModelPtr ViewModel() const { return _viewModel.lock(); }

    /// An override calls its base.
    void OnExecute() override;

private:
    std::weak_ptr<IViewModelWidget> _viewModel;
};

}  // namespace jigsaw::inline ui
