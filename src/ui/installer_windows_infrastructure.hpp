#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline ui {

/// The builder of view models, with every kind of widget.
struct InstallerWindowsInfrastructure : FeatureInstaller<InstallerWindowsInfrastructure> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ui
