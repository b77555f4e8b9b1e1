/*
 * Checks how game events become conversion events under a remote configuration. An entry names its
 * trigger, its Lua conditions and its variants; when the trigger fires, the conditions run for
 * each variant and the ids that pass are sent. Configure sets the configuration and starts the
 * game, Complete fires the level trigger, and Sent collects the ids that went out since the last
 * look. What a run needs from its start, such as the test's clock, has to be installed before
 * Configure. The final test leaves the game out and drives the registry through a provider of its
 * own.
 */
#include "services/analytics/conversion/event_conversion.hpp"

#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/lua/lua_sandbox.hpp"
#include "features/ads/analytics/service_ads_statistics.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "levels/service_level_events.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Moves by a step at each reading, so that a bound on the runs falls after so many of the sandbox's looks at
/// the time, whatever the machine does meanwhile.
class ClockOfLooks final : public IClockLuaRuns {
public:
    // Advances first and returns the new time, so the first reading is 0.1 ms. A bound of 250 ms
    // is used up after 2500 readings, and no time passes between them.
    std::chrono::steady_clock::time_point Now() override { return _now += std::chrono::microseconds(100); }

private:
    std::chrono::steady_clock::time_point _now;
};

class EventConversion : public LevelsTest {
protected:
    /// The runs from the next start on are bounded by a clock of the test's own.
    void DriveTheClockOfRuns() {
        // The hook is called while the game starts, so it has no effect on a game that already
        // runs.
        game.installProject = [this](Container& project) {
            project.BindInstance(clockOfRuns).As<IClockLuaRuns>();
        };
    }

    void Configure(std::string_view events) {
        // The doubled braces belong to the format and come out single; braces inside the argument
        // are left as they are. "[]" thus becomes "{events: []}".
        game.SetRemote(KeyRemoteConfig::VqAttributionConfig, fmt::format("{{events: {}}}", events));
        Start();
        // Drops the events of the start-up, so that the first Sent of a test shows its own
        // actions.
        game.TakeEvents();
    }

    // The 36 pieces are what the conditions below compare with. Completing the same level again
    // still raises the overall count.
    void Complete() { game.Resolve<IServiceLevelEvents>().CompleteLevel(Level("marigold"), Options(36), {}); }

    /// The conversion events among those sent since the last call.
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        // Texts with a space and ids that begin with "puzzle_" are left out, so an id made up for
        // a test must have neither or it would go unnoticed.
        for (const std::string& event : game.TakeEvents())
            if (event.find(' ') == std::string::npos) sent.push_back(event);
        std::erase_if(sent, [](const std::string& id) { return id.starts_with("puzzle_"); });
        return sent;
    }

    ClockOfLooks clockOfRuns;
};

TEST_F(EventConversion, SendOnceVariantsFollowTheCountOfCompletionsAndNeverRepeat) {
    // One entry yields an event for each variant, with {n} filled in. At the first completion the
    // count is 1, which is enough for done_1 alone. At the second both conditions hold, but done_1
    // has been sent, so done_2 goes out by itself.
    Configure(R"([{event_id: "done_{n}", trigger: EventLevelCompleted, send_once: true,
                  conditions: ["state_levels.countCompletedOverall >= n"],
                  params_variants: [{n: 1}, {n: 2}]}])");
    Complete();
    EXPECT_THAT(Sent(), ElementsAre("done_1"));
    Complete();
    EXPECT_THAT(Sent(), ElementsAre("done_2"));

    // The record of sent ids must outlive the restart. The third completion satisfies both
    // variants and still sends nothing.
    Start();
    game.TakeEvents();
    Complete();
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(EventConversion, IdsConditionsAndFailuresOfOnePass) {
    // The delimiter y is needed because the text itself contains a parenthesis followed by a
    // quote, which would end a plain raw string. In the third entry the first condition is false,
    // so the second must not run, or its error would be logged. In the fifth the variant's own
    // "message" hides the one of the trigger.
    Configure(R"y([
        {event_id: "fill_{word}_{flag}_{size}_{absent}", trigger: EventLevelCompleted, conditions: [],
         params_variants: [{word: a, flag: true, size: 36}]},
        {event_id: "pieces", trigger: EventLevelCompleted,
         conditions: ["message.countPieces == 36", "message.optionsSetupPuzzle.CountPieces == 36"]},
        {event_id: "stops_at_false", trigger: EventLevelCompleted,
         conditions: ["false", "error('never run')"]},
        {event_id: "broken_{word}", trigger: EventLevelCompleted, conditions: ["true", "MARKER ==", "true"],
         params_variants: [{word: a}, {word: MARKER}]},
        {event_id: "shadowed", trigger: EventLevelCompleted, conditions: ["message == 1"],
         params_variants: [{message: 1}]},
        {event_id: "no_file_access", trigger: EventLevelCompleted, conditions: ["io.open('x') ~= nil"]},
        {event_id: "number", trigger: EventLevelCompleted, conditions: ["1"]},
        {event_id: "after_number", trigger: EventLevelCompleted, conditions: []},
        {event_id: "other", trigger: EventSomethingElse, conditions: []}])y");

    // Each failure names where the configuration holds it, never a text of it, once for each variant it ran
    // with; a result that is no boolean ends the pass.
    const std::vector<std::string> failures = {
        "The condition 2 of vq_attribution_config, event 4: a syntax error on line 1",
        "The condition 2 of vq_attribution_config, event 4: a syntax error on line 1",
        "The condition 1 of vq_attribution_config, event 6: a run-time error on line 1",
        "The condition 1 of vq_attribution_config, event 7: a result of another type than the one wanted"};
    for (int pass = 1; pass <= 2; ++pass) {
        Complete();  // Not send-once: the same go out at each pass.
        // In the filled id a boolean reads True and a placeholder without a parameter stays as
        // written. "shadowed" comes after the entry with syntax errors, so those do not end the
        // pass, whereas "after_number" has no conditions and is still not sent.
        EXPECT_THAT(Sent(), ElementsAre("fill_a_True_36_{absent}", "pieces", "shadowed")) << "pass " << pass;
        // Taking the errors empties the log, so the second pass is compared with its own failures.
        // Entries and conditions are counted from 1, and the two variants of the fourth entry give
        // the same message twice.
        EXPECT_EQ(log.TakeErrors(), failures) << "pass " << pass;
    }
}

TEST_F(EventConversion, ThousandsOfSlowVariantsShareOneBudget) {
    std::string variants;
    // Builds the list "{n: 1}, {n: 2}" and so on up to 3000, with a comma before each item but the
    // first.
    for (int n = 1; n <= 3000; ++n) variants += fmt::format("{}{{n: {}}}", n > 1 ? ", " : "", n);
    DriveTheClockOfRuns();
    // The loop makes each run costly by the test's clock. The result is true for 1, 2 and 3000, so
    // slow_3000 would be among the sent ids if a completion ever got to the end of the list.
    Configure(fmt::format(R"([{{event_id: "slow_{{n}}", trigger: EventLevelCompleted, send_once: true,
                               conditions: ["local s = 0 for i = 1, 1000 do s = s + i end return n <= 2 or n == 3000"],
                               params_variants: [{}]}}])",
                          variants));

    Complete();
    Complete();
    // Each completion looks at what its budget allows, from the first not yet sent: never at the last.
    EXPECT_THAT(Sent(), ElementsAre("slow_1", "slow_2"));
    // Two completions ran out of their budget, yet one warning is expected: it is not repeated for
    // the same trigger.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr("EventLevelCompleted"), HasSubstr("250 ms"),
                                  HasSubstr("of its 3000 events"))));
}

TEST_F(EventConversion, ARunThatTheBoundEndsAtTheLastEventIsToldOnceAndTriedAgain) {
    // By the test's clock each instruction is slow: the trigger's bound ends the run long before the run's
    // own allowance of instructions or time would.
    DriveTheClockOfRuns();
    // The single event is also the last, so there is no later one at which a used-up budget could
    // be noticed: the cut has to be recognised from the run itself.
    Configure(R"([{event_id: "slow", trigger: EventLevelCompleted, send_once: true,
                  conditions: ["for i = 1, 1000000 do end return true"]}])");
    Complete();
    Complete();
    EXPECT_THAT(Sent(), IsEmpty());
    // A run that was cut off must not mark its event as sent, or a send-once event would be lost
    // for good.
    EXPECT_TRUE(game.Resolve<IServiceEventConversionSent>().CanSendEvent("slow"));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr("EventLevelCompleted"), HasSubstr("250 ms"),
                                  HasSubstr("1 of its 1 events"))));
    // Being ended by the trigger's bound is a warning and not a failure of the condition, unlike
    // the errors of a broken one.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(EventConversion, AdRevenueCrossesItsThresholdsOnceEach) {
    Start();
    game.TakeEvents();
    auto& revenue = game.Resolve<IServiceAdRevenue>();
    const auto pay = [&](double amount) {
        revenue.RaiseAdRevenue("interstitial",
                               {.adType = "interstitial", .revenue = amount, .currency = "USD"});
        return Sent();
    };
    // The totals are 0.15, 0.25 and 0.35 dollars. The first passes 10 cents, the second 20, and
    // the third lies between 20 and 50 and sends nothing. The amounts keep clear of the
    // thresholds, so rounding cannot decide the outcome.
    EXPECT_THAT(pay(0.15), ElementsAre("ad_revenue_10_cent"));
    EXPECT_THAT(pay(0.1), ElementsAre("ad_revenue_20_cent"));
    EXPECT_THAT(pay(0.1), IsEmpty());
    EXPECT_TRUE(game.Resolve<IServiceEventConversionSent>().CanSendEvent("ad_revenue_50_cent"));
    // A crossed threshold is marked in two places, the service of sent conversions and the revenue
    // state itself, and both are checked.
    EXPECT_FALSE(game.Resolve<IServiceEventConversionSent>().CanSendEvent("ad_revenue_20_cent"));
    EXPECT_TRUE(
        revenue.GetStateAdRevenue(KeyAdsCore::StateAdRevenueAllTime).IsEventSent("ad_revenue_20_cent"));
}

TEST_F(EventConversion, WhatAConditionWritesChangesItsOwnCopyAndNeverTheGamesRecords) {
    // The writer comes after the reader, which sees at the next completion what the game holds.
    Configure(R"([
        {event_id: "counted_{n}", trigger: EventLevelCompleted,
         conditions: ["state_levels.countCompletedOverall == n and state_levels.countLevelsCompletedByPieces[36] == n",
                      "state_ads.countRewardedShown == 0 and state_ads.stateRevenueAllTime:GetAllRevenueCumulative() == 0"],
         params_variants: [{n: 1}, {n: 2}]},
        {event_id: "writer", trigger: EventLevelCompleted,
         conditions: ["state_levels.countCompletedOverall = 50 state_levels.countLevelsCompletedByPieces[36] = 50
                       state_ads.countRewardedShown = 50 local revenue = state_ads.stateRevenueAllTime
                       revenue:SetRevenueCumulative('banner', 5) revenue:SetEventSent('ad_revenue_1_dollar', true)
                       return true"]}])");
    Complete();
    EXPECT_THAT(Sent(), ElementsAre("counted_1", "writer"));
    Complete();
    EXPECT_THAT(Sent(), ElementsAre("counted_2", "writer"));

    // The first round reads the records in memory. The start at the end of its body then reloads
    // them, so the second round sees what was saved.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run == 1 ? "as held" : "as saved");
        EXPECT_EQ(game.Resolve<IServiceLevelStatistics>().GetState().countCompletedOverall, 2);
        EXPECT_EQ(game.Resolve<IServiceAdsStatistics>().GetState().countRewardedShown, 0);
        const StateAdsRevenue revenue =
            game.Resolve<IServiceAdRevenue>().GetStateAdRevenue(KeyAdsCore::StateAdRevenueAllTime);
        EXPECT_EQ(revenue.GetAllRevenueCumulative(), 0);
        EXPECT_FALSE(revenue.IsEventSent("ad_revenue_1_dollar"));
        Start();
    }
}

TEST_F(EventConversion, ARevenueStateThatAConditionKeepsCannotOutgrowWhatARunMayHold) {
    // Each completion adds a megabyte of sent events to a state that a global keeps.
    const std::string condition =
        "kept = kept or StateAdsRevenue() runs = (runs or 0) + 1 local id = ('x'):rep(10000) .. runs "
        "for i = 1, 100 do kept:SetEventSent(id .. '/' .. i, true) end return kept:IsEventSent(id .. '/100')";
    Configure(fmt::format(R"([{{event_id: "kept", trigger: EventLevelCompleted, conditions: ["{}"]}}])",
                          condition));
    // Counts the completions that still sent the event and stops at the first that did not. 16
    // merely ends the loop should no limit take hold.
    int runs = 0;
    for (; runs < 16; ++runs) {
        Complete();
        if (Sent() != std::vector<std::string>{"kept"}) break;
    }
    // At least two successes show that the state really is carried from run to run. Eight or more
    // would mean that its growth is not counted against the run's memory.
    EXPECT_GE(runs, 2);
    EXPECT_LT(runs, 8);
    // One error, since the loop ended at the first failure.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("more memory than a run may have")));
}

TEST_F(EventConversion, ARegistryFollowsItsConfiguration) {
    // Started without Configure, so the registry holds what the game brings along. The order of
    // the configuration is kept.
    Start();
    auto& registry = game.Resolve<IProviderEventsConversion>();
    std::vector<std::string> ids;
    for (const ContainerEventConversion& event : registry.GetEventsWithTrigger("EventAdRevenue"))
        ids.push_back(event.Id);
    EXPECT_THAT(ids, ElementsAre("ad_revenue_10_cent", "ad_revenue_20_cent", "ad_revenue_50_cent",
                                 "ad_revenue_1_dollar"));
    // A trigger that no entry names gives an empty range, not an error.
    EXPECT_THAT(registry.GetEventsWithTrigger("EventLevelCompleted"), IsEmpty());
}

/// The remote value, changed as a later fetch would.
class Configuration final : public IProviderValue<ContainerConfigEventsConversion> {
public:
    // Returns a copy, so whoever read it earlier learns of a change through OnChanged alone.
    ContainerConfigEventsConversion Value() override { return value; }

    void Change(std::optional<std::vector<ConfigEventConversion>> events) {
        // Stored before the listeners are told, so one that asks for Value again gets the new
        // events. An empty optional stands for a configuration without "events".
        value.events = std::move(events);
        OnChanged(value);
    }

    ContainerConfigEventsConversion value;
};

TEST(EventConversionRegistry, EachChangeRefillsItAndATriggerThatWasDroppedFiresNothing) {
    // Declared before the registry, so it is destroyed after it and outlives the reference it may
    // hold.
    Configuration config;
    config.value.events = {{.templateId = "a", .trigger = "EventLevelCompleted"},
                           {.templateId = "b", .trigger = "EventAdRevenue"}};
    ProviderEventsConversion registry(config, "vq_attribution_config");
    // Copies the ids, so a result stays valid when the registry is refilled.
    const auto ids = [&](std::string_view trigger) {
        std::vector<std::string> found;
        for (const ContainerEventConversion& event : registry.GetEventsWithTrigger(trigger))
            found.push_back(event.Id);
        return found;
    };
    EXPECT_THAT(ids("EventAdRevenue"), IsEmpty());  // Nothing before the start-up step.
    registry.Initialize();
    // An entry without variants still yields one event, under its template id as it stands.
    EXPECT_THAT(ids("EventAdRevenue"), ElementsAre("b"));

    // The new list replaces the old one as a whole: "b" is gone along with its trigger, and "a"
    // now follows "c" because the order is that of the latest list.
    config.Change(std::vector<ConfigEventConversion>{{.templateId = "c", .trigger = "EventLevelCompleted"},
                                                     {.templateId = "a", .trigger = "EventLevelCompleted"}});
    EXPECT_THAT(ids("EventLevelCompleted"), ElementsAre("c", "a"));
    EXPECT_THAT(ids("EventAdRevenue"), IsEmpty());

    // A text without "events" is refused to the one who applied it, and leaves nothing to fire.
    EXPECT_THROW(config.Change(std::nullopt), std::runtime_error);
    EXPECT_THAT(ids("EventLevelCompleted"), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
