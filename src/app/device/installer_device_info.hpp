#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline app {

/// For the project container. Interface units are those of the template "common/canvas".
struct InstallerDeviceInfo : FeatureInstaller<InstallerDeviceInfo> {
    /// The target data, the dump and the orientation, then the device's own providers.
    void InstallBindings(Container& container);
    /// The same with the mock's providers in place of the device's, for quality assurance.
    static void InstallMock(Container& container);

    static void BindDevice(Container& container);
    /// Density, kind and platform come from a stored `ConfigMockDeviceInfo`.
    static void BindMock(Container& container);
};

}  // namespace jigsaw::inline app
