// The screen that lists the languages. A button opens it with `CommandShowScreenChangeLanguage`.
#pragma once

#include <string_view>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

struct KeyEventScreenChangeLanguage {
    static constexpr std::string_view EventShowScreenChangeLanguage = "EventShowScreenChangeLanguage";
};

/// On the bus of the window whose button asked for the screen.
struct EventShowScreenChangeLanguage {
    static constexpr std::string_view Key = KeyEventScreenChangeLanguage::EventShowScreenChangeLanguage;
};

struct InstallerCommandShowScreenChangeLanguage : FeatureInstaller<InstallerCommandShowScreenChangeLanguage> {
    void InstallBindings(Container& container);
};

/// The providers of its rows.
struct InstallerScreenChangeLanguage : FeatureInstaller<InstallerScreenChangeLanguage> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
