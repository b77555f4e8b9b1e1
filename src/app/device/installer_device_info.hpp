#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline app {

/// For the project container. Interface units are those of the template "common/canvas".
struct InstallerDeviceInfo {
    static void Install(Container& container);
    /// In its place, for quality assurance: density, kind and platform come from a stored
    /// `ConfigMockDeviceInfo`.
    static void InstallMock(Container& container);
};

}  // namespace jigsaw::inline app
