#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline app {

/// For the project container. Interface units are those of the template "common/canvas".
struct InstallerDeviceInfo {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline app
