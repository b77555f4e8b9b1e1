/*
 * Answers, rule by rule, whether an ad may show now, from the ad settings, the clock, the saved
 * session, the level statistics and the ad services. A rule that reads settings lets the ad
 * through when they or its own entry are missing, so absent settings hold nothing back. Some rules
 * look at the logical format and others at the plain one, and the two are not interchangeable. The
 * session delay and the cooldowns also depend on state of their own, which their Initialize sets
 * up before the checks can count on it.
 */
#include "features/ads/placement_rules/handlers_ad_placement_available.hpp"

#include <stdexcept>

#include "events/bus/event_ad_fullscreen_started.hpp"
#include "features/ads/banner/service_ad_banner.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "services/device/service_app_launch.hpp"
#include "services/device/service_session.hpp"

namespace jigsaw::inline features {

namespace {

/// Strictly more than the delay: at the very second the rule still waits.
bool DelayPassed(const IConfigAdsCore* config, std::string_view adFormatLogical, DateTime since, DateTime now,
                 int (IConfigAdAvailableDelay::*delaySec)() const) {
    // The rule is looked up by the logical format; the pointer stays null when there are no
    // settings or no entry for that format.
    const IConfigAdAvailableDelay* rule =
        config ? config->GetConfigAdAvailableDelay(adFormatLogical) : nullptr;
    // The null test must come first, since the right side goes through the pointer. With a delay
    // of 60 and a start at 12:00:00, 12:01:00 is refused and 12:01:01 passes.
    return !rule || now > since.AddSeconds((rule->*delaySec)());
}

}  // namespace

bool HandlerAdPlacementAvailableWithInstallDelay::IsPlacementReady(std::string_view, std::string_view,
                                                                   std::string_view adFormatLogical) const {
    return DelayPassed(_config.Value().get(), adFormatLogical, _appLaunch.GetDateFirstLaunch(),
                       _providerTime.GetTimeNow(), &IConfigAdAvailableDelay::InstallDelaySec);
}

// Counts from `_started`, which Initialize sets, so Initialize has to run before the first check.
bool HandlerAdPlacementAvailableWithSessionDelay::IsPlacementReady(std::string_view, std::string_view,
                                                                   std::string_view adFormatLogical) const {
    return DelayPassed(_config.Value().get(), adFormatLogical, _started, _providerTime.GetTimeNow(),
                       &IConfigAdAvailableDelay::SessionDelaySec);
}

bool HandlerAdPlacementAvailableByPauseTime::CanHandleAdFormat(std::string_view,
                                                               std::string_view adFormatLogical) const {
    return adFormatLogical == KeyAdFormat::Interstitial;
}

bool HandlerAdPlacementAvailableByPauseTime::IsPlacementReady(std::string_view, std::string_view placement,
                                                              std::string_view adFormatLogical) const {
    if (adFormatLogical != KeyAdFormat::Interstitial) return true;
    // Other interstitial placements pass without the session being read.
    if (placement != KeyAdPlacement::InterExpandGame) return true;
    const auto config = _config.Value();
    if (!config) return true;
    const int delaySec = config->Interstitial.DelayAfterExpandGameSec();
    // The time away is the device's own: both ends are read in its local time. A damaged record whose pause
    // time is no date at all counts as never paused, as a record never saved does.
    DateTime paused;
    try {
        paused = DateTime::FromFileTime(_session.SmartState().Get().pauseTime);
    } catch (const std::out_of_range&) {
        return true;
    }
    // Reaching the delay is enough here, unlike in DelayPassed: with a delay of 30, exactly 30
    // seconds away passes and 29.9 does not. The fraction counts, as TotalSeconds is not cut to
    // whole seconds.
    return (DateTime::Now() - paused).TotalSeconds() >= delaySec;
}

bool HandlerAdPlacementAvailableAdBannerLoaded::CanHandleAdFormat(std::string_view adFormat,
                                                                  std::string_view) const {
    return adFormat == KeyAdFormat::Banner;
}

bool HandlerAdPlacementAvailableAdBannerLoaded::IsPlacementReady(std::string_view, std::string_view placement,
                                                                 std::string_view) const {
    return _serviceAdBanner.IsAdReady(placement);
}

bool HandlerAdPlacementAvailableFromConfig::IsPlacementReady(std::string_view, std::string_view placement,
                                                             std::string_view) const {
    const auto config = _config.Value();
    // A placement that the settings do not mention counts as active.
    return !config || config->GetPlacementActiveOrDefault(placement, true);
}

bool HandlerAdPlacementAvailableFromServiceAds::CanHandleAdFormat(std::string_view,
                                                                  std::string_view adFormatLogical) const {
    return adFormatLogical == KeyAdFormat::Banner || adFormatLogical == KeyAdFormat::Interstitial;
}

// The answer ignores the format, so it is CanHandleAdFormat that keeps rewarded requests away from
// the switch.
bool HandlerAdPlacementAvailableFromServiceAds::IsPlacementReady(std::string_view, std::string_view,
                                                                 std::string_view) const {
    return _serviceAds.AdsActive();
}

bool HandlerAdPlacementAvailableAdFullscreenLoaded::CanHandleAdFormat(std::string_view adFormat,
                                                                      std::string_view) const {
    // Matched on the plain format, the same one that IsPlacementReady hands to IsAdReady.
    return adFormat == KeyAdFormat::Interstitial || adFormat == KeyAdFormat::Rewarded;
}

bool HandlerAdPlacementAvailableAdFullscreenLoaded::IsPlacementReady(std::string_view adFormat,
                                                                     std::string_view placement,
                                                                     std::string_view) const {
    return _serviceAdFullscreen.IsAdReady(adFormat, placement);
}

bool HandlerAdPlacementAvailableByLevels::IsPlacementReady(std::string_view, std::string_view,
                                                           std::string_view adFormatLogical) const {
    const auto config = _config.Value();
    const IConfigAdAvailableByLevels* rule =
        config ? config->GetConfigAdAvailableByLevels(adFormatLogical) : nullptr;
    // The minimum itself is enough: with 5 required, 5 completed levels pass and 4 do not. The
    // statistics are asked only when a rule exists.
    return !rule || _levelStatistics.GetCountLevelsCompletedOverall() >= rule->MinLevelsCompleted();
}

// Until this has run, no start is recorded and IsCooldownReady keeps returning true.
void ContainerAdCooldownFromAdFormat::Initialize() {
    _eventBus.Register<EventAdFullscreenStarted>({this, [this](const EventAdFullscreenStarted& event) {
                                                      // Each further start of the format overwrites the
                                                      // time, so the cooldown counts from the latest one.
                                                      if (event.adFormat == _adFormatCooldownFrom)
                                                          _dateTimeShowStarted = _providerTime.GetTimeNow();
                                                  }});
}

bool ContainerAdCooldownFromAdFormat::IsCooldownReady() const {
    if (!_dateTimeShowStarted) return true;
    // Ready at the very end of the cooldown: a start at 10:00:00 with 30 seconds is over at
    // 10:00:30.
    return _providerTime.GetTimeNow() >= *_dateTimeShowStarted + _providerValueCooldown.Value();
}

namespace {

// The lambda keeps a reference to `config`, which must therefore outlive the returned provider.
// The member pointer picks the settings field, so both factories share this code.
std::shared_ptr<IProviderValue<TimeSpan>> CooldownOf(IProviderShared<ConfigAppAds>& config,
                                                     int ConfigAppInterstitial::* seconds) {
    return std::make_shared<ProviderValueExpr<TimeSpan>>([&config, seconds] {
        const auto current = config.Value();
        // Without settings the length is zero, which ends the cooldown at the moment it starts.
        return TimeSpan::FromSeconds(current ? current->Interstitial.*seconds : 0);
    });
}

}  // namespace

std::shared_ptr<IProviderValue<TimeSpan>> FactoryCooldownInter::Create(
    IProviderShared<ConfigAppAds>& config) {
    return CooldownOf(config, &ConfigAppInterstitial::cooldownSec);
}

std::shared_ptr<IProviderValue<TimeSpan>> FactoryCooldownInterFromRewarded::Create(
    IProviderShared<ConfigAppAds>& config) {
    return CooldownOf(config, &ConfigAppInterstitial::cooldownResetAfterRewardedSec);
}

}  // namespace jigsaw::inline features
