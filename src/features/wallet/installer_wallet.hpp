#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// The wallet, its saved record and its starting balances.
struct InstallerWallet {
    static void Install(Container& container);
};

/// The start-up steps that hand out the starting coins and begin to report changes.
struct InstallerInitializableWallet {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
