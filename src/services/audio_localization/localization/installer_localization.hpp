#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline services {

struct KeyStorageLocalization {
    /// Of the saved language in the shared default file.
    static constexpr const char* KeySmartState = "StateLocalization";
};

/// The localization service over the tables in assets/languages, with its plural and date tools.
struct InstallerLocalization : FeatureInstaller<InstallerLocalization> {
    void InstallBindings(Container& container);
};

/// The start-up step that chooses the first language.
struct InstallerInitializableLocalization : FeatureInstaller<InstallerInitializableLocalization> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline services
