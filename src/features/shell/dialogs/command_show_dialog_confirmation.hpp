#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"

namespace jigsaw::inline features {

/// The tags of a question's three buttons.
struct ConfigShowConfirmation {
    std::string KeyActionConfirm = "button_confirm";
    std::string KeyActionCancel = "button_cancel";
    std::string KeyActionClose = "button_close";
};

/// Asks a yes-or-no question. Any answer but the confirm key, an empty one included, means no.
class ICommandShowDialogConfirmation {
public:
    virtual ~ICommandShowDialogConfirmation() = default;

    virtual const features::ConfigShowConfirmation& ConfigShowConfirmation() const = 0;

    /// The texts come from the configuration: see viewmodels/dialog_exit. The context may be null.
    virtual Task<std::string> ShowConfirmation(ConfigViewModelPtr configViewModel, ContextPtr context) = 0;
    virtual Task<ResultShowWindow> ShowConfirmation(ViewModelPtr viewModel, bool autoHideWindow = true) = 0;
    /// In another window with those buttons.
    virtual Task<ResultShowWindow> ShowConfirmation(std::string keyWindow, ViewModelPtr viewModel,
                                                    bool autoHideWindow = true) = 0;
};

/// Binds it, and `ICommandShowWindowAwaitActions`.
struct InstallerDialogsCore {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
