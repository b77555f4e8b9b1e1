/*
 * Turns a wish for a banner into a shown one by trying until it succeeds. Each try goes from the
 * strategy to the view service, which picks a handler by banner type, and on to that handler's
 * view of the ad unit, which asks the placement rules before the ad service. _adShown holds the
 * banner on view, and _enableTryShowBanner keeps the loop going until HideBanner or a shown banner
 * with an ad unit clears it.
 */
#include "features/ads/banner/strategy_display_banner.hpp"

#include "engine/task/wait.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "features/ads/units/provider_ad_unit.hpp"

namespace jigsaw::inline features {

std::string ContainerBannerAdInfo::ToString() const {
    return "BannerType: " + bannerType.value_or("") + ", ADUnit: " + adUnit.value_or("");
}

ContainerBannerAdInfo ProviderBannerAd::GetAds() {
    return {_configBannerType.bannerType, _providerAdUnit.GetAdUnit()};
}

ContainerViewBanner::ContainerViewBanner(IServiceAdBanner& serviceAdBanner,
                                         IServiceAdPlacements& serviceAdPlacements, std::string adUnit)
    : _serviceAdBanner(serviceAdBanner),
      _serviceAdPlacements(serviceAdPlacements),
      _adUnit(std::move(adUnit)) {
    _serviceAdBanner.CreateAd(_adUnit);
}

bool ContainerViewBanner::Show(std::string_view placement, const OptionsViewBanner& optionsView) {
    if (!_serviceAdPlacements.IsPlacementReady(KeyAdFormat::Banner, placement, KeyAdFormat::Banner).Status)
        return false;
    return _serviceAdBanner.ShowAd(_adUnit, std::string(placement), optionsView);
}

void ContainerViewBanner::Hide() {
    _serviceAdBanner.HideAd(_adUnit);
}

std::unique_ptr<IContainerViewBanner> FactoryContainerViewBanner::CreateContainerBanner(std::string adUnit) {
    return std::make_unique<ContainerViewBanner>(_serviceAdBanner, _serviceAdPlacements, std::move(adUnit));
}

IContainerViewBanner& HandlerViewBannerMapId::ViewOf(const std::string& adUnit) {
    // Indexing adds a null entry for a new ad unit, which the next line fills. Later calls reuse
    // that view, so the SDK banner is not created again.
    std::unique_ptr<IContainerViewBanner>& view = _mapBanners[adUnit];
    if (!view) view = _factoryContainerViewBanner.CreateContainerBanner(adUnit);
    return *view;
}

bool HandlerViewBannerMapId::ShowBanner(const std::optional<std::string>& adUnit, std::string_view placement,
                                        const OptionsViewBanner& optionsView) {
    return adUnit && ViewOf(*adUnit).Show(placement, optionsView);
}

void HandlerViewBannerMapId::HideBanner(const std::optional<std::string>& adUnit) {
    if (adUnit) ViewOf(*adUnit).Hide();
}

IHandlerViewBanner* ServiceViewBanner::Find(std::string_view bannerType) const {
    for (IHandlerViewBanner* handler : _handlersViews) {
        if (handler->CanHandleBanner(bannerType)) return handler;
    }
    return nullptr;
}

bool ServiceViewBanner::ShowBanner(std::string_view bannerType, const std::optional<std::string>& adUnit,
                                   std::string_view placement) {
    // Without a laid-out banner area the try fails here, and the strategy's loop comes back to it
    // later.
    if (_options.IsEmpty()) return false;
    IHandlerViewBanner* handler = Find(bannerType);
    return handler && handler->ShowBanner(adUnit, placement, _options);
}

void ServiceViewBanner::HideBanner(std::string_view bannerType, const std::optional<std::string>& adUnit) {
    if (IHandlerViewBanner* handler = Find(bannerType)) handler->HideBanner(adUnit);
}

Task<> StrategyDisplayBannerTimer::ShowBanner(OptionsShowBanner options) {
    // Set before the pending check, so that a loop still in its delay after HideBanner finds the
    // flag raised and carries on instead of ending.
    _enableTryShowBanner = true;
    if (_taskShowBanner && _taskShowBanner->IsPending()) return *_taskShowBanner;
    _taskShowBanner = RunShowLoop(std::move(options.placement));
    return *_taskShowBanner;
}

Task<> StrategyDisplayBannerTimer::RunShowLoop(std::string placement) {
    while (_enableTryShowBanner) {
        // The try comes before the delay, so the first one needs no wait, and the task ends one
        // cooldown after the try that succeeded.
        TryShow(placement);
        co_await Delay(Cooldown);
    }
}

void StrategyDisplayBannerTimer::TryShow(const std::string& placement) {
    for (IProviderBannerAd* provider : _providersBannerAds) {
        const ContainerBannerAdInfo info = provider->GetAds();
        if (!_serviceViewBanner.ShowBanner(info.bannerType.value_or(""), info.adUnit, placement)) continue;
        Record(info, placement);
        // A banner without an ad unit does not end the search: the loop walks the providers again
        // from the first, so one with an ad unit can still replace it.
        if (!info.adUnit.value_or("").empty()) _enableTryShowBanner = false;
        return;
    }
}

void StrategyDisplayBannerTimer::Record(const ContainerBannerAdInfo& info, const std::string& placement) {
    // A repeated try that shows the same banner stops here, so the event is raised only on a
    // change.
    if (_adShown == info) return;
    if (!_adShown.IsEmpty()) _serviceViewBanner.HideBanner(_adShown.bannerType.value_or(""), _adShown.adUnit);
    _adShown = info;
    _eventBus.Raise(EventAdBannerShow{info, {placement}});
}

void StrategyDisplayBannerTimer::HideBanner() {
    // The loop is not cancelled; it reads the flag when its delay ends.
    _enableTryShowBanner = false;
    if (!_adShown.IsEmpty()) _serviceViewBanner.HideBanner(_adShown.bannerType.value_or(""), _adShown.adUnit);
    _adShown = {};
}

}  // namespace jigsaw::inline features
