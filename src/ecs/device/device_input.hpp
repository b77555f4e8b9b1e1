#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ecs {

struct MarkerDeviceInput {};

/// On the device-input entity, in the frame in which the back key went down. A world that is not updated in
/// that frame misses it.
struct SignalDeviceBackButton {};

struct InstallerSystemsDeviceInput : FeatureInstaller<InstallerSystemsDeviceInput> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ecs
