/*
 * Puts a level's picture into the file cache and marks it blocked there, for one quality or for
 * each in turn. A picture present in the memory cache is used directly, otherwise it is loaded; a
 * load that gives none is reported and blocks nothing.
 */
#include "puzzle/pictures/command_cache_texture_level.hpp"

#include "platform/rir_ereruv.hpp"
#include "puzzle/pictures/builder_model_texture_level.hpp"
#include "textures/cache/texture_cache_file.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/cache/texture_state_file.hpp"
#include "textures/loading/service_load_texture.hpp"

namespace jigsaw::inline puzzle {

Task<> CommandCacheTextureLevelInFile::BlockTexturesFilesForLevel(ModelLevel level) {
    for (const char* quality : KeyTextureQuality::KeysQualities)
        co_await BlockTexturesFilesForLevel(level, quality);
}

// Both parameters are taken by value, so they outlive the suspensions below.
Task<> CommandCacheTextureLevelInFile::BlockTexturesFilesForLevel(ModelLevel level, std::string quality) {
    const ModelTextureSource source = _builder.BuildModelTextureSource(level, quality, {.CacheFile = true});
    SharedTexture picture = _cacheRam.GetGraphics(source);
    if (!IsPresent(picture.get())) picture = co_await _serviceLoadTexture.Load(source);
    if (!picture) {
        RirEreruv::Exception("Failed to , containerTexture == null for " + source.Key());
        co_return;
    }
    // Awaited before the block is set.
    co_await _cacheFile.AddGraphics(source, picture);
    _states.SetTextureBlock(source.Key(), true);
}

}  // namespace jigsaw::inline puzzle
