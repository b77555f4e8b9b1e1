#include "ui/widgets/actions/action_wait_button.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline ui {
namespace {

class ActionButtonWaitNoAction final : public ActionWaitButtonInvoke {
    Task<bool> InvokeAction() override { return TaskFromResult(true); }
};

JIGSAW_TYPE(ActionButtonWaitNoAction);

}  // namespace

void ActionWaitButtonInvoke::Describe(Fields<ActionWaitButtonInvoke>& fields) {
    fields("keyAction", &ActionWaitButtonInvoke::keyAction).ShortForm().Required();
}

void ActionWaitButtonInvoke::DoPassViewModel(const ViewModelPtr& viewModel) {
    _viewModel = viewModel;
    if (viewModel) ComponentViewModelAction::Of(*viewModel).AddAction(keyAction.value, *this);
}

void ActionWaitButtonInvoke::OnExecute() {
    // Of several waits for one key, the one that runs must have it.
    DoPassViewModel(ViewModel());
}

Task<> ActionWaitButtonInvoke::InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>,
                                            CancellationToken) {
    if (!IsRunning() || _isInvoking) co_return;
    _isInvoking = true;
    const Finally done(this, [this] { _isInvoking = false; });

    const CancellationToken run = RunToken();
    if (co_await InvokeAction() && !run.IsCancellationRequested()) EndAction(true);
}

}  // namespace jigsaw::inline ui
