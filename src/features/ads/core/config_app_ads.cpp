/*
 * Binds the remote ad settings to their structs and answers look-ups by placement and by ad
 * format. Each Describe pairs a name in the data with a member, and ConfigAppAds nests the
 * sections of the three formats. The look-ups then hand out a section through the narrow interface
 * that a rule needs, or null where the format has no such rule.
 */
#include "features/ads/core/config_app_ads.hpp"

#include "engine/reflect/fields.hpp"
#include "features/ads/core/key_ad_placement.hpp"

namespace jigsaw::inline features {
namespace {

// The formats share these two names but no base that holds the members, so the template takes the
// member pointers from each struct itself.
template <class T>
void DescribeDelay(Fields<T>& fields) {
    fields("delay_after_install_sec", &T::delayAfterInstallSec);
    fields("delay_after_start_session_sec", &T::delayAfterStartSessionSec);
}

}  // namespace

void ConfigAppInterstitial::Describe(Fields<ConfigAppInterstitial>& fields) {
    // The name in the data differs from the member's, so renaming the member is harmless while
    // changing the text breaks the match with the settings.
    fields("need_puzzles_complete", &ConfigAppInterstitial::minLevelsCompleted);
    DescribeDelay(fields);
    fields("cooldown_sec", &ConfigAppInterstitial::cooldownSec);
    fields("cooldown_reset_after_rewarded_sec", &ConfigAppInterstitial::cooldownResetAfterRewardedSec);
    fields("delay_after_expand_game_sec", &ConfigAppInterstitial::delayAfterExpandGameSec);
    fields("duration_wait_before_screen_load_sec", &ConfigAppInterstitial::durationWaitBeforeScreenLoadSec);
    fields("duration_wait_during_screen_load_sec", &ConfigAppInterstitial::durationWaitDuringScreenLoadSec);
}

void ConfigAppBanner::Describe(Fields<ConfigAppBanner>& fields) {
    fields("need_puzzles_complete", &ConfigAppBanner::minLevelsCompleted);
    DescribeDelay(fields);
    fields("placeholder_active", &ConfigAppBanner::placeholderActive);
    fields("adaptive", &ConfigAppBanner::adaptive);
}

void ConfigAppRewardedScreenShop::Describe(Fields<ConfigAppRewardedScreenShop>& fields) {
    fields("daily_show_limit", &ConfigAppRewardedScreenShop::dailyShowLimit);
}

void ConfigAppRewarded::Describe(Fields<ConfigAppRewarded>& fields) {
    fields("success_after_sec", &ConfigAppRewarded::successAfterSec);
    DescribeDelay(fields);
    fields("screen_shop", &ConfigAppRewarded::screenShop);
}

// The six top-level entries are marked Required. The fields inside the sections are not, and start
// from the zero or false in their structs.
void ConfigAppAds::Describe(Fields<ConfigAppAds>& fields) {
    fields("user_segment", &ConfigAppAds::userSegment).Required();
    fields("extra_params", &ConfigAppAds::extraParams).Required();
    fields("map_placements_active", &ConfigAppAds::mapPlacementsActive).Required();
    fields("interstitial_settings", &ConfigAppAds::Interstitial).Required();
    fields("banner_settings", &ConfigAppAds::Banner).Required();
    fields("rewarded_settings", &ConfigAppAds::Rewarded).Required();
}

// A listed placement wins over the default: one listed as false stays false even when the default
// is true.
bool ConfigAppAds::GetPlacementActiveOrDefault(std::string_view placement, bool defaultValue) const {
    const auto found = mapPlacementsActive.find(placement);
    return found == mapPlacementsActive.end() ? defaultValue : found->second;
}

// The pointer leads into this object, so it must not be kept longer than the config. An unknown
// format gets null.
const IConfigAdAvailableDelay* ConfigAppAds::GetConfigAdAvailableDelay(std::string_view adFormat) const {
    if (adFormat == KeyAdFormat::Interstitial) return &Interstitial;
    if (adFormat == KeyAdFormat::Banner) return &Banner;
    if (adFormat == KeyAdFormat::Rewarded) return &Rewarded;
    return nullptr;
}

// Null differs from a minimum of 0: with 0 the rule exists and asks for no puzzles, with null
// there is no rule to read.
const IConfigAdAvailableByLevels* ConfigAppAds::GetConfigAdAvailableByLevels(
    std::string_view adFormat) const {
    if (adFormat == KeyAdFormat::Interstitial) return &Interstitial;
    if (adFormat == KeyAdFormat::Banner) return &Banner;
    return nullptr;
}

}  // namespace jigsaw::inline features
