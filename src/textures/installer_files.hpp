#pragma once
#include <functional>
#include <utility>

#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline textures {

/// How the memory limits of pictures are bound from their asset. They depend on the scene, which this layer
/// knows nothing of, so the caller brings the binding (`InstallerTexturesCleanRam` of ui/textures).
using BindCleanTexturesByScene = std::function<void(Container&, Resource)>;

/// Web requests, text files, and the loading and caching of pictures.
struct InstallerFiles : FeatureInstaller<InstallerFiles, Resource, BindCleanTexturesByScene> {
    InstallerFiles(Resource configCleanTexturesByScene, BindCleanTexturesByScene bindCleanTexturesByScene)
        : configCleanTexturesByScene(std::move(configCleanTexturesByScene)),
          bindCleanTexturesByScene(std::move(bindCleanTexturesByScene)) {}

    void InstallBindings(Container& container);

    /// The per-scene memory limits of pictures, which `bindCleanTexturesByScene` binds among the memory
    /// cache's services. Without that binding the caller binds the limits itself.
    Resource configCleanTexturesByScene;
    BindCleanTexturesByScene bindCleanTexturesByScene;

private:
    static void BindServiceLoadProd(Container& container);
    static void BindTextFiles(Container& container);
    /// The levels of the cache, and the sources, are asked in the order in which they are bound.
    void BindGraphics(Container& container);
    static void BindServiceLoadTexture(Container& container);
    void BindTextureCacheRam(Container& container);
    static void BindTextureCacheFile(Container& container);
    /// The assets' source, in a container of its own: an asset may have other users, so its pictures are
    /// handed back and not destroyed.
    static void Resolve(Container& container);
};

}  // namespace jigsaw::inline textures
