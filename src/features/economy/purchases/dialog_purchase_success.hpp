// The dialog that thanks the player for a purchase, or for watching an ad for coins.
#pragma once

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "features/economy/purchases/store_items.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"

namespace jigsaw::inline features {

/// Ends when the dialog has closed. The context may be null; a given one receives the item. A caller's
/// `KeyCommandShow::OnShown` runs once the dialog is on screen.
class ICommandShowDialogPurchaseSuccess {
public:
    virtual ~ICommandShowDialogPurchaseSuccess() = default;
    virtual Task<> Show(StoreItemPtr item, OptionsAwaitActions customOptionsActions, ContextPtr context) = 0;
};

/// Into the project's container.
struct InstallerDialogPurchaseSuccess : FeatureInstaller<InstallerDialogPurchaseSuccess> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
