#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline textures {

/// Web requests, text files, and the loading and caching of pictures. The memory limits depend on the scene,
/// and are bound by `InstallerTexturesCleanRam` in ui/textures.
struct InstallerFiles {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline textures
