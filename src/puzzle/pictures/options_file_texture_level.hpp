// Whether a level's picture stays on the device depends on what it was fetched for.
#pragma once

#include <string_view>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "levels/model_level.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline puzzle {

struct ContainerConfigTextureLevel;

struct KeyTextureLevelUsage {
    /// In a list or on a card: kept while the level is recent.
    static constexpr const char* View = "view";
    /// Being played: always written.
    static constexpr const char* Game = "Game";
    /// The large picture before a level is played: never written.
    static constexpr const char* PreviewGame = "PreviewGame";
};

class ProviderTextureLevelOptionsFile {
public:
    ProviderTextureLevelOptionsFile(IProviderValue<ContainerConfigTextureLevel>& config,
                                    IProviderTime& providerTime)
        : _config(config), _providerTime(providerTime) {}

    /// An unknown usage is not cached.
    OptionsTextureCacheFile GetOptions(std::string_view keyUsage, const ModelLevel& level) const;

private:
    OptionsTextureCacheFile GetOptionsView(const ModelLevel& level) const;

    IProviderValue<ContainerConfigTextureLevel>& _config;
    IProviderTime& _providerTime;
};

}  // namespace jigsaw::inline puzzle
