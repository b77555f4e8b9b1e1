// Tells a world's systems that the screen has changed. It looks once in each second of the world's time.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ecs {

struct MarkerDevice {};

struct SignalDeviceResolutionChange {};
struct SignalDeviceOrientationChange {};

struct InstallerSystemsDeviceInfo : FeatureInstaller<InstallerSystemsDeviceInfo> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ecs
