#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline services {

struct KeyStorageLocalization {
    /// Of the saved language in the shared default file.
    static constexpr const char* KeySmartState = "StateLocalization";
};

/// The localization service over the tables in assets/languages, with its plural and date tools.
struct InstallerLocalization {
    static void Install(Container& container);
};

/// The start-up step that chooses the first language.
struct InstallerInitializableLocalization {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline services
