#pragma once

#include "engine/core/handle.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline ui {

/// What a button does. One instance serves every button that names it.
class ICommandActionWidget {
public:
    virtual ~ICommandActionWidget() = default;

    /// `context` is that of the view model that holds the action, and `viewModel` that of the pressed widget.
    /// The window may be empty. The token is cancelled when it begins to hide, and the view model is disposed
    /// when it has hidden: read what is needed before the first wait.
    virtual Task<> InvokeWidget(ContextPtr context, ViewModelPtr viewModel, Handle<WindowWidgets> window,
                                CancellationToken token) = 0;
};

}  // namespace jigsaw::inline ui
