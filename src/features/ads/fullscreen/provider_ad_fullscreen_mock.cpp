/*
 * Answers full-screen ad requests from a saved record, or from built-in defaults while none is
 * saved. Readiness, the result of a show and its length all come from that record, which is asked
 * for again at each use. A show raises its started and finished events on the bus together, and
 * only then waits and returns its result.
 */
#include "features/ads/fullscreen/provider_ad_fullscreen_mock.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/fullscreen/provider_ad_fullscreen.hpp"

namespace jigsaw::inline features {

void ConfigMockAdFullscreen::Describe(Fields<ConfigMockAdFullscreen>& fields) {
    fields("defaultPlacementLoaded", &ConfigMockAdFullscreen::defaultPlacementLoaded);
    fields("resultShowAd", &ConfigMockAdFullscreen::resultShowAd);
    fields("durationShowSec", &ConfigMockAdFullscreen::durationShowSec);
}

void ConfigMockPlacement::Describe(Fields<ConfigMockPlacement>& fields) {
    fields("placement", &ConfigMockPlacement::placement);
    fields("loaded", &ConfigMockPlacement::loaded);
}

void ConfigMockAds::Describe(Fields<ConfigMockAds>& fields) {
    fields("configInterstitial", &ConfigMockAds::configInterstitial);
    fields("configRewarded", &ConfigMockAds::configRewarded);
    fields("placementsLoaded", &ConfigMockAds::placementsLoaded);
}

// With no placement list in the defaults, readiness falls to each format's own flag.
ProviderAdMock::ProviderAdMock(IStorage<ConfigMockAds>& storage)
    : _storage(storage),
      _default{.configInterstitial = {true, KeyAdResult::AdHidden, 0},
               .configRewarded = {true, KeyAdResult::AdReward, 3.0f},
               .placementsLoaded = std::nullopt} {}

ConfigMockAds ProviderAdMock::GetConfigMock() const {
    return _storage.SmartState().Has() ? _storage.SmartState().Get() : _default;
}

// Interstitial is the only format tested for, so every other one gets the rewarded settings.
ConfigMockAdFullscreen ProviderAdFullscreenMock::GetConfigMock() const {
    const ConfigMockAds config = _providerAdMock.GetConfigMock();
    return GetAdFormat() == KeyAdFormat::Interstitial ? config.configInterstitial : config.configRewarded;
}

void ProviderAdFullscreenMock::Initialize() {
    _callbacks.Initialize();
    _load.Initialize();
}

bool ProviderAdFullscreenMock::IsAdReady(std::string_view placement) const {
    const ConfigMockAds config = _providerAdMock.GetConfigMock();
    if (config.placementsLoaded) {
        const auto found =
            std::ranges::find(*config.placementsLoaded, placement, &ConfigMockPlacement::placement);
        // The first entry for a placement decides, even over a later duplicate. An entry with an
        // empty name is passed over, so a request with an empty placement also ends at the
        // format's default below.
        if (found != config.placementsLoaded->end() && !found->IsEmpty()) return found->loaded;
    }
    return GetAdFormat() == KeyAdFormat::Interstitial ? config.configInterstitial.defaultPlacementLoaded
                                                      : config.configRewarded.defaultPlacementLoaded;
}

std::string_view ProviderAdFullscreenMock::GetSuccessResponse() const {
    // The config is a temporary, so its text is kept in a member for the returned view to point
    // at. The next call overwrites it, so a caller that needs it longer must copy it.
    _successResponse = GetConfigMock().resultShowAd;
    return _successResponse;
}

Task<std::optional<std::string>> ProviderAdFullscreenMock::ShowAd(ViewModelAd viewModelAd) {
    if (!IsAdReady(viewModelAd.Placement)) co_return std::nullopt;
    const std::string format(GetAdFormat());
    _eventBus.Raise(EventAdFullscreenStarted{format, "debug", viewModelAd.Placement});
    const ContainerAdInfo info{.platform = ContainerAdInfo::Platform,
                               .adUnitIdentifier = "debug",
                               .adType = format,
                               .networkName = "debug",
                               .networkPlacement = "debug",
                               .placement = "debug",
                               .creativeIdentifier = "debug",
                               .revenue = static_cast<double>(0.9999f),
                               .revenuePrecision = "debug",
                               .dspName = "debug",
                               .currency = ContainerAdInfo::Currency,
                               .containerWaterfallInfo = {}};
    // Listeners hear of the end before the wait below, so with the default rewarded settings this
    // event comes 3 s ahead of the caller's result.
    _eventBus.Raise(EventAdFullscreenFinished{format, info, {}, viewModelAd});
    co_await Delay(GetConfigMock().durationShowSec);
    // The record is read again after the wait, so a result changed during the show is the one
    // returned.
    co_return GetConfigMock().resultShowAd;
}

}  // namespace jigsaw::inline features
