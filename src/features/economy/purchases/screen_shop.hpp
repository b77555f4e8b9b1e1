// The shop: every product that can be bought now, in catalogue order, refreshed after each purchase.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ui {
class WindowWidgets;
}

namespace jigsaw::inline features {

/// Gives the shop that has the focus already, or shows it with the screen lock. A button names
/// `CommandShowScreenShop` to open it.
class ICommandShowScreenShop {
public:
    virtual ~ICommandShowScreenShop() = default;
    virtual Task<Handle<WindowWidgets>> Invoke() = 0;
};

/// The list of products, into the project's container. The shop's window carries
/// `InstallerScreenShopAnalytics`, which reports its opening and closing.
struct InstallerScreenShop : FeatureInstaller<InstallerScreenShop> {
    void InstallBindings(Container& container);
};

/// The command that opens the shop, into the project's container.
struct InstallerCommandShowScreenShop : FeatureInstaller<InstallerCommandShowScreenShop> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
