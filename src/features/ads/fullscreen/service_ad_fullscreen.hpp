// Routes each full-screen request to the provider of its format: the first bound for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/task/task.hpp"
#include "features/ads/core/view_model_ad.hpp"

namespace jigsaw::inline features {

class IServiceAds;

/// One format's loaded ad.
class IProviderAdFullscreen {
public:
    virtual ~IProviderAdFullscreen() = default;

    virtual void Initialize() = 0;
    virtual std::string_view GetAdFormat() const = 0;
    virtual bool IsAdReady(std::string_view placement) const = 0;
    /// One of `KeyAdResult`, or none at once when no ad is ready or one is showing.
    virtual Task<std::optional<std::string>> ShowAd(ViewModelAd viewModelAd) = 0;
    virtual std::string_view GetSuccessResponse() const = 0;
};

class IServiceAdFullscreen {
public:
    virtual ~IServiceAdFullscreen() = default;

    virtual void Initialize() = 0;
    virtual bool IsAdReady(std::string_view adFormat, std::string_view placement) = 0;
    virtual Task<std::optional<std::string>> ShowAd(std::string adFormat, ViewModelAd viewModel) = 0;
};

class ServiceAdFullscreen final : public IServiceAdFullscreen, public Owner {
public:
    /// Without the ad switches no show is immediate.
    ServiceAdFullscreen(std::vector<IProviderAdFullscreen*> providers, IServiceAds* serviceAds)
        : _providers(std::move(providers)), _serviceAds(serviceAds) {}

    void Initialize() override;
    bool IsAdReady(std::string_view adFormat, std::string_view placement) override;
    Task<std::optional<std::string>> ShowAd(std::string adFormat, ViewModelAd viewModel) override;

private:
    IProviderAdFullscreen* GetProvider(std::string_view adFormat);

    std::vector<IProviderAdFullscreen*> _providers;
    IServiceAds* _serviceAds;
    std::unordered_map<std::string, IProviderAdFullscreen*> _mapProviders;
};

}  // namespace jigsaw::inline features
