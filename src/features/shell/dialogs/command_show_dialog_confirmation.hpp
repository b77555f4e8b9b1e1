#pragma once

#include <memory>
#include <string>

#include "app/support/value_text_dropdown.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"

namespace jigsaw::inline features {

/// The tags of a question's three buttons, which its window's template gives them.
class IConfigShowConfirmation {
public:
    virtual ~IConfigShowConfirmation() = default;
    virtual const std::string& KeyActionConfirm() const = 0;
    virtual const std::string& KeyActionCancel() const = 0;
    virtual const std::string& KeyActionClose() const = 0;
};

/// The asset `config/show_confirmation`.
struct ConfigShowConfirmation final : IConfigShowConfirmation {
    static void Describe(Fields<ConfigShowConfirmation>& fields);

    const std::string& KeyActionConfirm() const override { return keyActionConfirm.value; }
    const std::string& KeyActionCancel() const override { return keyActionCancel.value; }
    const std::string& KeyActionClose() const override { return keyActionClose.value; }

    ValueTextDropdown keyActionConfirm;
    ValueTextDropdown keyActionCancel;
    ValueTextDropdown keyActionClose;
};

/// Asks a yes-or-no question. Any answer but the confirm key, an empty one included, means no.
class ICommandShowDialogConfirmation {
public:
    virtual ~ICommandShowDialogConfirmation() = default;

    virtual const IConfigShowConfirmation& ConfigShowConfirmation() const = 0;

    /// The texts come from the configuration: see viewmodels/dialog_exit. The context may be null.
    virtual Task<std::string> ShowConfirmation(ConfigViewModelPtr configViewModel, ContextPtr context) = 0;
    virtual Task<ResultShowWindow> ShowConfirmation(ViewModelPtr viewModel, bool autoHideWindow = true) = 0;
    /// In another window with those buttons.
    virtual Task<ResultShowWindow> ShowConfirmation(std::string keyWindow, ViewModelPtr viewModel,
                                                    bool autoHideWindow = true) = 0;
};

struct InstallerOptionsDialogsCore {
    std::shared_ptr<const IConfigShowConfirmation> configShowConfirmation;
};

/// Binds it, and `ICommandShowWindowAwaitActions`.
struct InstallerDialogsCore : FeatureInstaller<InstallerDialogsCore, InstallerOptionsDialogsCore> {
    explicit InstallerDialogsCore(InstallerOptionsDialogsCore options)
        : configShowConfirmation(std::move(options.configShowConfirmation)) {}

    void InstallBindings(Container& container);

    std::shared_ptr<const IConfigShowConfirmation> configShowConfirmation;
};

}  // namespace jigsaw::inline features
