#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline features {

/// The wallet, its saved record and its starting balances; `containerWallets` is the asset of the wallets.
struct InstallerWallet {
    static void Install(Container& container, Resource containerWallets);
};

/// The start-up steps that hand out the starting coins and begin to report changes.
struct InstallerInitializableWallet {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
