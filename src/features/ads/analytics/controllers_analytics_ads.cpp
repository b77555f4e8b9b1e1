/*
 * Carries ad records from the event bus to analytics, user properties and saved counts. The
 * controllers hook their handlers to the bus in `InitializeProject`, and each handler builds an
 * analytics record and sends it at once. One `EventAdRevenue` feeds two controllers and also
 * raises the count that `ServiceAdsStatistics` keeps in storage, from which the user properties
 * and the conversion context are read. Both load controllers ask the same condition whether a
 * format is reported. The installers at the end bind the saved state and service apart from the
 * controllers that listen.
 */
#include "features/ads/analytics/controllers_analytics_ads.hpp"

#include <map>

#include "collections/web/provider_internet.hpp"
#include "engine/reflect/fields.hpp"
#include "events/bus/event_bus.hpp"
#include "events/conditions/condition.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/ads/analytics/events_analytic_ads.hpp"
#include "features/ads/analytics/service_ads_statistics.hpp"
#include "features/ads/banner/service_ad_banner.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "services/analytics/conversion/handler_build_event_conversion_context.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {
namespace {

struct KeyAnalyticUserPropertyAds {
    static constexpr auto NoAds = "no_ads";
    static constexpr auto InterstitialsShown = "interstitials_shown";
};

// The name under which `HandlerBuildEventConversionContextAds` puts the ads' state into the Lua
// variables. A condition that reads it has to use the same name.
struct KeyAnalyticEventConversionAds {
    static constexpr auto StateAds = "state_ads";
};

// The key that binds the counts and the purchase flag to the default storage. Change it only
// together with a plan for state already saved under it.
struct KeyStorageAdsStatistics {
    static constexpr auto StateAdsStatistics = "StateAdsStatistics";
};

/// The only banner that the game has comes from the mediation's own network.
constexpr auto BannerTypeNetwork = "network";

/// Banners load and fail all the time, so their loads are not reported.
class IConditionSendAdLoaded : public Condition<std::string> {};

// Only the banner format is refused. Interstitial and rewarded pass, and so does a format that is
// not known here.
class ConditionSendAdLoaded final : public IConditionSendAdLoaded {
public:
    bool IsSatisfiedBy(const std::string& adFormat) const override { return adFormat != KeyAdFormat::Banner; }
};

// Sends one record for each load or failure that passes the condition. It keeps no memory between
// events, so repeated failures without a network are all sent here, unlike in
// `ControllerAnalyticsAdWaterfall`.
class ControllerAnalyticsAdLoaded final : public IInitializableProject, public Owner {
public:
    ControllerAnalyticsAdLoaded(IEventBus& bus, IServiceAnalyticEvents& events,
                                IConditionSendAdLoaded& condition)
        : _bus(bus), _events(events), _condition(condition) {}

    Task<> InitializeProject() override {
        _bus.Register<EventAdLoaded>({this, &ControllerAnalyticsAdLoaded::OnEventAdLoaded});
        _bus.Register<EventAdFailedToLoad>({this, &ControllerAnalyticsAdLoaded::OnEventAdFailedToLoad});
        return {};
    }

private:
    bool ShouldSend(const std::string& adFormat) const { return _condition(adFormat); }

    void OnEventAdLoaded(const EventAdLoaded& event) {
        if (!ShouldSend(event.adFormat)) return;
        _events.SendEvent(EventAnalyticAdLoaded{
            event.adFormat, {event.adFormat, event.containerAdInfo}, event.containerAdInfo.revenue, true});
    }

    // The error info selects the other constructor of `ContainerAdAdditionalInfo`, so a failure
    // carries codes and messages in place of a creative. The 0 only fills the revenue field:
    // `EventAnalyticAdLoaded::BuildEvent` leaves revenue out when the status is false.
    void OnEventAdFailedToLoad(const EventAdFailedToLoad& event) {
        if (!ShouldSend(event.adFormat)) return;
        _events.SendEvent(
            EventAnalyticAdLoaded{event.adFormat, {event.adFormat, event.containerAdErrorInfo}, 0, false});
    }

    IEventBus& _bus;
    IServiceAnalyticEvents& _events;
    IConditionSendAdLoaded& _condition;
};

// Listens to `EventAdRevenue`, not to the end of a full-screen show, so banners are reported here
// as well. The same bus event makes `ControllerAnalyticsAd` send its revenue and impression
// records, so one paid impression gives three analytics records in all.
class ControllerAnalyticsAdFinished final : public IInitializableProject, public Owner {
public:
    ControllerAnalyticsAdFinished(IEventBus& bus, IServiceAnalyticEvents& events)
        : _bus(bus), _events(events) {}

    Task<> InitializeProject() override {
        _bus.Register<EventAdRevenue>({this, &ControllerAnalyticsAdFinished::OnAdRevenue});
        return {};
    }

private:
    void OnAdRevenue(const EventAdRevenue& event) {
        SendEventAdFinished(event.adFormat, event.containerAdInfo);
    }

    void SendEventAdFinished(const std::string& adFormat, const ContainerAdInfo& adInfo) {
        _events.SendEvent(EventAnalyticAdFinished{adInfo, {adFormat, adInfo}, adFormat});
    }

    IEventBus& _bus;
    IServiceAnalyticEvents& _events;
};

class ControllerAnalyticsAd final : public IInitializableProject, public Owner {
public:
    ControllerAnalyticsAd(IEventBus& bus, IServiceAnalyticEvents& events, IServiceAdBanner& banner,
                          IServiceAnalyticUserProperty& userProperty, IServiceAdsStatistics& statistics)
        : _bus(bus), _events(events), _banner(banner), _userProperty(userProperty), _statistics(statistics) {}

    Task<> InitializeProject() override {
        _bus.Register<EventAdFullscreenFinished>({this, &ControllerAnalyticsAd::OnAdFullscreenFinished});
        _bus.Register<EventAdRevenue>({this, &ControllerAnalyticsAd::OnAdRevenue});
        _bus.Register<EventAdClicked>({this, &ControllerAnalyticsAd::OnAdBannerClicked});
        _bus.Register<EventAdFullscreenClicked>({this, &ControllerAnalyticsAd::OnAdFullscreenClicked});
        _bus.Register<EventAdEnabledChanged>({this, &ControllerAnalyticsAd::OnAdEnabledChanged});
        // Both properties are set from saved state at start-up, so they hold the values of earlier
        // sessions before any ad event arrives.
        UpdateStateNoAdsUserProperty();
        UpdateInterstitialShownUserProperty();
        return {};
    }

private:
    void OnAdFullscreenFinished(const EventAdFullscreenFinished& event) {
        _events.SendEvent(EventAnalyticAdFullscreenShow(event));
    }

    // The count has to go up before the property is read back. With 4 interstitials saved, another
    // one stores 5 and then sets the property to 5; in the other order the property would stay one
    // behind. A rewarded or banner impression sets the property again to the same number.
    void OnAdRevenue(const EventAdRevenue& event) {
        _events.SendEvent(EventAnalyticAdRevenue{event.containerAdInfo, event.adFormat});
        _events.SendEvent(EventAnalyticAdImpression{event});
        _statistics.IncrementCountAdsShown(event.adFormat);
        UpdateInterstitialShownUserProperty();
    }

    // Full-screen clicks come here too, and are reported through their own record.
    void OnAdBannerClicked(const EventAdClicked& event) {
        if (event.adFormat != KeyAdFormat::Banner) return;
        OnAdBannerClick(event.containerAdInfo);
    }

    // Looks for the placement first by the clicked ad unit, then in the first or default banner
    // container. The second may have none either, and then the record is sent without a place.
    void OnAdBannerClick(const ContainerAdInfo& adInfo) {
        std::optional<std::string> placement =
            _banner.GetContainerAdBanner(adInfo.adUnitIdentifier).Placement;
        // An empty text counts as missing, because `EventAnalyticAdBannerClick` would leave it out
        // just the same.
        if (!placement || placement->empty())
            placement = _banner.GetFirstOrDefaultContainerAdBanner().Placement;
        _events.SendEvent(EventAnalyticAdBannerClick(placement, BannerTypeNetwork));
    }

    void OnAdFullscreenClicked(const EventAdFullscreenClicked& event) {
        _events.SendEvent(EventAnalyticAdFullscreenClick(event));
    }

    // The purchase, not whether ads are on: ads switched off by other means leave it false.
    void OnAdEnabledChanged(const EventAdEnabledChanged&) { UpdateStateNoAdsUserProperty(); }

    // The value goes out as the text "True" or "False", capitalised, and not as a boolean.
    // Anything that filters on this property depends on that spelling.
    void UpdateStateNoAdsUserProperty() {
        _userProperty.SetUserProperty(KeyAnalyticUserPropertyAds::NoAds,
                                      std::string(_statistics.IsPurchasedNoAds() ? "True" : "False"));
    }

    // A running total from saved state, not a count for this session. Rewarded ads and banners are
    // not part of it.
    void UpdateInterstitialShownUserProperty() {
        _userProperty.SetUserProperty(KeyAnalyticUserPropertyAds::InterstitialsShown,
                                      _statistics.GetCountAdsShown(KeyAdFormat::Interstitial));
    }

    IEventBus& _bus;
    IServiceAnalyticEvents& _events;
    IServiceAdBanner& _banner;
    IServiceAnalyticUserProperty& _userProperty;
    IServiceAdsStatistics& _statistics;
};

/// What conversion conditions see of the ads, as `state_ads`, read anew for each condition.
class HandlerBuildEventConversionContextAds final : public IHandlerBuildEventConversionContext {
public:
    HandlerBuildEventConversionContextAds(IServiceAdsStatistics& statistics, IServiceAdRevenue& revenue)
        : _statistics(statistics), _revenue(revenue) {}

    void Build(LuaVariables& context) override {
        context[KeyAnalyticEventConversionAds::StateAds] = CreateStateConversion();
    }

private:
    // The values are matched to `StateConversionAds` by position. Three neighbouring counts are of
    // type int, so a changed order there or here would still compile and swap them silently.
    StateConversionAds CreateStateConversion() const {
        // One copy of the state serves all four values, so the counts and the flag belong to the
        // same moment.
        const StateAdsStatistics state = _statistics.GetState();
        return {state.countInterstitialShown, state.countRewardedShown, state.countBannerShown,
                state.purchasedNoAds, _revenue.GetStateAdRevenue(KeyAdsCore::StateAdRevenueAllTime)};
    }

    IServiceAdsStatistics& _statistics;
    IServiceAdRevenue& _revenue;
};

/// A format whose loads keep failing while the network is gone is reported once, until the network is back.
class ControllerAnalyticsAdWaterfall final : public IInitializableProject, public Owner {
public:
    ControllerAnalyticsAdWaterfall(IServiceAnalyticEvents& events, IEventBus& bus,
                                   IProviderInternet& internet, IConditionSendAdLoaded& condition)
        : _events(events), _bus(bus), _internet(internet), _condition(condition) {}

    Task<> InitializeProject() override {
        _bus.Register<EventAdLoaded>({this, &ControllerAnalyticsAdWaterfall::OnEventAdLoaded});
        _bus.Register<EventAdFailedToLoad>({this, &ControllerAnalyticsAdWaterfall::OnEventAdFailedToLoad});
        return {};
    }

private:
    // What is assumed of a format with no failure yet. Because it is true, the first failure is
    // reported even if the game started without a network.
    static constexpr bool InitialValueNetworkReachableLastTime = true;

    // A load is sent without asking about the network, and leaves the remembered flags alone: only
    // `OnEventAdFailedToLoad` writes them.
    void OnEventAdLoaded(const EventAdLoaded& event) {
        if (!ShouldSendAdLoad(event.adFormat)) return;
        SentAdWaterfall(event.adFormat, true, event.containerAdInfo.containerWaterfallInfo.latencyMillis);
    }

    // Sends a failure if the network is reachable now or was at this format's previous failure.
    // For four failures of one format with the network reachable, lost, lost and reachable, the
    // first, second and fourth are sent and the third is dropped.
    void OnEventAdFailedToLoad(const EventAdFailedToLoad& event) {
        if (!ShouldSendAdLoad(event.adFormat)) return;
        // Asked once, so that what is remembered is what decided.
        const bool reachable = IsNetworkReachable();
        // The remembered value must be read before the next line overwrites it. Read afterwards it
        // would equal `reachable`, and the first failure after losing the network would go
        // unreported.
        const bool send = reachable || IsNetworkReachableLastTime(event.adFormat);
        // Stored also when nothing is sent, so that the next failure of this format is compared
        // with this one.
        _mapNetworkReachable[event.adFormat] = reachable;
        if (send)
            SentAdWaterfall(event.adFormat, false,
                            event.containerAdErrorInfo.containerWaterfallInfo.latencyMillis);
    }

    bool ShouldSendAdLoad(const std::string& adFormat) const { return _condition(adFormat); }

    /// The first failure after the network is lost is still told, and those after it are not.
    bool ShouldSendAdFailed(const std::string& adFormat) const {
        return IsNetworkReachable() || IsNetworkReachableLastTime(adFormat);
    }

    bool IsNetworkReachable() const { return _internet.IsReachable(); }

    bool IsNetworkReachableLastTime(const std::string& adFormat) const {
        // Uses `find` because `operator[]` would insert false for a new format, and is not
        // available in a const method anyway.
        const auto last = _mapNetworkReachable.find(adFormat);
        return last == _mapNetworkReachable.end() ? InitialValueNetworkReachableLastTime : last->second;
    }

    void SentAdWaterfall(const std::string& adFormat, bool success, std::int64_t latency) {
        _events.SendEvent(EventAnalyticAdWaterfall(adFormat, success, latency));
    }

    IServiceAnalyticEvents& _events;
    IEventBus& _bus;
    IProviderInternet& _internet;
    IConditionSendAdLoaded& _condition;
    // Keyed by ad format, so silence for one format does not silence another. It lives only in
    // memory, and every format starts anew with the initial value after a restart.
    std::map<std::string, bool> _mapNetworkReachable;
};

}  // namespace

// The short names stand for the fields in the described form of the state. A member can be renamed
// freely, but a changed text no longer matches data written with the old one. A new field needs a
// line here to be part of that form.
void StateAdsStatistics::Describe(Fields<StateAdsStatistics>& fields) {
    fields("ci", &StateAdsStatistics::countInterstitialShown);
    fields("cr", &StateAdsStatistics::countRewardedShown);
    fields("cb", &StateAdsStatistics::countBannerShown);
    fields("pna", &StateAdsStatistics::purchasedNoAds);
}

// An unknown format gives 0, the same as a known one that was never shown.
int ServiceAdsStatistics::GetCountAdsShown(std::string_view adFormat) const {
    const StateAdsStatistics state = GetState();
    if (adFormat == KeyAdFormat::Interstitial) return state.countInterstitialShown;
    if (adFormat == KeyAdFormat::Rewarded) return state.countRewardedShown;
    if (adFormat == KeyAdFormat::Banner) return state.countBannerShown;
    return 0;
}

// Copies the whole state, changes one count and writes the whole back, so the other fields keep
// their values. For an unknown format the state is written back unchanged. The count is taken as
// it is, without a range check.
void ServiceAdsStatistics::SetCountAdsShown(std::string_view adFormat, int count) {
    StateAdsStatistics state = GetState();
    if (adFormat == KeyAdFormat::Interstitial) state.countInterstitialShown = count;
    if (adFormat == KeyAdFormat::Rewarded) state.countRewardedShown = count;
    if (adFormat == KeyAdFormat::Banner) state.countBannerShown = count;
    _storage.SmartState().Set(state);
}

// A read followed by a separate write: a saved 7 is read, and 8 is stored. For an unknown format
// the read gives 0 and the write of 1 matches no field, so nothing is counted.
void ServiceAdsStatistics::IncrementCountAdsShown(std::string_view adFormat) {
    SetCountAdsShown(adFormat, GetCountAdsShown(adFormat) + 1);
}

// Writes the flag along with the current counts. No event is raised here, so
// `ControllerAnalyticsAd` sees the new value only when it next reads it.
void ServiceAdsStatistics::SetPurchasedNoAds(bool value) {
    StateAdsStatistics state = GetState();
    state.purchasedNoAds = value;
    _storage.SmartState().Set(state);
}

void InstallerServicesAdsAnalytics::InstallBindings(Container& container) {
    // Binds the storage that `ServiceAdsStatistics` takes in its constructor.
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAdsStatistics>(
        container, KeyStorageAdsStatistics::StateAdsStatistics);
    container.Bind<ServiceAdsStatistics>().As<IServiceAdsStatistics>();
    DiExtensionsEventConversion::BindEventConversionHandlerBuildContext<
        HandlerBuildEventConversionContextAds>(container);
}

void InstallerInitializableAdsAnalytics::InstallBindings(Container& stage) {
    // The condition is offered to the two load controllers alone. Another class that asks for it
    // in its constructor must be added to this list.
    stage.Bind<ConditionSendAdLoaded>()
        .As<IConditionSendAdLoaded>()
        .OnlyFor<ControllerAnalyticsAdLoaded, ControllerAnalyticsAdWaterfall>();
    DiExtensions::BindInitializableProject<ControllerAnalyticsAdLoaded>(stage);
    DiExtensions::BindInitializableProject<ControllerAnalyticsAdFinished>(stage);
    DiExtensions::BindInitializableProject<ControllerAnalyticsAd>(stage);
    DiExtensions::BindInitializableProject<ControllerAnalyticsAdWaterfall>(stage);
}

}  // namespace jigsaw::inline features
