/*
 * Turns ad records into the ids and parameters that analytics receive. The full-screen and banner
 * click records work out their JSON in the constructor, and `BuildEvent` only hands it over; the
 * revenue, impression, finished and loaded records keep their data and lay it out in `BuildEvent`.
 * Waterfall, show and click records share one event id and are told apart by a parameter name that
 * contains the ad format. Placements pass through two fixed tables to become places, and the JSON
 * helpers decide how a missing text appears.
 */
#include "features/ads/analytics/events_analytic_ads.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "engine/core/strings.hpp"
#include "features/ads/core/key_ad_placement.hpp"

namespace jigsaw::inline features {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

// The size is written out and must grow with the rows: one row too many does not compile, while a
// size too large leaves rows with an empty key, which an empty placement would match. Several
// placements may share a place, as the interstitial and the rewarded one of the coin shop both
// give "screen_shop_coins", so a place cannot be turned back into a placement.
constexpr std::array<Row, 16> MapFullscreen{{
    {KeyAdPlacement::InterScreenGameStartFirst, "screen_game_start_first"},
    {KeyAdPlacement::InterScreenGameStartContinue, "screen_game_start_continue"},
    {KeyAdPlacement::InterDialogSettingsGameMenuClose, "dialog_settings_game_menu_close"},
    {KeyAdPlacement::InterScreenFinalAtOnce, "screen_final_at_once"},
    {KeyAdPlacement::InterScreenFinalDialogFinalRewardBefore, "screen_final_dialog_final_reward_before"},
    {KeyAdPlacement::InterScreenFinalDialogFinalRewardAfter, "screen_final_dialog_final_reward_after"},
    {KeyAdPlacement::InterScreenFinalTapNext, "screen_final_tap_next"},
    {KeyAdPlacement::InterDialogBeforeAds, "dialog_before_ads"},
    {KeyAdPlacement::InterExpandGame, "dialog_game_expand_game"},
    {KeyAdPlacement::InterScreenShopCoins, "screen_shop_coins"},
    {KeyAdPlacement::InterDialogFinalReward, "dialog_final_reward"},
    {KeyAdPlacement::InterDialogFreeCoins, "dialog_free_coins"},
    {KeyAdPlacement::RewardedDialogPuzzleBuying, "dialog_puzzle_buying"},
    {KeyAdPlacement::RewardedDialogFinalReward, "dialog_final_reward"},
    {KeyAdPlacement::RewardedScreenShopCoins, "screen_shop_coins"},
    {KeyAdPlacement::RewardedDialogFreeCoins, "dialog_free_coins"},
}};

// The braces are, from the outside in, for the `std::array`, the plain array within it and the
// single row.
constexpr std::array<Row, 1> MapBanner{{{KeyAdPlacement::BannerScreenGame, "screen_game"}}};

// Goes through the rows in order and returns the first whose key matches exactly, case included.
// The result is a string of its own, and `defaultValue` comes back untouched when no row matches,
// also when it holds nothing.
template <std::size_t Size>
std::optional<std::string> Find(const std::array<Row, Size>& map, std::string_view placement,
                                std::optional<std::string> defaultValue) {
    for (const auto& [key, place] : map)
        if (key == placement) return std::string(place);
    return defaultValue;
}

// Only a missing text becomes null; an empty one stays an empty text.
Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

// As `TextOrNull`, but "Test_A" becomes "test_a", so that spellings differing only in case are
// counted together.
Json LowerOrNull(const std::optional<std::string>& text) {
    return text ? Json(ToLower(*text)) : Json();
}

/// The place text, or a one-entry map from it to the step of a puzzle's start.
Json PlaceValue(const std::optional<std::string>& place, const std::optional<ViewModelAd>& viewModel) {
    // The map is made only if there is a view model and it has the additional component. With
    // place "screen_final_tap_next" and a marker m the result is {"screen_final_tap_next": m};
    // without the component it is just the text, or null for no place.
    if (viewModel) {
        if (const auto additional = viewModel->TryGetComponent<ComponentViewModelAdPlacementAdditional>()) {
            // A placement without a row has no place to key the map with, and reports the marker alone.
            Json map = Json::Object();
            map[place.value_or("")] = additional->PlacementAdditional;
            return map;
        }
    }
    return TextOrNull(place);
}

}  // namespace

// The caller's default decides how an unknown placement looks in the report: a show passes none
// and gets null, a click passes an empty text and gets that.
std::optional<std::string> HelperMapPlacementToPlace::FullScreenGetValueOrDefault(
    std::string_view placement, std::optional<std::string> defaultValue) {
    return Find(MapFullscreen, placement, std::move(defaultValue));
}

std::optional<std::string> HelperMapPlacementToPlace::BannerGetValueOrDefault(
    std::string_view placement, std::optional<std::string> defaultValue) {
    return Find(MapBanner, placement, std::move(defaultValue));
}

// The format is kept beside the map and is not one of its entries. Names are lower-cased here,
// while the latency stays a number.
ContainerAdAdditionalInfo::ContainerAdAdditionalInfo(std::string adFormat, const ContainerAdInfo& info)
    : AdFormat(std::move(adFormat)) {
    _map["creative_id"] = LowerOrNull(info.creativeIdentifier);
    _map["network"] = LowerOrNull(info.networkName);
    _map["test_name"] = LowerOrNull(info.containerWaterfallInfo.testName);
    _map["waterfall_name"] = LowerOrNull(info.containerWaterfallInfo.name);
    _map["waterfall_latency"] = info.containerWaterfallInfo.latencyMillis;
}

ContainerAdAdditionalInfo::ContainerAdAdditionalInfo(std::string adFormat, const ContainerAdErrorInfo& error)
    : AdFormat(std::move(adFormat)) {
    // The mediation code is turned into text, whereas the network code below is stored as it
    // comes. Reports that read both have to expect the difference.
    _map["mediation_code"] = std::to_string(error.mediationCode);
    _map["mediation_message"] = LowerOrNull(error.mediationMessage);
    // The same key as for a successful load, but filled from the load failure info, as this
    // constructor reads no network name.
    _map["network"] = LowerOrNull(error.adLoadFailureInfo);
    _map["network_code"] = error.networkCode;
    _map["network_message"] = LowerOrNull(error.networkMessage);
    _map["test_name"] = LowerOrNull(error.containerWaterfallInfo.testName);
    _map["waterfall_name"] = LowerOrNull(error.containerWaterfallInfo.name);
    _map["waterfall_latency"] = error.containerWaterfallInfo.latencyMillis;
}

// Creative and network keep their original case here, unlike in `ContainerAdAdditionalInfo`, so
// the same network may be spelled differently in the two records.
void EventAnalyticAdRevenue::BuildEvent(IContainerEventParams& event) const {
    event.SetEventId(EventId);
    event.SetParam(KeyAnalyticsAds::Currency, adInfo.currency);
    event.SetParam(KeyAnalyticsAds::AdFormat, adFormat);
    event.SetParam(KeyAnalyticsAds::Value, adInfo.revenue);
    event.SetParam(KeyAnalyticsAds::IdCreative, TextOrNull(adInfo.creativeIdentifier));
    event.SetParam(KeyAnalyticsAds::NetworkName, TextOrNull(adInfo.networkName));
}

// Describes the same paid impression as `EventAnalyticAdRevenue`, with the same value and
// currency. Adding up the values of both records would count the revenue twice.
void EventAnalyticAdImpression::BuildEvent(IContainerEventParams& event) const {
    event.SetEventId(EventId);
    const ContainerAdInfo& info = revenue.containerAdInfo;
    event.SetParam(KeyAnalyticsAds::AdPlatform, info.platform);
    event.SetParam(KeyAnalyticsAds::Currency, info.currency);
    event.SetParam(KeyAnalyticsAds::AdUnitName, info.adUnitIdentifier);
    event.SetParam(KeyAnalyticsAds::AdFormat, revenue.adFormat);
    event.SetParam(KeyAnalyticsAds::AdSource, TextOrNull(info.networkName));
    event.SetParam(KeyAnalyticsAds::Value, info.revenue);
}

void EventAnalyticAdFinished::BuildEvent(IContainerEventParams& event) const {
    event.SetParam(KeyAnalyticsAds::AdType, adFormat);
    event.SetParam(KeyAnalyticsAds::Revenue, adInfo.revenue);
    event.SetParam(KeyAnalyticsAds::AdditionalInfo, additionalInfo.GetDictionary());
    // For a banner the parameter is left out altogether, rather than sent empty.
    if (adFormat != KeyAdFormat::Banner) event.SetParam(KeyAnalyticsAds::Placement, adInfo.placement);
}

void EventAnalyticAdLoaded::BuildEvent(IContainerEventParams& event) const {
    event.SetParam(KeyAnalyticsAds::AdType, adType);
    event.SetParam(KeyAnalyticsAds::AdditionalInfo, additionalInfo.GetDictionary());
    event.SetParam(KeyAnalyticsAds::Status, status ? KeyAnalyticsAds::Success : KeyAnalyticsAds::Failure);
    // Without this check a failed load would look like a loaded ad worth 0.
    if (status) event.SetParam(KeyAnalyticsAds::Revenue, revenue);
}

// The key joins format and outcome: a format "abc" that failed gives "ad_waterfall_abc_failed",
// and "ad_waterfall_abc_complete" if it loaded.
EventAnalyticAdWaterfall::EventAnalyticAdWaterfall(std::string_view adFormat, bool success,
                                                   std::int64_t latency)
    : key(fmt::format("ad_waterfall_{}_{}", adFormat,
                      success ? KeyAnalyticsAds::AdWaterfallSuccess : KeyAnalyticsAds::AdWaterfallFailure)),
      latency(latency) {}

// The latency sits one level down, under the key: 350 ms for format "abc" is sent as
// {"ad_waterfall_abc_complete": {"latency": 350}}.
void EventAnalyticAdWaterfall::BuildEvent(IContainerEventParams& event) const {
    event.SetEventId(EventId);
    event.SetParam(key, ParamMap({{KeyAnalyticsAds::Latency, latency}}));
}

// The placement is read from the view model, while the click record reads it from the ad info.
// With no default given, a placement without a row reports a null place, and the key stays in the
// JSON.
EventAnalyticAdFullscreenShow::EventAnalyticAdFullscreenShow(const EventAdFullscreenFinished& event)
    : adFormat(event.adFormat), params(Json::Object()) {
    const auto place =
        HelperMapPlacementToPlace::FullScreenGetValueOrDefault(event.ViewModelAd.Placement, {});
    params[KeyAnalyticsAds::Place] = PlaceValue(place, event.ViewModelAd);
    params[KeyAnalyticsAds::IdCreative] = TextOrNull(event.containerAdInfo.creativeIdentifier);
    params[KeyAnalyticsAds::NetworkName] = TextOrNull(event.containerAdInfo.networkName);
}

void EventAnalyticAdFullscreenShow::BuildEvent(IContainerEventParams& event) const {
    event.SetEventId(EventId);
    event.SetParam(fmt::format("show_{}", adFormat), params);
}

// The default is an empty text, so an unknown placement reports "" here, where a show reports
// null. Creative and network are not included.
EventAnalyticAdFullscreenClick::EventAnalyticAdFullscreenClick(const EventAdFullscreenClicked& event)
    : adFormat(event.adFormat), params(Json::Object()) {
    const auto place = HelperMapPlacementToPlace::FullScreenGetValueOrDefault(event.containerAdInfo.placement,
                                                                              std::string());
    params[KeyAnalyticsAds::Place] = PlaceValue(place, event.ViewModelAd);
}

void EventAnalyticAdFullscreenClick::BuildEvent(IContainerEventParams& event) const {
    event.SetEventId(EventId);
    event.SetParam(fmt::format("click_{}", adFormat), params);
}

// A placement that is given but has no row still gets a place, the empty text; only a missing or
// empty placement leaves the key out. The type is set in either case.
EventAnalyticAdBannerClick::EventAnalyticAdBannerClick(const std::optional<std::string>& placement,
                                                       std::string_view bannerType)
    : key(fmt::format("click_{}", KeyAdFormat::Banner)), params(Json::Object()) {
    if (placement && !placement->empty())
        params[KeyAnalyticsAds::Place] =
            TextOrNull(HelperMapPlacementToPlace::BannerGetValueOrDefault(*placement, std::string()));
    params[KeyAnalyticsAds::Type] = std::string(bannerType);
}

void EventAnalyticAdBannerClick::BuildEvent(IContainerEventParams& event) const {
    event.SetEventId(EventId);
    event.SetParam(key, params);
}

}  // namespace jigsaw::inline features
