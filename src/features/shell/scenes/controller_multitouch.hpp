// Whether a second finger counts, scene by scene.
#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

struct InstallerMultitouch {
    static void Install(Container& container);
};

/// The start-up step that applies assets/config/multitouch.yaml, then and after every change of scene.
struct InstallerInitializableMultitouch {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline features
