/*
 * Runs the game against a local HTTP server and checks what its event collector posts: single
 * events as a form to "/event", batches as JSON to "/events/". Launch restarts the game, attaches
 * the server and waits, after which TakeEvents parses the single posts that came since its last
 * call. The replies a test sets decide whether an event is delivered, refused or left waiting, and
 * the undelivered ones are looked up in the data folder. Game time matters throughout, because the
 * waits of the helpers count towards the length of a session.
 */
#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/net/url.hpp"
#include "engine/reflect/json.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/game_test.hpp"
#include "support/loopback_server.hpp"

namespace jigsaw {
namespace {

using namespace testing;

/// The game with its event collector on a real server of the test's.
class CollectorInGame : public GameTest {
protected:
    // The server must run before its address can be put into the settings, and these are added
    // with the game stopped, for the next start to read. The start made here does not use up the
    // first launch: the collector reports that at the first Launch.
    void SetUp() override {
        game.Start();
        server.emplace();
        server->Route("/event", {.code = 201});
        server->Route("/events/", {.code = 201});
        game.Quit();
        game.AddSettings(fmt::format("collector: {{address: '{}'}}", server->Url()));
    }

    // Quitting first lets the same call serve as first start and as restart. The second spent
    // waiting at the end is time in focus and appears in the session durations below.
    void Launch() {
        game.Quit();
        game.Start();
        server->Attach();
        game.WaitProjectInitialized();
        WaitForEvents();
    }

    /// Waits until every single event made so far has arrived.
    void WaitForEvents() { game.Seconds(1); }

    /// The events that have arrived alone since the last call, one request each.
    std::vector<Json> TakeEvents() {
        std::vector<Json> events;
        for (; taken < server->requests.size(); ++taken) {
            const LoopbackServer::Request& request = server->requests[taken];
            // The cursor moves past batches as well, so they are skipped for good.
            if (request.target == "/events/") continue;
            EXPECT_EQ(request.target, "/event");
            EXPECT_EQ(request.headers.GetOr("content-type", ""), "application/x-www-form-urlencoded");
            EXPECT_THAT(request.body, StartsWith("event="));
            // 6 is the length of "event=", checked just above; the rest is the URL-escaped JSON of
            // one event.
            events.push_back(Json::Parse(UnescapeUrl(std::string_view(request.body).substr(6))));
        }
        return events;
    }

    static std::vector<std::string> Names(const std::vector<Json>& events) {
        std::vector<std::string> names;
        // The outer "event_data" holds the name. An inner one of the same name, where there is
        // one, holds the parameters, hence the doubled lookups in the tests.
        for (const Json& event : events) names.push_back(event.At("event_data").At("event_name").AsString());
        return names;
    }

    /// Without the game's own events, such as those of the ads.
    static std::vector<Json> SessionEvents(std::vector<Json> events) {
        // Works on its own copy of the list, so the caller keeps all the events.
        std::erase_if(events, [](const Json& event) {
            const std::string& name = event.At("event_data").At("event_name").AsString();
            return name != "first_launch" && name != "new_session" && name != "end_session";
        });
        return events;
    }

    std::optional<LoopbackServer> server;
    std::size_t taken = 0;
};

TEST_F(CollectorInGame, TheFirstStartPostsFirstLaunchThenANewSessionWithTheGamesState) {
    Launch();
    const std::vector<Json> events = SessionEvents(TakeEvents());
    ASSERT_THAT(Names(events), ElementsAre("first_launch", "new_session"));
    EXPECT_EQ(events[0].At("event_data").Dump(), R"({"event_name":"first_launch"})");
    EXPECT_EQ(events[1].At("event_data").At("event_data").Dump(), R"({"state":"default"})");

    const Json& main = events[1].At("main_data");
    // The size and both ends pin the set and order of the members, so a new field has to be
    // counted here.
    EXPECT_THAT(main.Members(), SizeIs(20));
    EXPECT_EQ(main.Members().front().first, "event_id");
    EXPECT_EQ(main.Members().back().first, "install_package");
    EXPECT_EQ(main.At("session_number").AsInteger(), 1);
    EXPECT_EQ(main.At("attribution_id").AsString(), game.UserProperty("attribution_id"));

    // The balance is asked of the wallet, so the expectation does not depend on how many coins a
    // new player gets.
    const int coins = game.Resolve<IServiceWallet>().GetCurrencyAmount("coins");
    EXPECT_EQ(events[1].At("state").Dump(),
              fmt::format(R"({{"puzzles_completed":0,"coins_balance":{}}})", coins));
}

TEST_F(CollectorInGame, ASessionCountsOnlyItsTimeInFocusAndEndsAfterMoreThanTenMinutesAway) {
    Launch();
    // Drops the events of the start, so that the next read shows what the absences caused.
    TakeEvents();
    const auto away = [&](double seconds) {
        game.SetFocused(false);
        game.Seconds(seconds);
        game.SetFocused(true);
        WaitForEvents();
    };
    game.Seconds(29);  // After the second of `Launch`.
    // Exactly 600 seconds away is still within the limit, while the 601 below are beyond it.
    away(600);
    EXPECT_THAT(Names(SessionEvents(TakeEvents())), IsEmpty());
    game.Seconds(39);  // After the second of `away`.
    away(601);
    const std::vector<Json> events = SessionEvents(TakeEvents());
    ASSERT_THAT(Names(events), ElementsAre("end_session", "new_session"));
    // The time in focus is 1 + 29 seconds before the first absence and 1 + 39 after it, together
    // 70. Neither the 600 nor the 601 seconds away are counted, and the number is sent as a
    // string.
    EXPECT_EQ(events[0].At("event_data").At("event_data").Dump(), R"({"session_duration":"70"})");
    EXPECT_EQ(events[1].At("event_data").At("event_data").Dump(), R"({"state":"background"})");
    EXPECT_EQ(events[1].At("main_data").At("session_number").AsInteger(), 2);
}

TEST_F(CollectorInGame, TheNextStartSendsTheEndOfTheLastSessionAndAKillSendsItNoSecondTime) {
    Launch();
    game.Seconds(20);
    // Quits in an orderly way, so the end of the session is kept and goes out at this start, ahead
    // of the new session. Nothing was taken in between, so the read shows the events of both
    // starts.
    Launch();
    EXPECT_THAT(Names(SessionEvents(TakeEvents())),
                ElementsAre("first_launch", "new_session", "end_session", "new_session"));
    // The killed run leaves no end of its own. An end_session after it could only be the previous
    // one sent twice.
    game.Kill();
    Launch();
    EXPECT_THAT(Names(SessionEvents(TakeEvents())), ElementsAre("new_session"));
}

TEST_F(CollectorInGame, TheRemoteConfigurationChoosesTheEventsAndTheAbGroupLabelsThem) {
    game.SetRemote(KeyRemoteConfig::VqBiConfig, R"('{"EventList":["screens"]}')");
    game.SetRemote(KeyRemoteConfig::VqAbSegKeywords, "b");
    Launch();
    TakeEvents();
    Launch();
    const std::vector<Json> events = TakeEvents();
    ASSERT_THAT(Names(events), Each(Eq("screens")));
    // Each is satisfied by an empty list, so this check gives the one above its meaning and makes
    // front() below valid.
    ASSERT_THAT(events, Not(IsEmpty()));
    EXPECT_EQ(events.front().At("main_data").At("ab_test_group").AsString(), "b");
}

TEST_F(CollectorInGame, EventsThatThePeerRefusedGoInABatchWithTheSameIdsAtTheNextStart) {
    server->Route("/event", {.code = 503});
    Launch();
    const auto queued = [&] {
        std::vector<std::string> ids;
        // A file that is missing reads as empty, so no file and an emptied file both mean that
        // nothing is queued. Otherwise each line is one event.
        const std::string text = TryReadFile(game.dataFolder / "BI/Events/0").value_or("");
        for (const std::string& line : Split(text, '\n', EmptyParts::Drop))
            ids.push_back(Json::Parse(line).At("main_data").At("event_id").AsString());
        return ids;
    };
    const std::vector<std::string> refused = queued();
    EXPECT_THAT(refused, SizeIs(Ge(2u)));

    server->Route("/event", {.code = 201});
    Launch();
    // Forgets what came during the launch: the batch is expected in the five seconds that follow.
    server->requests.clear();
    game.Seconds(5);
    std::vector<std::string> batched;
    for (const LoopbackServer::Request& request : server->requests) {
        if (request.target != "/events/") continue;
        EXPECT_EQ(request.headers.GetOr("content-type", ""), "application/json");
        const Json batch = Json::Parse(request.body);
        for (const Json& event : batch.Items())
            batched.push_back(event.At("main_data").At("event_id").AsString());
    }
    // A superset, because events made after the refused ones may travel in the same batches.
    EXPECT_THAT(batched, IsSupersetOf(refused));
    EXPECT_THAT(queued(), IsEmpty());
}

TEST_F(CollectorInGame, AQuitCutsTheRequestsAndTheCountdownOnlyOnceTheSessionIsSavedAndLosesNoEvent) {
    // The first event is refused and waits for its batch's countdown; the others wait for their answers.
    server->Script("/event", {{.code = 503}, LoopbackServer::Reply::Never()});
    // An ad that loads as the wait for the events ends would be reported too late to be counted.
    game.AddSettings("ads: {loadSec: 0.5}");
    Launch();
    const auto ids = [&](std::string_view path) { return CollectorEventIds(*server, path); };
    const std::vector<std::string> sent = ids("/event");
    // At least two are needed: one to be refused and one to be left without an answer.
    ASSERT_THAT(sent, SizeIs(Ge(2u)));
    ASSERT_THAT(ids("/events/"), IsEmpty());
    game.Quit();

    // Neither the unanswered requests nor the countdown came to an end: each event is where it waited.
    const auto lines = [&](const char* file) {
        return Split(TryReadFile(game.dataFolder / file).value_or(""), '\n', EmptyParts::Drop);
    };
    EXPECT_THAT(lines("BI/Events/0"), SizeIs(1));
    // All but the refused event were still waiting for an answer. With three sent, one line is in
    // the queue above and two are here.
    EXPECT_THAT(lines("BI/CacheBucket/Events/-1"), SizeIs(sent.size() - 1));

    server->requests.clear();
    // The cursor has to go back with the cleared list, or TakeEvents would skip the first new
    // requests.
    taken = 0;
    server->Route("/event", {.code = 201});
    Launch();
    game.Seconds(3);
    // Every event of the first run arrives under its old id exactly once: a missing, doubled or
    // additional one would fail.
    EXPECT_THAT(ids("/events/"), UnorderedElementsAreArray(sent));
    const std::vector<Json> events = SessionEvents(TakeEvents());
    ASSERT_THAT(Names(events), ElementsAre("end_session", "new_session"));
    // Captured by the quit, after the second of `Launch`.
    EXPECT_EQ(events[0].At("event_data").At("event_data").Dump(), R"({"session_duration":"1"})");
}

}  // namespace
}  // namespace jigsaw
