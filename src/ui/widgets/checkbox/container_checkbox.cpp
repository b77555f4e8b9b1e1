/*
 * Starts a checkbox's command on true and does nothing on false, without waiting for the command,
 * so SetValue may return before it ends.
 */
#include "ui/widgets/checkbox/container_checkbox.hpp"

#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline ui {

void ContainerCheckboxCommand::SetValue(bool value, IViewModelWidget& viewModel, WindowWidgets* window) {
    if (value) _commandActionWidget.InvokeWidget(nullptr, viewModel.shared_from_this(), window, {}).Forget();
}

}  // namespace jigsaw::inline ui
