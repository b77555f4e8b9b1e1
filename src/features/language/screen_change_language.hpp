// The screen that lists the languages. A button opens it with `CommandShowScreenChangeLanguage`.
#pragma once

#include <string_view>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline features {

struct KeyEventScreenChangeLanguage {
    static constexpr std::string_view EventShowScreenChangeLanguage = "EventShowScreenChangeLanguage";
};

/// On the bus of the window whose button asked for the screen.
struct EventShowScreenChangeLanguage {
    static constexpr std::string_view Key = KeyEventScreenChangeLanguage::EventShowScreenChangeLanguage;
};

struct InstallerCommandShowScreenChangeLanguage
    : FeatureInstaller<InstallerCommandShowScreenChangeLanguage, const Resource&> {
    explicit InstallerCommandShowScreenChangeLanguage(const Resource& configViewModel)
        : configViewModel(configViewModel) {}

    void InstallBindings(Container& container);

    /// The screen's widget configuration.
    Resource configViewModel;
};

/// The providers of its rows.
struct InstallerScreenChangeLanguage : FeatureInstaller<InstallerScreenChangeLanguage, const Resource&> {
    explicit InstallerScreenChangeLanguage(const Resource& configViewModelItemLanguage)
        : configViewModelItemLanguage(configViewModelItemLanguage) {}

    void InstallBindings(Container& container);

    /// The widget configuration of one row.
    Resource configViewModelItemLanguage;
};

}  // namespace jigsaw::inline features
