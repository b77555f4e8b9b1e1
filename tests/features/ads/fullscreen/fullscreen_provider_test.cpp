/*
 * Checks how a fullscreen ad is shown, loaded and reported, with hand-written doubles standing
 * where the SDK would be. In the first fixture the provider sits on a real bus with silent
 * handlers, so a test ends a show by raising the bus events itself. The second fixture leaves the
 * provider out and follows loads and reports between the mediation, the adapters, the handlers and
 * the bus. Polls and deferred reports move only when a test lets frames or seconds pass. The
 * closing test needs no fixture and reads the ad records, from C++ and from Lua.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "app/lua/executor_script_lua.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/host/application_state.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/task/time.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/fullscreen/adapters_ad_fullscreen.hpp"
#include "features/ads/fullscreen/provider_ad_fullscreen.hpp"
#include "features/ads/fullscreen/provider_ad_fullscreen_mock.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/ads/units/provider_ad_unit.hpp"
#include "game/lua_types.hpp"
#include "platform/ad_mediation.hpp"
#include "platform/stand_in_texts.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

/// An SDK that holds a loaded ad until told otherwise and shows whatever it is asked to.
class AlwaysReady final : public IProviderAdFullscreenInternal {
public:
    std::string_view GetSuccessResponse() const override { return KeyAdResult::AdReward; }
    // Counts the questions, so that a test can tell a new question to the SDK from an answer that
    // the provider has kept.
    bool IsAdReady(std::string_view) const override {
        ++asked;
        return loaded;
    }
    void ShowAd(std::string, std::string placement) override { shown.push_back(std::move(placement)); }
    void LoadAd(std::string) override {}
    void Initialize() override {}

    std::vector<std::string> shown;
    bool loaded = true;
    // Mutable because the const query above has to count.
    mutable int asked = 0;
};

// The interface hands out a reference, so the unit has to live in a member and not in the call.
struct FixedUnit final : IProviderAdUnit {
    const std::optional<std::string>& GetAdUnit() override { return unit; }

    std::optional<std::string> unit = "unit";
};

// Takes the place of both handlers at once, its one Initialize serving either interface. With it
// no load is requested and no SDK callback reaches the bus, so the reports in these tests are the
// ones that the test raises.
struct Quiet final : IHandlerAdFullscreenCallbacks, IHandlerAdFullscreenLoad {
    void Initialize() override {}
};

class FullscreenProvider : public RuntimeTest {
protected:
    // Initialize comes before the announcement so that the provider can already be listening for
    // it. The frames after it let the first readiness question through, which is why the counter
    // stands at 1 when a test body begins.
    FullscreenProvider() {
        provider.Initialize();
        bus.Raise(EventAdsInitialized{});
        Frames();
    }

    // Turns a short word into the bus event that a handler would raise. "other" is the closing of
    // an interstitial, which this rewarded provider has to ignore; an unknown word raises nothing.
    void Report(std::string_view key) {
        if (key == "reward") bus.Raise(EventAdFullscreenReward{KeyAdFormat::Rewarded, {}});
        if (key == "hidden") bus.Raise(EventAdFullscreenHidden{KeyAdFormat::Rewarded, {}});
        if (key == "failed")
            bus.Raise(EventAdFailedToDisplay{KeyAdFormat::Rewarded, {}, {.mediationCode = 5}});
        if (key == "other") bus.Raise(EventAdFullscreenHidden{KeyAdFormat::Interstitial, {}});
    }

    EventBus bus;
    AlwaysReady internal;
    FixedUnit unit;
    Quiet quiet;
    // Declared last because it is built from the members above; it is also destroyed before them.
    ProviderAdFullscreen provider{unit, internal, bus, quiet, quiet, ConfigAdFormat{KeyAdFormat::Rewarded}};
};

// No frame passes between a report and the checks, so the show has to end within the raising of
// its event.
TEST_F(FullscreenProvider, TheFirstReportEndsAShowAndItsFinishComesOnceAfterTheCaller) {
    struct Case {
        std::vector<std::string_view> reports;
        std::optional<std::string> result;
    };
    // In the second case the closing ends the show as AdHidden, and the reward that follows finds
    // no show to change. In the third the interstitial's event passes by and the failure gives the
    // result.
    const Case cases[] = {
        {{"reward", "hidden"}, KeyAdResult::AdReward},
        {{"hidden", "reward"}, KeyAdResult::AdHidden},
        {{"other", "failed"}, KeyAdResult::AdFailedToStart},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        // Made anew in each round and declared after the list, so it is gone before the list that
        // its callbacks write to.
        Owner listener;
        bus.Register<EventAdFullscreenFinished>({&listener, [&](const EventAdFullscreenFinished& event) {
                                                     seen.push_back("finished " +
                                                                    event.ViewModelAd.Placement);
                                                 }});
        Task<std::optional<std::string>> show = provider.ShowAd(ViewModelAd("there"));
        // Marks the moment when whoever awaits the show is resumed. That has to come before the
        // finish event on the bus, as the order checked below demands.
        show.OnFinished({&listener, [&] { seen.push_back("caller"); }});
        // While the first show is pending, a second request completes at once without a result and
        // leaves the first one untouched.
        EXPECT_EQ(provider.ShowAd(ViewModelAd("again")).Result(), std::nullopt) << "a second request";
        for (std::string_view report : c.reports) Report(report);
        EXPECT_EQ(show.Result(), c.result);
        EXPECT_THAT(seen, ElementsAre("caller", "finished there"));
    }
    // One entry for each round: the refused "again" requests never got as far as the SDK.
    EXPECT_THAT(internal.shown, ElementsAre("there", "there", "there"));
}

TEST_F(FullscreenProvider, ReadinessIsTheSdksLastAnswerAskedEverySecondOfGameTimeWhileTheGameRuns) {
    EXPECT_EQ(internal.asked, 1) << "asked as soon as the SDK has started";
    internal.loaded = false;
    Seconds(0.5);
    EXPECT_TRUE(provider.IsAdReady("there")) << "the last answer stands until the next poll";
    // Makes 1.1 seconds since the first question, which passes the one-second mark once and not
    // twice, hence a count of 2.
    Seconds(0.6);
    EXPECT_FALSE(provider.IsAdReady("there"));
    EXPECT_EQ(internal.asked, 2);

    // The frames still run during these three seconds, but no game time passes in them. The scale
    // goes back to 1 afterwards, or the next step would prove nothing about the end of the game.
    Time::SetScale(0);
    Seconds(3);
    EXPECT_EQ(internal.asked, 2) << "stopped game time stops the poll";
    Time::SetScale(1);

    EngineLocal<ApplicationState>().playing = false;
    // The SDK's answer changes while nobody should be asking, so a poll that still ran would show
    // in the counter and in the readiness alike.
    internal.loaded = true;
    Seconds(3);
    EXPECT_EQ(internal.asked, 2) << "the poll ends with the game";
    EXPECT_FALSE(provider.IsAdReady("there"));
    // Put back because the flag belongs to the engine's state and not to this fixture.
    EngineLocal<ApplicationState>().playing = true;
}

// Starts its second show from the continuation of the first, at a moment when the provider may
// still be busy ending the first.
class ChainedShows final : public Owner {
public:
    explicit ChainedShows(IProviderAdFullscreen& provider) : _provider(provider) {}

    // The first result is dropped and the second one becomes the result of the whole run.
    Task<std::optional<std::string>> Run() {
        co_await _provider.ShowAd(ViewModelAd("first"));
        co_return co_await _provider.ShowAd(ViewModelAd("second"));
    }

private:
    IProviderAdFullscreen& _provider;
};

// The "hidden" report ends the first show and, within the same call, resumes the coroutine, which
// starts the second. A provider that cleared its current show after resuming the caller would wipe
// out the second one; the "reward" would then find nothing to end and the chain would stay
// pending.
TEST_F(FullscreenProvider, AShowStartedWhereThePreviousOneEndedEndsToo) {
    ChainedShows chain(provider);
    const Task<std::optional<std::string>> shows = chain.Run();
    Report("hidden");
    ASSERT_THAT(internal.shown, ElementsAre("first", "second"));
    Report("reward");
    ASSERT_TRUE(shows.IsCompleted());
    EXPECT_EQ(shows.Result(), KeyAdResult::AdReward);
}

/// Writes down each load that it is asked for.
class Loads final : public IProviderAdFullscreenInternal {
public:
    std::string_view GetSuccessResponse() const override { return KeyAdResult::AdReward; }
    bool IsAdReady(std::string_view) const override { return false; }
    void ShowAd(std::string, std::string) override {}
    void LoadAd(std::string adUnit) override { loads.push_back(std::move(adUnit)); }
    void Initialize() override {}

    std::vector<std::string> loads;
};

/// Gives a new id each time it is asked.
struct NewUnitEachTime final : IProviderAdUnit {
    // Stores the new id before returning a reference to it. As the ids run unit1, unit2 and so on,
    // the list of loads also shows that no earlier id was used again.
    const std::optional<std::string>& GetAdUnit() override { return unit = fmt::format("unit{}", ++asked); }

    std::optional<std::string> unit;
    int asked = 0;
};

// Holds no handler or adapter: the tests build their own, because it matters whether the SDK has
// started by the time one is initialized.
class FullscreenLoad : public RuntimeTest {
protected:
    EventBus bus;
    StandInTextsOfTemplates texts;
    AdMediationStandIn mediation{texts};
    Loads internal;
    NewUnitEachTime unit;
};

// Seven events after the start give three more loads: the failed load asks for unit2, the closing
// for unit3 and the failed display for unit4. The banner's and interstitial's events belong to
// other formats, and the reward is passed over because the closing brings the load.
TEST_F(FullscreenLoad, EachFailureAndClosingOfItsOwnFormatAsksForOneMoreLoadAndARewardForNone) {
    HandlerAdFullscreenLoad load(unit, internal, bus, mediation, ConfigAdFormat{KeyAdFormat::Rewarded});
    load.Initialize();
    EXPECT_THAT(internal.loads, testing::IsEmpty()) << "the SDK has not started";
    bus.Raise(EventAdsInitialized{});
    EXPECT_THAT(internal.loads, ElementsAre("unit1"));

    bus.Raise(EventAdFailedToLoad{KeyAdFormat::Rewarded, {}});
    bus.Raise(EventAdFailedToLoad{KeyAdFormat::Banner, {}});
    bus.Raise(EventAdFailedToLoad{KeyAdFormat::Interstitial, {}});
    bus.Raise(EventAdFullscreenReward{KeyAdFormat::Rewarded, {}});
    bus.Raise(EventAdFullscreenHidden{KeyAdFormat::Rewarded, {}});
    bus.Raise(EventAdFullscreenHidden{KeyAdFormat::Interstitial, {}});
    bus.Raise(EventAdFailedToDisplay{KeyAdFormat::Rewarded, {}, {}});
    EXPECT_THAT(internal.loads, ElementsAre("unit1", "unit2", "unit3", "unit4"))
        << "the ad unit is asked for again at each load";
}

TEST_F(FullscreenLoad, OneMadeAfterTheSdkStartedLoadsAtOnceAndAgainWhenTheStartIsAnnounced) {
    mediation.InitializeSdk();
    // Lets the start run through; the assertion after it makes sure that the handler really meets
    // a started SDK.
    Frames();
    ASSERT_TRUE(mediation.IsInitialized());
    HandlerAdFullscreenLoad load(unit, internal, bus, mediation, ConfigAdFormat{KeyAdFormat::Rewarded});
    load.Initialize();
    EXPECT_THAT(internal.loads, ElementsAre("unit1"));
    // The handler does not remember that it has already loaded, so the announcement brings a
    // second load with a newly asked unit.
    bus.Raise(EventAdsInitialized{});
    EXPECT_THAT(internal.loads, ElementsAre("unit1", "unit2"));
}

TEST_F(FullscreenLoad, AnAdapterTellsOfItsOwnFormatsReportsOnALaterFrameAndAnInterstitialOfNoReward) {
    ProviderAdFullscreenInternalInterstitial interstitial(mediation);
    ProviderAdFullscreenInternalRewarded rewarded(mediation);
    interstitial.Initialize();
    rewarded.Initialize();
    std::vector<std::string> told;
    Owner listener;
    for (auto* adapter : std::initializer_list<IProviderAdFullscreenInternal*>{&interstitial, &rewarded}) {
        // The success response doubles as a label: "AdHidden" marks lines from the interstitial
        // adapter and "AdReward" those from the rewarded one.
        const std::string name(adapter->GetSuccessResponse());
        // The label is captured by value because it ends with its pass of the loop, long before
        // the report arrives; the list outlives both passes and is taken by reference.
        adapter->OnAdHiddenEvent += {&listener, [&, name](std::string unit, MediationAdInfo) {
                                         told.push_back(name + " hidden " + unit);
                                     }};
        adapter->OnAdReceivedRewardEvent +=
            {&listener, [&, name](std::string unit, MediationReward, MediationAdInfo) {
                 told.push_back(name + " reward " + unit);
             }};
    }
    EXPECT_FALSE(rewarded.IsAdReady("unit")) << "the SDK has not started";

    // Both formats get a reward and then a closing. Those four calls should yield three reports,
    // as the interstitial adapter drops its reward.
    for (MediationFormat format : {MediationFormat::Interstitial, MediationFormat::Rewarded}) {
        MediationFullscreenCallbacks& sdk = mediation.Callbacks(format);
        sdk.OnAdReceivedReward("u", {}, {});
        sdk.OnAdHidden("u", {});
    }
    EXPECT_THAT(told, testing::IsEmpty()) << "not within the SDK's call";
    Frames();
    // The delay keeps the order of the SDK's calls, so the reward still comes ahead of the closing
    // of the same ad.
    EXPECT_THAT(told, ElementsAre("AdHidden hidden u", "AdReward reward u", "AdReward hidden u"));
}

// The adapter's reports reach the bus one frame later under the handler's own format, whatever the SDK
// called them; a paid impression goes to the revenue instead.
TEST_F(FullscreenLoad, TheCallbacksRaiseTheAdaptersReportsOnALaterFrameUnderTheirOwnFormat) {
    // Keeps just the formats, which is enough to see that a payment came here and under which
    // name.
    struct Revenue final : IServiceAdRevenue {
        void RaiseAdRevenue(std::string_view adFormat, const ContainerAdInfo&) override {
            paid.emplace_back(adFormat);
        }
        StateAdsRevenue GetStateAdRevenue(std::string_view) const override { return {}; }
        std::vector<std::string> paid;
    } revenue;
    HandlerAdFullscreenCallbacks callbacks(internal, bus, revenue, ConfigAdFormat{KeyAdFormat::Rewarded});
    callbacks.Initialize();
    std::vector<std::string> heard;
    // Builds a listener for any event type that has an adFormat, so one helper serves all four
    // registrations. The word is captured by value since the parameter is gone once the helper
    // returns.
    const auto note = [&heard](std::string what) {
        return [&heard, what](const auto& event) { heard.push_back(what + " " + event.adFormat); };
    };
    bus.Register<EventAdFullscreenReward>(note("reward"));
    bus.Register<EventAdFullscreenHidden>(note("hidden"));
    bus.Register<EventAdFailedToLoad>(note("not loaded"));
    bus.Register<EventAdClicked>(note("clicked"));

    // The records passed in are empty, so the "rewarded" seen later can only come from the
    // handler's own configuration.
    internal.OnAdLoadFailedEvent("u", {});
    internal.OnAdClickedEvent("u", {});
    internal.OnAdRevenuePaidEvent("u", {});
    internal.OnAdReceivedRewardEvent("u", {}, {});
    internal.OnAdHiddenEvent("u", {});
    EXPECT_THAT(heard, testing::IsEmpty());
    EXPECT_THAT(revenue.paid, testing::IsEmpty());
    Frames();
    EXPECT_THAT(heard,
                ElementsAre("not loaded rewarded", "clicked rewarded", "reward rewarded", "hidden rewarded"));
    EXPECT_THAT(revenue.paid, ElementsAre("rewarded"));
}

/// The testers' settings, as they would have saved them.
struct MockSettings final : IProviderAdMock {
    ConfigMockAds GetConfigMock() const override { return config; }

    // The rewarded section reads as: not ready by default, result AdReward, result after 3
    // seconds. "listed" stands twice with opposite answers so that the test can tell which entry
    // counts.
    ConfigMockAds config{.configInterstitial = {true, KeyAdResult::AdHidden, 0},
                         .configRewarded = {false, KeyAdResult::AdReward, 3},
                         .placementsLoaded = std::vector<ConfigMockPlacement>{
                             {"listed", true}, {"listed", false}, {"", false}}};
};

TEST_F(FullscreenProvider, TheMockAnswersFromItsSettingsAndReportsTheWholeShowAtItsStart) {
    MockSettings settings;
    ProviderAdFullscreenMock rewarded(settings, bus, quiet, quiet, ConfigAdFormat{KeyAdFormat::Rewarded});
    ProviderAdFullscreenMock other(settings, bus, quiet, quiet, ConfigAdFormat{"video"});
    EXPECT_TRUE(rewarded.IsAdReady("listed")) << "the first entry of a placement decides";
    EXPECT_FALSE(rewarded.IsAdReady("unlisted")) << "the rewarded section's default";
    EXPECT_FALSE(other.IsAdReady("unlisted")) << "every format but interstitials reads the rewarded section";
    // A placement that is not ready gets no show: the task is complete at once and holds no
    // result.
    EXPECT_EQ(rewarded.ShowAd(ViewModelAd("unlisted")).Result(), std::nullopt);

    std::vector<std::string> seen;
    Owner listener;
    bus.Register<EventAdFullscreenStarted>({&listener, [&](const EventAdFullscreenStarted& event) {
                                                seen.push_back("started " + event.adUnitIdentifier);
                                            }});
    bus.Register<EventAdFullscreenFinished>({&listener, [&](const EventAdFullscreenFinished& event) {
                                                 seen.push_back("finished " + event.ViewModelAd.Placement);
                                             }});
    const Task<std::optional<std::string>> show = rewarded.ShowAd(ViewModelAd("listed"));
    // Both events come within the call, with no frame passed and the task still pending. Code that
    // waits for the finish event therefore hears it before the caller has a result, the reverse of
    // the real provider's order.
    EXPECT_THAT(seen, ElementsAre("started debug", "finished listed"));
    // 2.9 and then 0.2 seconds put the checks on either side of the 3 seconds in the settings.
    Seconds(2.9);
    EXPECT_TRUE(show.IsPending());
    Seconds(0.2);
    EXPECT_EQ(show.Result(), KeyAdResult::AdReward);
}

TEST(AdRecords, MissingPartsReadAsEmpty) {
    // An empty SDK record has to turn into a readable one: zero latency, no waterfall name, and US
    // dollars even where an amount came without a currency.
    EXPECT_EQ(HelperGetAdInfo::Get(MediationAdInfo{}).containerWaterfallInfo.latencyMillis, 0);
    EXPECT_EQ(HelperGetAdInfo::Get(MediationErrorInfo{}, KeyAdFormat::Rewarded).containerWaterfallInfo.name,
              std::nullopt);
    EXPECT_EQ(HelperGetAdInfo::Get(MediationAdInfo{.revenue = 2}).currency, "USD");

    // A new record may hold neither map.
    const StateAdsRevenue unset =
        FromJson<StateAdsRevenue>(R"({"eventsSent": null, "revenueCumulative": null, "currency": null})");
    // With null in place of a map, the getters have to answer as for an empty one: no revenue and
    // nothing sent.
    EXPECT_EQ(unset.GetRevenueCumulative(KeyAdFormat::Banner), 0);
    EXPECT_FALSE(unset.IsEventSent("ad_revenue_10_cent"));

    StateAdsRevenue state;
    EXPECT_TRUE(state.GetCollectedAdTypes().empty());
    EXPECT_EQ(state.GetAllRevenueCumulative(), 0);
    state.SetRevenueCumulative(KeyAdFormat::Interstitial, 0.01);
    state.SetRevenueCumulative(KeyAdFormat::Banner, 0.02);
    // The types come in the order in which they were first set, not by name: "banner" would
    // otherwise lead.
    EXPECT_THAT(state.GetCollectedAdTypes(), ElementsAre("interstitial", "banner"));
    // Compared with a tolerance because 0.01 and 0.02 have no exact form as doubles.
    EXPECT_NEAR(state.GetAllRevenueCumulative(), 0.03, 1e-12);

    // As a conversion condition reads it, through the game's bindings.
    state.SetCurrency("USD");
    // Declared before the executor, which is given its address.
    InitializerLuaEnv bindings;
    ExecutorScriptLua lua{{&bindings}};
    // Lua counts from one here, so types[2] is the second type collected, the banner.
    EXPECT_TRUE(lua.ExecuteExpression<bool>(
        "local map = revenue:GetRevenuesMap() local types = revenue:GetCollectedAdTypes() "
        "return map.Count == 2 and map:ContainsKey('banner') and map:Get('interstitial') == 0.01 and "
        "types.Count == 2 and types[2] == 'banner' and revenue:GetCurrency() == 'USD'",
        {{"revenue", state}}));
    // Its setters change the expression's copy, never the record that the game holds.
    EXPECT_TRUE(lua.ExecuteExpression<bool>(
        "revenue:SetRevenueCumulative('banner', 0.5) revenue:SetCurrency('EUR') "
        "revenue:SetEventSent('first', true) "
        "local changed = revenue:GetAllRevenueCumulative() == 0.51 and revenue:GetCurrency() == 'EUR' "
        "and revenue:IsEventSent('first') and revenue:GetRevenuesMap():Get('banner') == 0.5 "
        "revenue:Clear() return changed and revenue:GetAllRevenueCumulative() == 0 and revenue:GetCurrency() "
        "== 'EUR'",
        {{"revenue", state}}));
    // The map is reached through its method alone: the field stays the record's own.
    EXPECT_TRUE(lua.ExecuteExpression<bool>("return revenue.revenueCumulative == nil", {{"revenue", state}}));
    EXPECT_EQ(state.GetRevenueCumulative(KeyAdFormat::Banner), 0.02);
    EXPECT_EQ(state.GetCurrency(), "USD");
    EXPECT_FALSE(state.IsEventSent("first"));
}

}  // namespace
}  // namespace jigsaw
