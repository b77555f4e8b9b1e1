// Whether a level's picture stays on the device depends on what it was fetched for.
#pragma once

#include <string_view>
#include <vector>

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

/// The file-cache options of one usage.
class IHandlerTextureLevelOptionsFile {
public:
    virtual ~IHandlerTextureLevelOptionsFile() = default;

    /// A `KeyTextureLevelUsage`.
    virtual std::string_view KeyUsage() const = 0;
    virtual OptionsTextureCacheFile GetOptions(const ModelLevel& level) const = 0;
};

class IProviderTextureLevelOptionsFile {
public:
    virtual ~IProviderTextureLevelOptionsFile() = default;

    /// Those of the first handler of the usage; a usage that none has is not cached.
    virtual OptionsTextureCacheFile GetOptions(std::string_view keyUsage, const ModelLevel& level) const = 0;
};

class ProviderTextureLevelOptionsFile final : public IProviderTextureLevelOptionsFile {
public:
    explicit ProviderTextureLevelOptionsFile(std::vector<IHandlerTextureLevelOptionsFile*> handlers)
        : _handlers(std::move(handlers)) {}

    OptionsTextureCacheFile GetOptions(std::string_view keyUsage, const ModelLevel& level) const override;

private:
    std::vector<IHandlerTextureLevelOptionsFile*> _handlers;
};

/// Kept while the level is recent: until some days after it became visible.
class HandlerTextureLevelOptionsFileUsageView final : public IHandlerTextureLevelOptionsFile {
public:
    HandlerTextureLevelOptionsFileUsageView(IProviderValue<ContainerConfigTextureLevel>& config,
                                            IProviderTime& providerTime)
        : _config(config), _providerTime(providerTime) {}

    std::string_view KeyUsage() const override { return KeyTextureLevelUsage::View; }
    OptionsTextureCacheFile GetOptions(const ModelLevel& level) const override;

private:
    IProviderValue<ContainerConfigTextureLevel>& _config;
    IProviderTime& _providerTime;
};

class HandlerTextureLevelOptionsFileUsageGame final : public IHandlerTextureLevelOptionsFile {
public:
    std::string_view KeyUsage() const override { return KeyTextureLevelUsage::Game; }
    OptionsTextureCacheFile GetOptions(const ModelLevel&) const override { return {.CacheFile = true}; }
};

class HandlerTextureLevelOptionsFileUsagePreviewGame final : public IHandlerTextureLevelOptionsFile {
public:
    std::string_view KeyUsage() const override { return KeyTextureLevelUsage::PreviewGame; }
    OptionsTextureCacheFile GetOptions(const ModelLevel&) const override { return {.CacheFile = false}; }
};

}  // namespace jigsaw::inline puzzle
