// The pictures of the player's own puzzles are blocked in the file cache, so that cleaning spares them.
#pragma once

#include <string>

#include "engine/core/owner.hpp"
#include "engine/task/task.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline textures {
class IServiceLoadTexture;
class IServiceTextureCacheFile;
class IServiceTextureCacheRam;
class IServiceTextureStateFile;
}  // namespace jigsaw::inline textures

namespace jigsaw::inline puzzle {

class IBuilderModelTextureLevel;

/// Fetches the picture if need be, writes it to the device and blocks it there.
class ICommandCacheTextureLevelInFile {
public:
    virtual ~ICommandCacheTextureLevelInFile() = default;

    /// Each quality in turn.
    virtual Task<> BlockTexturesFilesForLevel(ModelLevel level) = 0;
    virtual Task<> BlockTexturesFilesForLevel(ModelLevel level, std::string quality) = 0;
};

class CommandCacheTextureLevelInFile final : public ICommandCacheTextureLevelInFile, public Owner {
public:
    CommandCacheTextureLevelInFile(IBuilderModelTextureLevel& builder,
                                   IServiceLoadTexture& serviceLoadTexture, IServiceTextureStateFile& states,
                                   IServiceTextureCacheFile& cacheFile, IServiceTextureCacheRam& cacheRam)
        : _builder(builder),
          _serviceLoadTexture(serviceLoadTexture),
          _states(states),
          _cacheFile(cacheFile),
          _cacheRam(cacheRam) {}

    Task<> BlockTexturesFilesForLevel(ModelLevel level) override;
    Task<> BlockTexturesFilesForLevel(ModelLevel level, std::string quality) override;

private:
    IBuilderModelTextureLevel& _builder;
    IServiceLoadTexture& _serviceLoadTexture;
    IServiceTextureStateFile& _states;
    IServiceTextureCacheFile& _cacheFile;
    IServiceTextureCacheRam& _cacheRam;
};

}  // namespace jigsaw::inline puzzle
