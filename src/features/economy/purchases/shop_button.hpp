// Where the game sells, by the catalogue's "show_shop": the shop button, and the no-ads row of settings.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// `CommandActionShowShop` opens the shop, or with the shop off the watch-an-ad offer.
/// `ConditionAvailableNoAdsInSettings` holds with the shop off while the removal of ads can be bought.
struct InstallerPurchasesShowShop : FeatureInstaller<InstallerPurchasesShowShop> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
