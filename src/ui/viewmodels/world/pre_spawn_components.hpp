#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline ui {

/// A start-up step that fills the window pools with the widgets that the configuration lists, one in a frame.
/// It does not hold its stage up.
struct InstallerInitializablePoolsPreSpawn : FeatureInstaller<InstallerInitializablePoolsPreSpawn, Resource> {
    void InstallBindings(Container& stage, Resource containerConfigPreSpawn);
};

}  // namespace jigsaw::inline ui
