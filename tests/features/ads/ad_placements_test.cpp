/*
 * Checks the rules that decide whether an ad placement may be used now, and the service that puts
 * them together. A test steps the clock, changes settings or raises an ad start, and then asks
 * whether a placement is ready or worth waiting for. Requests carry two formats, the one to be
 * shown and the one asked for, and several rules judge by the second. The last tests run the
 * service's poll, which reports changes of readiness over the event bus.
 */
#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/time/provider_time.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/host/application_state.hpp"
#include "engine/task/time.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/placement_rules/handlers_ad_placement_available.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "services/device/installer_user_profile.hpp"
#include "services/device/service_app_launch.hpp"
#include "services/device/service_session.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The two interstitial cooldowns of the game, in the order of its rules, with lengths that a test may
/// change.
class Cooldowns : public RuntimeTest {
protected:
    Cooldowns() {
        afterRewardedRule.Initialize();
        afterInterstitialRule.Initialize();
    }

    void Started(std::string_view adFormat) {
        bus.Raise(EventAdFullscreenStarted{std::string(adFormat), "unit", "somewhere"});
    }

    // The format shown is always interstitial; `logical` is the one asked for. With rewarded
    // there, this is a rewarded request served by an interstitial.
    bool Ready(std::string_view logical) const {
        return placements.IsPlacementReady(KeyAdFormat::Interstitial, "somewhere", logical).Status;
    }
    bool WorthWaiting() const {
        return placements.ShouldWaitPlacementToBeReady(KeyAdFormat::Interstitial, "somewhere",
                                                       KeyAdFormat::Interstitial);
    }

    // Members are built from top to bottom, and the order here follows use: the cooldowns take the
    // lengths, bus and time, the rules take the cooldowns, and the service takes the rules. Moving
    // one above what it takes would hand it an object not yet built.
    EventBus bus;
    ProviderTimeNative time;
    int afterRewardedSec = 30;
    int afterInterstitialSec = 60;
    // Read through a function, so a test can change the seconds after the cooldowns are built.
    ProviderValueExpr<TimeSpan> afterRewarded{[this] { return TimeSpan::FromSeconds(afterRewardedSec); }};
    ProviderValueExpr<TimeSpan> afterInterstitial{
        [this] { return TimeSpan::FromSeconds(afterInterstitialSec); }};
    // The pair names the format held back, then the format whose start begins the cooldown.
    ContainerAdCooldownFromAdFormat fromRewarded{
        afterRewarded, bus, time, {KeyAdFormat::Interstitial, KeyAdFormat::Rewarded}};
    ContainerAdCooldownFromAdFormat fromInterstitial{
        afterInterstitial, bus, time, {KeyAdFormat::Interstitial, KeyAdFormat::Interstitial}};
    HandlerAdPlacementAvailableFromCooldown afterRewardedRule{fromRewarded};
    HandlerAdPlacementAvailableFromCooldown afterInterstitialRule{fromInterstitial};
    ServiceAdPlacements placements{
        {&afterRewardedRule, &afterInterstitialRule}, bus, std::make_shared<ContainerConfigAdAvailability>()};
};

TEST_F(Cooldowns, EachRunsFromTheStartOfItsOwnFormatAndIsAlwaysWorthWaitingFor) {
    EXPECT_TRUE(Ready(KeyAdFormat::Interstitial)) << "nothing has started in this run";

    Started(KeyAdFormat::Rewarded);
    Seconds(10);
    EXPECT_FALSE(fromRewarded.IsCooldownReady());
    EXPECT_TRUE(fromInterstitial.IsCooldownReady()) << "a rewarded start leaves the other cooldown alone";
    // One rule that refuses is enough: the interstitial cooldown is ready, yet the placement is
    // not.
    EXPECT_FALSE(Ready(KeyAdFormat::Interstitial));
    EXPECT_TRUE(WorthWaiting()) << "a cooldown runs out by itself";
    EXPECT_TRUE(Ready(KeyAdFormat::Rewarded)) << "rewarded requests, and their stand-ins, have no cooldown";

    Started(KeyAdFormat::Interstitial);
    // Now it is 35 s since the rewarded start, past its 30, but 25 s since the interstitial start,
    // short of its 60.
    Seconds(25);
    EXPECT_TRUE(fromRewarded.IsCooldownReady());
    EXPECT_FALSE(Ready(KeyAdFormat::Interstitial));
    EXPECT_TRUE(WorthWaiting());

    // The length is read at each check, so a new remote value applies at once.
    afterInterstitialSec = 20;
    // No time has passed since the last check: the same 25 s now exceed the new length of 20.
    EXPECT_TRUE(Ready(KeyAdFormat::Interstitial));
}

/// First launched when the test begins.
struct LaunchedNow final : IServiceAppLaunch {
    bool IsCurrentLaunchFirst() const override { return true; }
    DateTime GetDateFirstLaunch() const override { return first; }
    DateTime GetDateLastLaunchLocal() const override { return first; }
    DateTime GetDatePreviousLaunchLocal() const override { return {}; }
    void UpdateLastLaunches() override {}

    // Fixed when the object is made, so each later step of the clock counts as time since install.
    DateTime first = DateTime::Now();
};

using PlacementRules = RuntimeTest;

TEST_F(PlacementRules, EachFormatAskedForWaitsOutItsOwnDelaysAndASwitchedOffPlacementBarsEveryFormat) {
    const auto settings = std::make_shared<ConfigAppAds>();
    // The install delay and the session delay are set on different formats, so each check of a
    // delay below depends on one of them.
    settings->Interstitial.delayAfterInstallSec = 10;
    settings->Rewarded.delayAfterStartSessionSec = 5;
    settings->mapPlacementsActive.insert_or_assign("switched_off", false);
    ProviderValueExpr<std::shared_ptr<IConfigAdsCore>> config{[&] { return settings; }};
    ProviderTimeNative time;
    LaunchedNow launch;
    HandlerAdPlacementAvailableWithInstallDelay install(config, time, launch);
    HandlerAdPlacementAvailableWithSessionDelay session(config, time);
    HandlerAdPlacementAvailableFromConfig placementSwitch(config);
    EventBus bus;
    ServiceAdPlacements placements{
        {&install, &session, &placementSwitch}, bus, std::make_shared<ContainerConfigAdAvailability>()};
    // This second keeps the two starting points apart: install at 0 s, session at 1 s.
    clock.Advance(1);
    session.Initialize();  // The game starts a second after its first launch.
    const auto ready = [&](std::string_view placement, std::string_view logical) {
        return placements.IsPlacementReady(KeyAdFormat::Interstitial, placement, logical).Status;
    };

    // Now 6 s since install and 5 s since the session start. A delay of 5 is not over at exactly
    // 5, only beyond it, so one more second makes rewarded ready.
    clock.Advance(5);
    EXPECT_FALSE(ready("somewhere", KeyAdFormat::Rewarded)) << "at the very end of the delay from the start";
    EXPECT_TRUE(ready("somewhere", KeyAdFormat::Banner)) << "a format without delays";
    clock.Advance(1);
    EXPECT_TRUE(ready("somewhere", KeyAdFormat::Rewarded));
    EXPECT_FALSE(ready("somewhere", KeyAdFormat::Interstitial))
        << "the delays are those of the format asked for";
    clock.Advance(3);
    EXPECT_FALSE(ready("somewhere", KeyAdFormat::Interstitial))
        << "at the very end of the delay from install";
    EXPECT_TRUE(placements.ShouldWaitPlacementToBeReady(KeyAdFormat::Interstitial, "somewhere",
                                                        KeyAdFormat::Interstitial))
        << "a delay runs out";
    clock.Advance(1);
    EXPECT_TRUE(ready("somewhere", KeyAdFormat::Interstitial));

    // The delays have run out for all three formats by now, so the refusal comes from the switch.
    // Waiting is pointless because a switch does not run out with time.
    for (std::string_view format : {KeyAdFormat::Interstitial, KeyAdFormat::Rewarded, KeyAdFormat::Banner}) {
        EXPECT_FALSE(ready("switched_off", format)) << format;
        EXPECT_FALSE(placements.ShouldWaitPlacementToBeReady(format, "switched_off", format)) << format;
    }
}

/// The player has bought the removal of ads.
struct AdsRemoved final : IServiceAds {
    Task<> Initialize() override { return {}; }
    bool AdsActive() const override { return false; }
    void SetAdsActive(bool) override {}
    bool AdsActiveForce() const override { return false; }
    void SetAdsActiveForce(bool) override {}
    bool AdsImmediate() const override { return false; }
    void SetAdsImmediate(bool) override {}
};

TEST(AdsSwitchRule, HoldsBackInterstitialsAndBannersAndNoOtherFormatAskedFor) {
    AdsRemoved removed;
    const HandlerAdPlacementAvailableFromServiceAds rule(removed);
    const struct {
        std::string_view logical;
        bool held;
    } cases[] = {{KeyAdFormat::Interstitial, true},
                 {KeyAdFormat::Banner, true},
                 {KeyAdFormat::Rewarded, false},
                 {"", false},
                 {"video", false}};
    for (const auto& [logical, held] : cases) {
        // CanHandleAdFormat alone tells the rows apart. The two checks below refuse in each row,
        // also for formats the rule does not handle, so their answers mean something only where
        // CanHandleAdFormat is true.
        EXPECT_EQ(rule.CanHandleAdFormat(KeyAdFormat::Interstitial, logical), held)
            << "asked for " << logical;
        EXPECT_FALSE(rule.IsPlacementReady(KeyAdFormat::Interstitial, "somewhere", logical));
        EXPECT_FALSE(rule.ShouldWaitPlacementToBeReady(KeyAdFormat::Interstitial, "somewhere", logical));
    }
}

/// The session service of the game, which keeps the moment of the last pause.
class PauseRule : public StorageTest {
protected:
    PauseRule() {
        Start([](Container& container) {
            container.Bind<ProviderTimeNative>().As<IProviderTime>();
            InstallerUserProfile::Install(container);
        });
        settings->Interstitial.delayAfterExpandGameSec = 120;
        // The service is resolved from the container that Start has set up, so this has to come
        // after it.
        Resolve<IServiceSession>().Initialize();
    }

    void SetPaused(bool paused) {
        // OnAppPause is called on the concrete class; the reference cast throws std::bad_cast if
        // another class is bound.
        dynamic_cast<ServiceSession&>(Resolve<IServiceSession>()).OnAppPause(paused);
    }

    bool Ready(std::string_view placement) {
        // Built anew for each question, so after a restart it takes the storage resolved then.
        const HandlerAdPlacementAvailableByPauseTime rule(config, Resolve<IStorage<StateSession>>());
        return rule.IsPlacementReady(KeyAdFormat::Interstitial, placement, KeyAdFormat::Interstitial);
    }

    std::shared_ptr<ConfigAppAds> settings = std::make_shared<ConfigAppAds>();
    ProviderValueExpr<std::shared_ptr<ConfigAppAds>> config{[this] { return settings; }};
};

TEST_F(PauseRule, TheInterstitialOnComingBackWaitsItsDelayFromTheLastPauseAlsoAfterARestart) {
    EXPECT_TRUE(Ready(KeyAdPlacement::InterExpandGame)) << "never paused";
    clock.Advance(600);
    SetPaused(true);
    // The delay runs from the pause and not from the return, so these 90 s in the background count
    // towards the 120.
    clock.Advance(90);
    SetPaused(false);
    EXPECT_FALSE(Ready(KeyAdPlacement::InterExpandGame)) << "90 s after the pause";
    EXPECT_TRUE(Ready(KeyAdPlacement::InterScreenFinalAtOnce)) << "another placement";

    // The clock is not advanced across the restart. A lost pause time would count as never paused
    // and give ready, so the refusal shows that it was read back.
    Quit();
    Start();
    EXPECT_FALSE(Ready(KeyAdPlacement::InterExpandGame)) << "the pause is saved";
    // 90 + 30 = 120: this delay is over at exactly its length, unlike the install and session
    // delays, which have to be exceeded.
    clock.Advance(30);
    EXPECT_TRUE(Ready(KeyAdPlacement::InterExpandGame)) << "120 s after the pause";
}

TEST_F(PauseRule, OnlyAnInterstitialAskedForIsHeldAndADamagedPauseTimeDoesNotThrow) {
    clock.Advance(600);
    SetPaused(true);
    clock.Advance(90);
    SetPaused(false);
    const HandlerAdPlacementAvailableByPauseTime rule(config, Resolve<IStorage<StateSession>>());
    EXPECT_TRUE(rule.IsPlacementReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterExpandGame,
                                      KeyAdFormat::Rewarded))
        << "a rewarded request served by an interstitial is not held back by the pause";
    EXPECT_TRUE(rule.ShouldWaitPlacementToBeReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterExpandGame,
                                                  KeyAdFormat::Interstitial));

    EXPECT_FALSE(Ready(KeyAdPlacement::InterExpandGame)) << "90 s after the pause";

    // A damaged record whose pause time is no date counts as never paused, and the check does not throw.
    for (const std::int64_t pauseTime : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::int64_t>::max()}) {
        // Works on a copy of the state and sets it back, so only the pause time changes.
        StateSession damaged = Resolve<IStorage<StateSession>>().SmartState().Get();
        damaged.pauseTime = pauseTime;
        Resolve<IStorage<StateSession>>().SmartState().Set(damaged);
        // Starts as false, so the true expected below can only come from a check that ran to its
        // end.
        bool ready = false;
        EXPECT_NO_THROW(ready = Ready(KeyAdPlacement::InterExpandGame)) << pauseTime;
        EXPECT_TRUE(ready) << pauseTime;
    }
}

/// Answers ready for the placements it is told of, by placement and format.
class RuleOfTheTest final : public IHandlerAdPlacementAvailable {
public:
    // Looks up the placement, the format shown and the format asked for, joined by spaces in that
    // order, which differs from the order of the parameters. An entry such as
    // "rewarded_dialog_final_reward interstitial rewarded" has to match letter for letter.
    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override {
        return ready.contains(std::string(placement) + " " + std::string(adFormat) + " " +
                              std::string(adFormatLogical));
    }

    std::set<std::string> ready;
};

class AvailabilityPoll : public RuntimeTest {
protected:
    AvailabilityPoll() {
        Poll({{"inter_screen_final_at_once", KeyAdFormat::Interstitial, KeyAdFormat::Interstitial},
              {"rewarded_dialog_final_reward", KeyAdFormat::Rewarded, KeyAdFormat::Rewarded}});
        bus.Register<EventAdAvailabilityChanged>(
            {&listener, [this](const EventAdAvailabilityChanged& event) {
                 changes.push_back(event.Placement + (event.Result.Status ? " on" : " off"));
             }});
    }

    // The time scale is shared state; a test that ended with 0 would leave game time stopped for
    // the next one.
    ~AvailabilityPoll() override { Time::SetScale(1); }

    // Hands over the changes and empties the list, so each check sees only what came since the one
    // before.
    std::vector<std::string> Changes() { return std::exchange(changes, {}); }

    /// Each entry is its placement, the format shown and the format asked for.
    void Poll(const std::vector<std::array<std::string, 3>>& entries) {
        // Refills the list the service was given. Putting a new container in `polled` would leave
        // the service with the old one.
        polled->placementsCheckAvailability.clear();
        for (const auto& [placement, adFormat, adFormatLogical] : entries) {
            polled->placementsCheckAvailability.push_back({ValueTextDropdown(placement),
                                                           ValueTextDropdown(adFormat),
                                                           ValueTextDropdown(adFormatLogical)});
        }
    }

    EventBus bus;
    RuleOfTheTest rule;
    std::shared_ptr<ContainerConfigAdAvailability> polled = std::make_shared<ContainerConfigAdAvailability>();
    ServiceAdPlacements placements{{&rule}, bus, polled};
    Owner listener;
    std::vector<std::string> changes;
};

TEST_F(AvailabilityPoll, TellsOfEachFlipOnceASecondOfGameTimeAndOfNothingElse) {
    rule.ready = {"inter_screen_final_at_once interstitial interstitial"};
    const Task<> poll = placements.BeginCheckAvailability();
    Seconds(0.9);
    EXPECT_THAT(Changes(), IsEmpty()) << "the first poll comes a second after the start";
    Seconds(0.2);
    EXPECT_THAT(Changes(), ElementsAre("inter_screen_final_at_once on"))
        << "a placement that is not ready yet is nothing new";

    rule.ready = {"rewarded_dialog_final_reward rewarded rewarded"};
    Seconds(1);
    // One poll, two flips, reported in the order of the entries.
    EXPECT_THAT(Changes(), ElementsAre("inter_screen_final_at_once off", "rewarded_dialog_final_reward on"));
    Seconds(3);
    EXPECT_THAT(Changes(), IsEmpty());

    // Stopped game time stops the poll.
    Time::SetScale(0);
    rule.ready.clear();
    // Game time stands still during these seconds, so the cleared rule goes unnoticed until the
    // scale is back at 1.
    Seconds(3);
    EXPECT_THAT(Changes(), IsEmpty());
    Time::SetScale(1);
    Seconds(1.1);
    EXPECT_THAT(Changes(), ElementsAre("rewarded_dialog_final_reward off"));
    EXPECT_TRUE(poll.IsPending());

    // The poll ends with the game.
    EngineLocal<ApplicationState>().playing = false;
    rule.ready = {"inter_screen_final_at_once interstitial interstitial"};
    // The wait already begun ends in one more poll; only then does the end of play take effect and
    // the task complete.
    Seconds(1.1);
    EXPECT_THAT(Changes(), ElementsAre("inter_screen_final_at_once on")) << "the wait begun still polls";
    EXPECT_TRUE(poll.IsCompleted());
    EngineLocal<ApplicationState>().playing = true;
}

// The fallback interstitial of a rewarded placement is polled with the logical format of its entry, and its
// result is compared with that of the rewarded ad before it, since both are kept under the one placement.
TEST_F(AvailabilityPoll, EntriesOfOnePlacementShareItsStateAndEachAsksForItsOwnFormats) {
    Poll({{"rewarded_dialog_final_reward", KeyAdFormat::Rewarded, KeyAdFormat::Rewarded},
          {"rewarded_dialog_final_reward", KeyAdFormat::Interstitial, KeyAdFormat::Rewarded}});
    rule.ready = {"rewarded_dialog_final_reward rewarded rewarded"};
    const Task<> poll = placements.BeginCheckAvailability();
    // A poll reaches the rewarded entry first, which is ready, and then the interstitial one,
    // which is not. The shared state is left off at the end, so the next poll reports the same
    // pair again.
    Seconds(1.1);
    EXPECT_THAT(Changes(),
                ElementsAre("rewarded_dialog_final_reward on", "rewarded_dialog_final_reward off"));
    Seconds(1);
    EXPECT_THAT(Changes(),
                ElementsAre("rewarded_dialog_final_reward on", "rewarded_dialog_final_reward off"));

    rule.ready.insert("rewarded_dialog_final_reward interstitial rewarded");
    // The state was left off, so the first entry turns it on; the second finds it on already and
    // reports nothing.
    Seconds(1);
    EXPECT_THAT(Changes(), ElementsAre("rewarded_dialog_final_reward on"));
    Seconds(1);
    EXPECT_THAT(Changes(), IsEmpty());
    EXPECT_TRUE(poll.IsPending());
}

}  // namespace
}  // namespace jigsaw
