/*
 * Checks how the ad settings are read from JSON and how a cooldown counts from the start of a
 * full-screen ad. The settings tests turn one shared document into ConfigAppAds, then ask it for
 * its typed blocks and for the rules it looks up by ad format. The cooldown test raises start
 * events on a bus and moves the clock on by hand, after the fixture has initialised the cooldown.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/reflect/serialize.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/placement_rules/handlers_ad_placement_available.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

constexpr auto WholeSettings = R"({
    "user_segment": "whales",
    "extra_params": {"a": "1"},
    "map_placements_active": {"inter_expand_game": false},
    "interstitial_settings": {"need_puzzles_complete": 3, "cooldown_sec": 60,
                              "duration_wait_before_screen_load_sec": 2.5},
    "banner_settings": {"need_puzzles_complete": 5, "adaptive": true, "placeholder_active": true},
    "rewarded_settings": {"success_after_sec": 20, "screen_shop": {"daily_show_limit": 4}}
})";

TEST(AdSettingsDocument, AWholeDocumentReadsEveryKeyAndOnlyMappedPlacementsAreSwitchedOff) {
    const auto ads = FromJson<ConfigAppAds>(WholeSettings);
    EXPECT_EQ(ads.UserSegment(), "whales");
    EXPECT_EQ(ads.ExtraParams().at("a"), "1");
    EXPECT_FALSE(ads.GetPlacementActiveOrDefault(KeyAdPlacement::InterExpandGame, true));
    // inter_expand_game is mapped to false and stays off although true is passed as the default.
    // This placement has no entry in the map, so the passed default comes back.
    EXPECT_TRUE(ads.GetPlacementActiveOrDefault(KeyAdPlacement::InterDialogBeforeAds, true));
    EXPECT_EQ(ads.Interstitial.minLevelsCompleted, 3);
    EXPECT_EQ(ads.Interstitial.cooldownSec, 60);
    EXPECT_EQ(ads.Interstitial.delayAfterExpandGameSec, 0) << "a missing number reads as 0";
    EXPECT_FLOAT_EQ(ads.Interstitial.durationWaitBeforeScreenLoadSec, 2.5f);
    EXPECT_TRUE(ads.Banner.adaptive);
    EXPECT_TRUE(ads.Banner.placeholderActive);
    EXPECT_EQ(ads.Rewarded.screenShop.dailyShowLimit, 4);

    ASSERT_NE(ads.GetConfigAdAvailableByLevels(KeyAdFormat::Interstitial), nullptr);
    EXPECT_EQ(ads.GetConfigAdAvailableByLevels(KeyAdFormat::Banner)->MinLevelsCompleted(), 5);
    EXPECT_EQ(ads.GetConfigAdAvailableByLevels(KeyAdFormat::Rewarded), nullptr)
        << "rewarded has no level rule";
    EXPECT_EQ(ads.GetConfigAdAvailableByLevels("video"), nullptr);
    // The addresses are compared, so the lookup hands out the config's own block and not a copy.
    // The pointer is good for as long as the config lives.
    EXPECT_EQ(ads.GetConfigAdAvailableDelay(KeyAdFormat::Rewarded), &ads.Rewarded);
    EXPECT_EQ(ads.GetConfigAdAvailableDelay("video"), nullptr);
}

// The settings read every int32 as sent; the rules themselves decide what a value means.
TEST(AdSettingsDocument, NumbersAreReadAsSentWhateverTheirSize) {
    // The two numbers are changed in the parsed tree, and neither -1 nor 7200 is clamped on the
    // way in.
    Json settings = Json::Parse(WholeSettings);
    settings["interstitial_settings"]["cooldown_sec"] = -1;
    settings["rewarded_settings"]["success_after_sec"] = 7200;
    const auto ads = FromJsonValue<ConfigAppAds>(settings);
    EXPECT_EQ(ads.Interstitial.cooldownSec, -1);
    EXPECT_EQ(ads.Rewarded.successAfterSec, 7200);
}

/// A cooldown of 60 s from the start of an interstitial.
class CooldownEdge : public RuntimeTest {
protected:
    // The body runs after the members below are built. They are built in the order of their
    // declaration, so the cooldown comes after the length, bus and clock it is given.
    CooldownEdge() { cooldown.Initialize(); }

    EventBus bus;
    ProviderTimeNative time;
    ProviderValueExpr<TimeSpan> length{[] { return TimeSpan::FromSeconds(60); }};
    ContainerAdCooldownFromAdFormat cooldown{
        length, bus, time, {KeyAdFormat::Interstitial, KeyAdFormat::Interstitial}};
};

TEST_F(CooldownEdge, HoldsUntilTheWholeLengthHasPassedAndIgnoresOtherFormats) {
    // No interstitial has started yet, so there is nothing to wait for.
    EXPECT_TRUE(cooldown.IsCooldownReady());
    EXPECT_EQ(cooldown.AdFormat(), KeyAdFormat::Interstitial);
    bus.Raise(EventAdFullscreenStarted{KeyAdFormat::Banner, "unit", "p"});
    bus.Raise(EventAdFullscreenStarted{"Interstitial", "unit", "p"});
    EXPECT_TRUE(cooldown.IsCooldownReady()) << "formats compare exactly";
    bus.Raise(EventAdFullscreenStarted{KeyAdFormat::Interstitial, "unit", "p"});
    // The two steps lie around the limit: still held at 59.9 s, ready once another 0.1 s makes 60.
    Seconds(59.9);
    EXPECT_FALSE(cooldown.IsCooldownReady());
    Seconds(0.1);
    EXPECT_TRUE(cooldown.IsCooldownReady());
}

}  // namespace
}  // namespace jigsaw
