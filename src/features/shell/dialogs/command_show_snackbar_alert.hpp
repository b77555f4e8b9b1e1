#pragma once

#include "engine/di/injector.hpp"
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

struct InstallerSnackbars {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
