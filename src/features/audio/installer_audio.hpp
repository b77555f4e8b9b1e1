#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// The audio service over assets/config/audio, the music of each scene, and the switches for both.
struct InstallerAudio {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
