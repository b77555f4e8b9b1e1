/*
 * Passes banner orders down to the mediation and its reports back up. A show request is recorded
 * under its ad unit and then becomes a run of SDK calls that set the banner up before it is shown.
 * In the other direction, SDK callbacks are raised again as the provider's own events, and the
 * callback controller turns those into bus events, or into a revenue report, after waiting for the
 * next frame. ServiceAdBanner::Initialize connects both stages, so reports flow only once it has
 * run.
 */
#include "features/ads/banner/service_ad_banner.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/task/wait.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"

namespace jigsaw::inline features {

MediationBannerPosition HelperBannerShowStyle::GetShowStyle(BannerShowStyle showStyle) {
    switch (showStyle) {
        case BannerShowStyle::TopCenter: return MediationBannerPosition::TopCenter;
        case BannerShowStyle::BottomCenter: return MediationBannerPosition::BottomCenter;
        case BannerShowStyle::CenterLeft: return MediationBannerPosition::CenterLeft;
        case BannerShowStyle::CenterRight: return MediationBannerPosition::CenterRight;
    }
    // Reached only by a value outside the four enumerators; it gives the same place as the default
    // showStyle of OptionsViewBanner.
    return MediationBannerPosition::BottomCenter;
}

void ProviderAdBannerInternal::Initialize() {
    MediationBannerCallbacks& callbacks = _mediation.BannerCallbacks;
    callbacks.OnAdLoadFailed += RaiseOnFrameLoop(*this, OnAdLoadFailedEvent);
    callbacks.OnAdLoaded += RaiseOnFrameLoop(*this, OnAdLoadedEvent);
    callbacks.OnAdClicked += RaiseOnFrameLoop(*this, OnAdClickedEvent);
    callbacks.OnAdRevenuePaid += RaiseOnFrameLoop(*this, OnAdRevenuePaidEvent);
}

void ProviderAdBannerInternal::SetAdaptive(std::string_view id, bool adaptive) {
    _mediation.SetBannerExtraParameter(id, "adaptive_banner", adaptive ? "true" : "false");
}

void ProviderAdBannerInternal::SetWidth(std::string_view id, float width) {
    // Rounds up to a whole width, so 320.4 becomes 321, and gives the banner and its adaptive
    // parameter the same number, so that the two agree.
    const float whole = std::ceil(width);
    _mediation.SetBannerWidth(id, whole);
    _mediation.SetBannerLocalExtraParameter(id, "adaptive_banner_width", fmt::format("{}", whole));
}

void ProviderAdBannerInternal::SetPosition(std::string_view id, Vector2 position) {
    // Callers give screen pixels, but the SDK call takes them divided by the density: (300, 1500)
    // at density 3 goes out as (100, 500).
    const float density = _mediation.ScreenDensity();
    _mediation.UpdateBannerPosition(id, Vector2{position.x / density, position.y / density});
}

void ProviderAdBannerInternal::SetPosition(std::string_view id, BannerShowStyle showStyle) {
    _mediation.UpdateBannerPosition(id, HelperBannerShowStyle::GetShowStyle(showStyle));
}

void ProviderAdBannerInternal::SetPlacement(std::string_view id, std::string placement) {
    _mediation.SetBannerPlacement(id, std::move(placement));
}

void ProviderAdBannerInternal::CreateAd(std::string adUnit) {
    // The position is only a starting value, since ShowAd sets the requested one before it shows
    // the banner.
    _mediation.CreateBanner(std::move(adUnit), MediationBannerPosition::CenterRight);
}

void ControllerAdBannerCallbacks::Initialize() {
    // The handlers drop the ad unit text and move the report into a coroutine, whose by-value
    // parameter keeps it alive past the callback. Nothing here awaits the task, hence Forget.
    _providerAdBannerInternal.OnAdLoadFailedEvent +=
        {this, [this](std::string, MediationErrorInfo error) { PostLoadFailed(std::move(error)).Forget(); }};
    _providerAdBannerInternal.OnAdLoadedEvent +=
        {this, [this](std::string, MediationAdInfo info) { PostLoaded(std::move(info)).Forget(); }};
    _providerAdBannerInternal.OnAdClickedEvent +=
        {this, [this](std::string, MediationAdInfo info) { PostClicked(std::move(info)).Forget(); }};
    _providerAdBannerInternal.OnAdRevenuePaidEvent +=
        {this, [this](std::string, MediationAdInfo info) { PostRevenuePaid(std::move(info)).Forget(); }};
}

Task<> ControllerAdBannerCallbacks::PostLoaded(MediationAdInfo info) {
    co_await NextFrame();
    _eventBus.Raise(EventAdLoaded{_configAdFormat.AdFormat(), HelperGetAdInfo::Get(info)});
}

Task<> ControllerAdBannerCallbacks::PostLoadFailed(MediationErrorInfo error) {
    co_await NextFrame();
    _eventBus.Raise(EventAdFailedToLoad{_configAdFormat.AdFormat(),
                                        HelperGetAdInfo::Get(error, _configAdFormat.AdFormat())});
}

Task<> ControllerAdBannerCallbacks::PostClicked(MediationAdInfo info) {
    co_await NextFrame();
    _eventBus.Raise(EventAdClicked{_configAdFormat.AdFormat(), HelperGetAdInfo::Get(info)});
}

Task<> ControllerAdBannerCallbacks::PostRevenuePaid(MediationAdInfo info) {
    co_await NextFrame();
    _serviceAdRevenue.RaiseAdRevenue(_configAdFormat.AdFormat(), HelperGetAdInfo::Get(info));
}

void ServiceAdBanner::Initialize() {
    _providerAdBannerInternal.Initialize();
    _controllerAdBannerCallbacks.Initialize();
}

ContainerAdBannerShown ServiceAdBanner::GetContainerAdBanner(std::string_view adUnit) const {
    const auto found = _mapContainers.find(std::string(adUnit));
    return found == _mapContainers.end() ? ContainerAdBannerShown{} : found->second;
}

ContainerAdBannerShown ServiceAdBanner::GetFirstOrDefaultContainerAdBanner() const {
    return _mapContainers.empty() ? ContainerAdBannerShown{} : _mapContainers.begin()->second;
}

bool ServiceAdBanner::ShowAd(std::string adUnit, std::string placement,
                             const OptionsViewBanner& optionsView) {
    // Replaces the ad unit's earlier record. The strings are copied, not moved, because the calls
    // below still need them.
    _mapContainers[adUnit] = {adUnit, placement, optionsView};
    _providerAdBannerInternal.SetAdaptive(adUnit, optionsView.adaptive);
    if (optionsView.adaptive) {
        // The width is the banner's long side: a vertical (50, 320) gives 320 from y, and a
        // horizontal (320, 50) gives 320 from x.
        _providerAdBannerInternal.SetWidth(adUnit, optionsView.bannerAxis == BannerAxis::Vertical
                                                       ? optionsView.sizeBannerDp.y
                                                       : optionsView.sizeBannerDp.x);
    }
    if (optionsView.useCustomPosition) {
        _providerAdBannerInternal.SetPosition(adUnit, optionsView.customPositionScreen);
    } else {
        _providerAdBannerInternal.SetPosition(adUnit, optionsView.showStyle);
    }
    _providerAdBannerInternal.SetPlacement(adUnit, placement);
    _providerAdBannerInternal.SetBackgroundColor(adUnit, optionsView.colorBackground);
    // Comes last, so that the banner appears with its settings already in place.
    _providerAdBannerInternal.Show(adUnit);
    return true;
}

}  // namespace jigsaw::inline features
