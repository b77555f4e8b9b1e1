#pragma once

#include <memory>
#include <string>

#include "app/support/value_text_dropdown.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline features {

/// A short notice that closes by itself after two seconds.
class ICommandShowSnackbarAlert {
public:
    virtual ~ICommandShowSnackbarAlert() = default;

    /// Ends when the bar has hidden. If one is up already, that gets two seconds afresh, and this ends at
    /// once without showing its own. The text is the configuration's label "label_message"; the context may
    /// be null.
    virtual Task<> Show(ConfigViewModelPtr configViewModel, ContextPtr context) = 0;
};

/// What the bar's template is to the command: the action key of its close button.
class IConfigShowSnackbar {
public:
    virtual ~IConfigShowSnackbar() = default;
    virtual const std::string& KeyActionClose() const = 0;
};

/// The asset `config/show_snackbar`.
struct ConfigShowSnackbar final : IConfigShowSnackbar {
    static void Describe(Fields<ConfigShowSnackbar>& fields);

    const std::string& KeyActionClose() const override { return keyActionClose.value; }

    ValueTextDropdown keyActionClose;
};

struct InstallerOptionsSnackbars {
    std::shared_ptr<const IConfigShowSnackbar> configShowSnackbar;
};

struct InstallerSnackbars : FeatureInstaller<InstallerSnackbars, InstallerOptionsSnackbars> {
    explicit InstallerSnackbars(InstallerOptionsSnackbars options)
        : configShowSnackbar(std::move(options.configShowSnackbar)) {}

    void InstallBindings(Container& container);

    std::shared_ptr<const IConfigShowSnackbar> configShowSnackbar;
};

}  // namespace jigsaw::inline features
