// A running puzzle lays its field out again after a purchase, which may have taken the banner away.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Into the game world, just before the field's layout systems.
struct InstallerSystemsFormatFieldOnPurchase : FeatureInstaller<InstallerSystemsFormatFieldOnPurchase> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
