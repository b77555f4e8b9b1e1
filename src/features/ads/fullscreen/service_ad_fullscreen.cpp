/*
 * Finds the provider for a format and passes readiness and show requests on to it. A format
 * without a provider is never ready and its show returns no result.
 */
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"

#include "features/ads/core/service_ads.hpp"

namespace jigsaw::inline features {

void ServiceAdFullscreen::Initialize() {
    for (IProviderAdFullscreen* provider : _providers) provider->Initialize();
}

IProviderAdFullscreen* ServiceAdFullscreen::GetProvider(std::string_view adFormat) {
    // Only hits are remembered; an unknown format searches the list again each time.
    if (const auto found = _mapProviders.find(std::string(adFormat)); found != _mapProviders.end()) {
        return found->second;
    }
    for (IProviderAdFullscreen* provider : _providers) {
        if (provider->GetAdFormat() == adFormat) {
            _mapProviders.emplace(std::string(adFormat), provider);
            return provider;
        }
    }
    return nullptr;
}

bool ServiceAdFullscreen::IsAdReady(std::string_view adFormat, std::string_view placement) {
    IProviderAdFullscreen* provider = GetProvider(adFormat);
    return provider && provider->IsAdReady(placement);
}

Task<std::optional<std::string>> ServiceAdFullscreen::ShowAd(std::string adFormat, ViewModelAd viewModel) {
    IProviderAdFullscreen* provider = GetProvider(adFormat);
    if (!provider) co_return std::nullopt;
    // Immediate mode reports success without asking whether an ad is ready or showing one. The
    // provider's view is copied into a string the caller owns.
    if (_serviceAds && _serviceAds->AdsImmediate()) co_return std::string(provider->GetSuccessResponse());
    co_return co_await provider->ShowAd(std::move(viewModel));
}

}  // namespace jigsaw::inline features
