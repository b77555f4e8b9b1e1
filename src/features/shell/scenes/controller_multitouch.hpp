// Whether a second finger counts, scene by scene.
#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline features {

/// `resource` names the settings asset that lists the scenes.
struct InstallerMultitouch : FeatureInstaller<InstallerMultitouch, Resource> {
    void InstallBindings(Container& container, Resource resource);
};

/// The start-up step that applies the settings asset, then and after every change of scene.
struct InstallerInitializableMultitouch : FeatureInstaller<InstallerInitializableMultitouch> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
