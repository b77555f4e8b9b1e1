// Whether a second finger counts, scene by scene.
#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline features {

/// `resource` names the settings asset that lists the scenes.
struct InstallerMultitouch {
    static void Install(Container& container, Resource resource);
};

/// The start-up step that applies the settings asset, then and after every change of scene.
struct InstallerInitializableMultitouch {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline features
