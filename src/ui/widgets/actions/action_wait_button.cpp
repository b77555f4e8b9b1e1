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
    // Of several waits for one key, the last passed holds it: the one that runs must take it back, or its
    // graph would wait for ever.
    DoPassViewModel(ViewModel());
}

Task<> ActionWaitButtonInvoke::InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>,
                                            CancellationToken) {
    if (co_await InvokeAction()) EndAction(true);
}

}  // namespace jigsaw::inline ui
