/*
 * Runs the whole collector client on a clock that the tests move by hand. An event passes from
 * SendEvent through the filter and the name mapping, gains the common data and the state, and
 * reaches RecordingOrganizer as JSON text, which is parsed into the fixture's sent list instead of
 * going out. Relaunch, Kill and Away stand for quitting, dying and losing focus; what one run
 * stored decides what the next one sends. Later tests cover events from other threads, the
 * validator, the country look-up over a loopback server, and the facade with its shared
 * dispatcher.
 */
#include <fmt/format.h>

#include <limits>
#include <thread>

#include "app/startup/main_thread_dispatcher.hpp"
#include "collector_test.hpp"
#include "engine/core/date_time.hpp"
#include "engine/host/application.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/json.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_tree.hpp"
#include "platform/geo_lookup.hpp"
#include "platform/reachability.hpp"
#include "services/collector/bi_analytics.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/properties.hpp"
#include "services/collector/request_service.hpp"
#include "services/collector/system_properties.hpp"
#include "support/loopback_server.hpp"

namespace jigsaw::collector_test {
namespace {

using namespace testing;
using namespace services::collector;

// A state value that a test can change between two events. The key is kept as a view without a
// copy, so its text must outlive the property; the fixture passes literals.
class StateProperty final : public BaseProperty<int> {
public:
    StateProperty(std::string_view key, int value) : _key(key), value(value) {}
    std::string_view Key() const override { return _key; }
    int Value() override { return value; }

private:
    std::string_view _key;

public:
    int value;
};

/// Takes the texts as the sending side would, and keeps them.
class RecordingOrganizer final : public IRequestEventsSendingOrganizer {
public:
    // Refers to the fixture's list, so what was sent outlives the organizer.
    explicit RecordingOrganizer(std::vector<Json>& sent) : _sent(sent) {}
    void Initialize() override {}
    void SendEvent(std::string eventJson) override { _sent.push_back(Json::Parse(eventJson)); }

private:
    std::vector<Json>& _sent;
};

/// The whole client, whose sending side keeps the texts instead of sending them.
class RecordingClient final : public BiAnalyticsImp {
public:
    // The factory refers to the caller's list, not to this parameter, so it stays valid after the
    // constructor returns.
    explicit RecordingClient(std::vector<Json>& sent)
        : BiAnalyticsImp([&sent] { return std::make_unique<RecordingOrganizer>(sent); }) {}
};

class CollectorClient : public CollectorTest {
protected:
    // Replaces any earlier client and hooks up the log functions before Init, so that lines and
    // failures of the start itself are caught.
    BiAnalyticsImp& Create() {
        client.emplace(sent);
        client->SetLogFunc([this](LogTag, std::string_view text) { lines.emplace_back(text); });
        client->SetExceptionFunc(
            [this](LogTag, const std::exception_ptr& error) { failures.push_back(MessageOf(error)); });
        return *client;
    }

    // Creates a client only when there is none, so settings given between Create and Start hold,
    // and a second Start calls Init again on the same client. The order of the two properties is
    // the order of the keys in an event's state.
    BiAnalyticsImp& Start(std::string attributionId = "attribution-1") {
        if (!client) Create();
        client->Init({&puzzles, &coins}, std::move(attributionId));
        return *client;
    }

    /// Quits the way the engine does, and starts again in a new process.
    void Relaunch() {
        // The quit notice must come while the client still lives, as this is its last chance to
        // store the session's end.
        Application::OnQuit()();
        Kill();
        Start();
    }

    /// Ends the process with no notice.
    void Kill() {
        client.reset();
        Restart();
    }

    void Away(double seconds) {
        Application::OnFocus()(false);
        clock.Advance(seconds);
        Application::OnFocus()(true);
    }

    std::vector<std::string> TakeNames() {
        std::vector<std::string> names;
        for (const Json& event : sent) names.push_back(event.At("event_data").At("event_name").AsString());
        sent.clear();
        return names;
    }

    GeoLookupStandIn geoLookup;
    std::vector<Json> sent;
    std::vector<std::string> lines;
    std::vector<std::string> failures;
    StateProperty puzzles{"puzzles_completed", 4};
    StateProperty coins{"coins_balance", 120};
    // Declared last, so it is destroyed first, while the list and the properties it points to
    // still exist.
    std::optional<RecordingClient> client;
};

std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.Members()) keys.push_back(key);
    return keys;
}

TEST_F(CollectorClient, TheFirstStartSendsFirstLaunchThenNewSessionWithTheWholeCommonData) {
    // The clock moves only when told to, so the times in the event can be compared for equality
    // with this one.
    const std::int64_t started = DateTime::UtcNow().ToUnixMilliseconds();
    Start();
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[0].At("event_data")),
              R"({"event_name":"first_launch"})");
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[1].At("event_data")),
              R"({"event_name":"new_session","event_data":{"state":"default"}})");
    EXPECT_THAT(KeysOf(sent[1]), ElementsAre("main_data", "state", "event_data"));

    const Json& main = sent[1].At("main_data");
    EXPECT_THAT(
        KeysOf(main),
        ElementsAre("event_id", "build_version", "build_number", "device_time", "platform", "time_zone",
                    "app_id", "install_build_version", "ab_test_group", "install_build_number", "active_day",
                    "first_launch", "app_metrics_id", "attribution_id", "is_test", "playtime",
                    "session_number", "country", "device_info", "install_package"));
    EXPECT_THAT(main.At("event_id").AsString(),
                MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_NE(main.At("event_id"), sent[0].At("main_data").At("event_id"));
    EXPECT_EQ(main.At("session_number").AsInteger(), 1);
    EXPECT_EQ(main.At("active_day").AsInteger(), 1);
    EXPECT_EQ(main.At("playtime").AsInteger(), 0);
    EXPECT_EQ(main.At("first_launch").AsInteger(), started);
    EXPECT_EQ(main.At("device_time").AsInteger(), started);
    EXPECT_EQ(main.At("attribution_id").AsString(), "attribution-1");
    EXPECT_EQ(main.At("platform").AsString(), "android");
    EXPECT_EQ(main.At("install_build_version"), main.At("build_version"));
    EXPECT_EQ(main.At("is_test").AsBool(), false);
    EXPECT_EQ(main.At("country").AsString(), "US");  // The stand-in answers at once.
    EXPECT_THAT(KeysOf(main.At("device_info")),
                ElementsAre("device_model", "gpu", "cpu_type", "system_memory_size", "graphics_memory_size",
                            "os_version", "resolution"));
    EXPECT_EQ(main.At("device_info").At("os_version").AsString(), "14");
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[1].At("state")),
              R"({"puzzles_completed":4,"coins_balance":120})");
}

TEST_F(CollectorClient, TheStateIsReadWhenEachEventIsMade) {
    Create().SetConfig(R"({"EventList":["screens","new_session"]})");
    Start();
    coins.value = 75;
    puzzles.value = 5;
    sent.clear();
    // The values changed after Start, so 75 and 5 can only come from reading the properties at
    // this call.
    client->SendEvent("screens", Json::Object());
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[0].At("state")),
              R"({"puzzles_completed":5,"coins_balance":75})");
}

TEST_F(CollectorClient, TheNextStartReportsTheEndedSessionAndCountsAnother) {
    Start();
    sent.clear();
    clock.Advance(42);
    Relaunch();
    ASSERT_THAT(TakeNames(), ElementsAre("end_session", "new_session"));
    // No time passes in the second session, so its end reports 0 while the playtime stays at the
    // 42 seconds of the first. The numbers run on: session 2 has ended and session 3 begins.
    Relaunch();
    ASSERT_THAT(sent, SizeIs(2));
    const Json& ended = sent[0];
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(ended.At("event_data")),
              R"({"event_name":"end_session","event_data":{"session_duration":"0"}})");
    EXPECT_EQ(ended.At("main_data").At("session_number").AsInteger(), 2);
    EXPECT_EQ(ended.At("main_data").At("playtime").AsInteger(), 42);
    EXPECT_EQ(sent[1].At("main_data").At("session_number").AsInteger(), 3);
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[1].At("event_data").At("event_data")),
              R"({"state":"default"})");
}

TEST_F(CollectorClient, ASessionIsItsTimeInFocusAndEndsOnlyAfterMoreThanTheTimeOutAway) {
    Start();
    sent.clear();
    clock.Advance(30);
    // 600 seconds away is still the same session; it takes 601 to end it.
    Away(600);
    EXPECT_THAT(sent, IsEmpty());
    clock.Advance(40);
    Away(601);
    ASSERT_THAT(TakeNames(), ElementsAre("end_session", "new_session"));
}

TEST_F(CollectorClient, AReturnAfterTheTimeOutSendsTheCapturedEndThenABackgroundSession) {
    Start();
    sent.clear();
    clock.Advance(30);
    Away(600);
    clock.Advance(40);
    Away(601);
    ASSERT_THAT(sent, SizeIs(2));
    // Focus time alone counts: 30 + 40 = 70, without the 1201 seconds away. The end is captured
    // with its own session number, 1, although it is sent on the return, when session 2 begins.
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[0].At("event_data").At("event_data")),
              R"({"session_duration":"70"})");
    EXPECT_EQ(sent[0].At("main_data").At("session_number").AsInteger(), 1);
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[1].At("event_data").At("event_data")),
              R"({"state":"background"})");
    EXPECT_EQ(sent[1].At("main_data").At("session_number").AsInteger(), 2);
    EXPECT_EQ(sent[1].At("main_data").At("playtime").AsInteger(), 70);
}

TEST_F(CollectorClient, AFocusGainBeforeAnyLossIsNoNewSession) {
    Start();
    sent.clear();
    clock.Advance(5000);
    // The 5000 seconds passed in focus; with no loss before this gain, there is no absence to
    // measure.
    Application::OnFocus()(true);
    EXPECT_THAT(sent, IsEmpty());
}

TEST_F(CollectorClient, OutOfFocusThePlaytimeStandsAndAQuitAddsNothingToTheSession) {
    Start();
    clock.Advance(30);
    Application::OnFocus()(false);
    clock.Advance(300);
    sent.clear();
    // new_session serves as a probe here and in later tests: it passes the filter, and its
    // main_data shows the current values.
    client->SendEvent("new_session", Json::Object());
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].At("main_data").At("playtime").AsInteger(), 30);
    sent.clear();
    // The quit comes while out of focus, so the session ends at the 30 seconds it had when focus
    // was lost.
    Relaunch();
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[0].At("event_data").At("event_data")),
              R"({"session_duration":"30"})");
    EXPECT_EQ(sent[1].At("main_data").At("playtime").AsInteger(), 30);
}

TEST_F(CollectorClient, AnEndThatWasSentIsNotSentAgainAfterAKill) {
    Start();
    clock.Advance(10);
    // This sends the end of the first session and opens a second. The kill then leaves no stored
    // end, so the next start sends new_session alone; an end not removed after sending would come
    // first again.
    Away(601);
    sent.clear();
    clock.Advance(20);
    Kill();
    Start();
    EXPECT_THAT(TakeNames(), ElementsAre("new_session"));
}

TEST_F(CollectorClient, FirstLaunchGoesOncePerInstallation) {
    Start();
    Relaunch();
    Relaunch();
    EXPECT_THAT(TakeNames(), ElementsAre("first_launch", "new_session", "end_session", "new_session",
                                         "end_session", "new_session"));
}

// A stored date that is no date, as a preferences file damaged outside the game may hold, once ended the
// client's start, so that the run sent no event. It reads as absent, with one line, and is stored anew.
TEST_F(CollectorClient, AStoredDateThatIsNoDateReadsAsAbsentWithOneLineAndTheRunSendsItsEvents) {
    const std::int64_t installed = DateTime::UtcNow().ToUnixMilliseconds();
    Start();
    // The largest file time that is still a date, so last + 1 is the nearest value refused above
    // it, as -1 is below zero.
    const std::int64_t last = DateTime::MaxValue.WithKind(DateTimeKind::Utc).ToFileTime();
    // The order matters: the LastSessionDate cases expect the original first launch, which the
    // FirstLaunchDate cases replace with the time of their own start.
    const struct {
        const char* key;
        std::int64_t stored;
        const char* kind;
    } cases[] = {
        {"LastSessionDate", -5, "a last session date that is no date"},
        {"LastSessionDate", last + 1, "a last session date that is no date"},
        {"FirstLaunchDate", -1, "a first launch date that is no date"},
        {"FirstLaunchDate", std::numeric_limits<std::int64_t>::max(), "a first launch date that is no date"},
    };
    for (const auto& c : cases) {
        Kill();
        // Makes the present differ from the first launch; otherwise a replaced date would look
        // like the kept one.
        clock.Advance(60);
        {
            // Written between two clients, so that no running one overwrites it, and in a block,
            // so that the container is gone before the start reads.
            InternalDataContainer data;
            data.SetLong(c.key, c.stored);
            data.Save();
        }
        sent.clear();
        Start();
        ASSERT_THAT(TakeNames(), Contains("new_session")) << c.key << " " << c.stored;
        client->SendEvent("new_session", Json::Object());
        const bool firstLaunch = std::string_view(c.key) == "FirstLaunchDate";
        EXPECT_EQ(sent.at(0).At("main_data").At("first_launch").AsInteger(),
                  firstLaunch ? DateTime::UtcNow().ToUnixMilliseconds() : installed)
            << c.key << " " << c.stored;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(fmt::format("Refused, and read as never: {}", c.kind)));
        // The default of -1 lies outside the accepted range, so a date that was not stored anew
        // fails too.
        const std::int64_t stored = InternalDataContainer().GetLong(c.key, -1);
        EXPECT_TRUE(stored >= 0 && stored <= last) << c.key << " " << c.stored;
    }
}

TEST_F(CollectorClient, ASecondInitChangesNothing) {
    Start("first");
    Start("second");
    EXPECT_THAT(TakeNames(), ElementsAre("first_launch", "new_session"));
    // Sent after the list was emptied, so sent.at(0) is this event; it still carries the first
    // attribution id.
    client->SendEvent("first_launch", Json::Object());
    EXPECT_EQ(sent.at(0).At("main_data").At("attribution_id").AsString(), "first");
}

TEST_F(CollectorClient, SettingsGivenBeforeInitHoldForItsFirstEvents) {
    Create();
    // Sent before Init, this event is dropped: the names below hold one new_session, the start's
    // own.
    client->SendEvent("new_session", Json::Object());
    // first_launch is not on the list, yet it passes under its mapped name install. The empty test
    // group that follows "b" is ignored.
    client->SetConfig(R"({"EventList":["screens","new_session"],"EventMap":{"first_launch":"install"}})")
        .SetAbTestGroup("b")
        .SetAbTestGroup("")
        .SetIsTest(true)
        .SetAppMetricsId("metrics-7");
    Start();
    EXPECT_THAT(TakeNames(), ElementsAre("install", "new_session"));
    client->SendEvent("screens", Json::Object());
    const Json& main = sent.at(0).At("main_data");
    EXPECT_EQ(main.At("ab_test_group").AsString(), "b");
    EXPECT_EQ(main.At("is_test").AsBool(), true);
    EXPECT_EQ(main.At("app_metrics_id").AsString(), "metrics-7");
}

TEST_F(CollectorClient, EventsAreFilteredBuiltUnderTheirMappedNameAndVersioned) {
    Create().SetConfig(R"({"EventList":["currency_outcome"],"EventMap":{"spend":"currency_income"}})");
    Start();
    sent.clear();
    lines.clear();
    client->SendEvent("spend", Json::Object({{"amount", 5}}));
    client->SendEvent("currency_outcome", Json::Object({{"note", "caf\xc3\xa9"}}));
    client->SendEvent("ad_available", Json::Object());
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[0].At("event_data")),
              R"({"event_name":"currency_income","event_data":{"amount":5},"event_version":1})");
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(sent[1].At("event_data")),
              R"({"event_name":"currency_outcome","event_data":{"note":"caf\u00e9"},"event_version":1})");
    EXPECT_THAT(lines, ElementsAre("Sending event 'spend'", "Sending event 'currency_outcome'",
                                   "Event ad_available was rejected by filters"));
}

TEST_F(CollectorClient, AnEventFromAnotherThreadIsHandedOnInTheNextFrame) {
    Start();
    sent.clear();
    // The join ends the sending before the check, so an empty list means that the event waits for
    // a frame and not that the thread is late.
    std::thread([this] { client->SendEvent("new_session", Json::Object({{"from", "worker"}})); }).join();
    EXPECT_THAT(sent, IsEmpty());
    Frames();
    EXPECT_THAT(TakeNames(), ElementsAre("new_session"));
}

TEST_F(CollectorClient, AnEventFromAnotherThreadBeforeTheStartIsDroppedThoughTheStartComesBeforeItsTurn) {
    Create();
    std::thread([this] { client->SendEvent("new_session", Json::Object({{"from", "worker"}})); }).join();
    // Whether the client has started is judged when the event is sent, not when its turn comes in
    // Frames.
    Start();
    sent.clear();
    Frames();
    EXPECT_THAT(TakeNames(), IsEmpty());
}

TEST_F(CollectorClient, TheDayCountRisesWithinAFrameOfMidnight) {
    clock.SetUtcTicks(DateTime(2024, 6, 15, 23, 59, 59, DateTimeKind::Utc).Ticks());
    Start();
    // From 23:59:59 to 00:00:01 of the next day. Neither a restart nor a focus change takes part;
    // a frame alone raises the count.
    clock.Advance(2);
    Frames();
    sent.clear();
    client->SendEvent("new_session", Json::Object());
    EXPECT_EQ(sent.at(0).At("main_data").At("active_day").AsInteger(), 2);
}

TEST_F(CollectorClient, TheValidatorReportsWhatWaitsOnceSwitchedOn) {
    // The returned function looks at the client's present state when called, so this one copy
    // gives all three answers: not initialized, the list, disabled.
    const auto report = Create().ActivateEventValidationFunc(true);
    EXPECT_EQ(report(), "Cannot get events validation info: BI not initialized.");
    Start();
    client->ActivateEventValidationFunc(true);
    client->SendEvent("new_session", Json::Object());
    const std::string id = sent.back().At("main_data").At("event_id").AsString();
    // Switched on before the start, it counted first_launch and new_session too.
    EXPECT_THAT(report(), AllOf(StartsWith("Events validation info:\n\n1. Waits for sending: "),
                                EndsWith("\n3. Waits for sending: " + id + "\n")));
    client->ActivateEventValidationFunc(false);
    EXPECT_EQ(report(), "Cannot get events validation info: BI events validator is disabled.");
}

TEST_F(CollectorClient, TheCountryComesFromTheLookUpAndIsKeptForTheNextStart) {
    LoopbackServer server;
    server.Route("/api/v1/user-lookup", {.body = R"({"country":"DE"})"});
    Create().SetConfig(R"({"LocationRequestUrl":")" + server.Url("/api/v1/user-lookup") +
                       R"(","EventList":["new_session"]})");
    Start();
    EXPECT_EQ(sent.at(0).At("main_data").At("country").AsString(), "Unknown");
    // The answer arrives after the first events have gone, so the wait is for its trace in the
    // stored data, which the next start depends on.
    RunUntil([] {
        return Preferences::GetString(InternalDataContainer::Preference).find("CountryCode") !=
               std::string::npos;
    });
    sent.clear();
    client->SendEvent("new_session", Json::Object());
    EXPECT_EQ(sent.at(0).At("main_data").At("country").AsString(), "DE");
    EXPECT_THAT(server.requests, SizeIs(1));

    server.Stop();
    Kill();
    server.Attach();
    // With no network the country can only come from what was stored.
    Reachability::Set(NetworkReachability::NotReachable);
    sent.clear();
    Start();
    EXPECT_EQ(sent.at(0).At("main_data").At("country").AsString(), "DE");
    // Gives a look-up time to fail: being without a network is not reported as a failure.
    Frames(3);
    EXPECT_THAT(failures, IsEmpty());
    Reachability::Set(NetworkReachability::LocalNetwork);
}

TEST_F(CollectorClient, ACountryOnceNamedIsTheAnswerOfEveryLookUpOfTheRunUntilANewOneStarts) {
    LoopbackServer server;
    server.Route("/api/v1/user-lookup", {.body = R"({"country":"DE"})"});
    const std::string url = server.Url("/api/v1/user-lookup");
    RecordingLogger recorded;
    LocationDeterminer first(recorded.logger);
    LocationDeterminer second(recorded.logger);
    // The answer is shared: second asks the server, and first then gets DE without a request.
    // Making third resets the shared country to Unknown, so first must ask again and the count
    // rises to two.
    EXPECT_EQ(Await(second.DetermineUserLocation(url, 10)), "DE");
    EXPECT_EQ(Await(first.DetermineUserLocation(url, 10)), "DE");
    EXPECT_THAT(server.requests, SizeIs(1));

    const LocationDeterminer third(recorded.logger);
    EXPECT_EQ(LocationInfo::Shared().country, LocationInfo::Unknown);
    EXPECT_EQ(Await(first.DetermineUserLocation(url, 10)), "DE");
    EXPECT_THAT(server.requests, SizeIs(2));
    EXPECT_THAT(recorded.failures, IsEmpty());
}

// The answer comes from outside: one too long to be a country and a region, or a country that is no short
// code, names none and is told.
TEST_F(CollectorClient, ALookUpAnswerTooLongOrWithoutACountryCodeNamesNoCountry) {
    LoopbackServer server;
    server.Route("/long", {.body = R"({"country":"DE","region":")" + std::string(17 << 10, 'x') + R"("})"});
    server.Route("/name", {.body = R"({"country":"<b>Germany</b>"})"});
    RecordingLogger recorded;
    for (const char* path : {"/long", "/name"}) {
        LocationDeterminer determiner(recorded.logger);
        EXPECT_EQ(Await(determiner.DetermineUserLocation(server.Url(path), 10)), LocationInfo::Unknown)
            << path;
    }
    EXPECT_THAT(recorded.failures, SizeIs(2));
}

// Made before the engine runs, the facade's client would load its settings and add its dispatcher with no
// engine there. It is made at the first call in a run, and each run makes its own.
TEST_F(CollectorClient, TheFacadeMakesItsClientAtItsFirstCallInEachRun) {
    for (const char* group : {"a", "b"}) {
        SCOPED_TRACE(group);
        // Holds on the second pass as well: Restart took the dispatcher of the first run with it.
        EXPECT_FALSE(MainThreadDispatcher::Exists());
        EXPECT_THAT(SceneTree::Current().Roots(), IsEmpty());
        BiAnalytics::SetAbTestGroup(group);
        EXPECT_THAT(SceneTree::Current().Roots(),
                    ElementsAre(Pointee(testing::Property(&SceneObject::Name, "MainThreadDispatcher"))));
        EXPECT_EQ(InternalDataContainer().GetString("AbTestGroup", ""), group);
        Restart();
    }
}

TEST_F(CollectorClient, EveryClientSharesOneDispatcherAndTheFacadeIsOneClientForTheRun) {
    Create();
    ASSERT_TRUE(MainThreadDispatcher::Exists());
    // Taken from the fixture's own client. The facade then makes a client of its own, yet the
    // address and the single root stay the same.
    const MainThreadDispatcher* dispatcher = &MainThreadDispatcher::Instance();
    EXPECT_EQ(&BiAnalytics::SetIsTest(true), &BiAnalytics::SetAbTestGroup("b"));
    EXPECT_EQ(&MainThreadDispatcher::Instance(), dispatcher);
    EXPECT_THAT(SceneTree::Current().Roots(),
                ElementsAre(Pointee(testing::Property(&SceneObject::Name, "MainThreadDispatcher"))));
    EXPECT_EQ(InternalDataContainer().GetString("AbTestGroup", ""), "b");
}

}  // namespace
}  // namespace jigsaw::collector_test
