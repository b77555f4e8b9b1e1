#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline textures {

/// Web requests, text files, and the loading and caching of pictures. The memory limits depend on the scene,
/// and are bound by `InstallerTexturesCleanRam` in ui/textures.
struct InstallerFiles : FeatureInstaller<InstallerFiles> {
    void InstallBindings(Container& container);

private:
    static void BindServiceLoadProd(Container& container);
    static void BindTextFiles(Container& container);
    /// The levels of the cache, and the sources, are asked in the order in which they are bound.
    static void BindGraphics(Container& container);
    static void BindServiceLoadTexture(Container& container);
    static void BindTextureCacheRam(Container& container);
    static void BindTextureCacheFile(Container& container);
    /// The assets' source, in a container of its own: an asset may have other users, so its pictures are
    /// handed back and not destroyed.
    static void Resolve(Container& container);
};

}  // namespace jigsaw::inline textures
