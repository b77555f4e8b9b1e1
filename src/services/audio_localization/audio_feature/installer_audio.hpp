#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline services {

/// The audio service over assets/config/audio, and the music of each scene.
struct InstallerAudio {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline services
