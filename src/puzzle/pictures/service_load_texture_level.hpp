// How cards, screens and the puzzle get a level's picture.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/di/installer.hpp"
#include "puzzle/pictures/options_file_texture_level.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/loading/container_loading.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline textures {
class IServiceLoadTexture;
class IServiceTextureStateFile;
}  // namespace jigsaw::inline textures

namespace jigsaw::inline puzzle {

class IBuilderModelTextureLevel;

struct RequestTextureLevel {
    jigsaw::ModelLevel ModelLevel;
    /// A `KeyTextureQuality`.
    std::string Quality;
    /// A `KeyTextureLevelUsage`.
    std::string KeyUsage;
};

class IServiceLoadTextureLevel {
public:
    using Loader = std::shared_ptr<IContainerLoading<IContainerGraphics>>;

    virtual ~IServiceLoadTextureLevel() = default;

    /// Loads nothing yet. A level has one loader for each quality, which keeps the usage of its first
    /// request.
    virtual Loader GetContainerLoadTexture(const RequestTextureLevel& request) = 0;

    /// `owner` holds the picture until it calls `RemoveBlock`. Null when the token is cancelled.
    Task<std::shared_ptr<IContainerGraphics>> LoadTexture(const RequestTextureLevel& request,
                                                          CancellationToken token, ResourceHolder owner) {
        return GetContainerLoadTexture(request)->Load(owner, std::move(token));
    }
};

class ServiceLoadTextureLevel final : public IServiceLoadTextureLevel {
public:
    ServiceLoadTextureLevel(IBuilderModelTextureLevel& builder, IServiceLoadTexture& serviceLoadTexture,
                            IProviderTextureLevelOptionsFile& optionsFile, IServiceTextureStateFile& states)
        : _builderModelTexture(builder),
          _serviceLoadTexture(serviceLoadTexture),
          _providerTextureLevelOptionsFile(optionsFile),
          _serviceTextureStateFile(states) {}

    Loader GetContainerLoadTexture(const RequestTextureLevel& request) override;

private:
    IBuilderModelTextureLevel& _builderModelTexture;
    IServiceLoadTexture& _serviceLoadTexture;
    IProviderTextureLevelOptionsFile& _providerTextureLevelOptionsFile;
    IServiceTextureStateFile& _serviceTextureStateFile;
    std::unordered_map<std::string, Loader> _cache;
};

struct InstallerTextureLevel : FeatureInstaller<InstallerTextureLevel> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
