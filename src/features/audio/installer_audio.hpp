#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

/// The audio service over assets/config/audio, the music of each scene, and the switches for both.
struct InstallerAudio : FeatureInstaller<InstallerAudio> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
