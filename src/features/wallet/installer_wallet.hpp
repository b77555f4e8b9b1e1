#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline features {

/// The wallet, its saved record and its starting balances; `containerWallets` is the asset of the wallets.
struct InstallerWallet : FeatureInstaller<InstallerWallet, Resource> {
    explicit InstallerWallet(Resource containerWallets) : containerWallets(std::move(containerWallets)) {}

    void InstallBindings(Container& container);

    Resource containerWallets;
};

/// The start-up steps that hand out the starting coins and begin to report changes.
struct InstallerInitializableWallet : FeatureInstaller<InstallerInitializableWallet> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
