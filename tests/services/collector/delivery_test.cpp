/*
 * Runs the whole client against a loopback server that plays the collector, and follows its
 * start-up events over both routes: a form post for each event, and a batch for those that were
 * not accepted alone. Replies are routed before the client starts, and a few frames pass after the
 * requests arrive so that the answers are handled before the queue file is read. That file is what
 * carries an unaccepted event past a refusal or a killed run.
 */
#include "collector_test.hpp"
#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/net/url.hpp"
#include "engine/reflect/json.hpp"
#include "platform/geo_lookup.hpp"
#include "services/collector/bi_analytics.hpp"
#include "services/collector/properties.hpp"
#include "support/loopback_server.hpp"

namespace jigsaw::collector_test {
namespace {

using namespace testing;
using namespace services::collector;
using Reply = LoopbackServer::Reply;

class Coins final : public BaseProperty<int> {
public:
    std::string_view Key() const override { return "coins_balance"; }
    int Value() override { return 120; }
};

/// The whole client over the real sending side and a real collector.
class Delivery : public CollectorTest {
protected:
    void Start() {
        client.emplace();
        // Set before the configuration and Init(), so that a failure during start-up is caught
        // too.
        client->SetExceptionFunc(
            [this](LogTag, const std::exception_ptr& error) { failures.push_back(MessageOf(error)); });
        client->SetConfig(
            Json::Object({{"SingleRequestUrl", server.Url("/event")},
                          {"BatchRequestUrl", server.Url("/events/")},
                          {"EventList", Json::Array({"first_launch", "new_session", "end_session"})}})
                .Dump());
        client->Init({&coins}, "attribution-1");
    }

    void Kill() {
        // The order matters: the client is destroyed while the runtime it ran on still exists, and
        // the server is attached again once the new runtime stands.
        client.reset();
        Restart();
        server.Attach();
    }

    std::vector<std::string> Ids(std::string_view path) const { return CollectorEventIds(server, path); }

    // One line for each waiting event; an empty text means that nothing waits.
    std::string Queued() const { return ReadFile(DataFolder() / "BI" / "Events" / "0"); }

    LoopbackServer server;
    GeoLookupStandIn geoLookup;
    Coins coins;
    std::vector<std::string> failures;
    std::optional<BiAnalyticsImp> client;
};

TEST_F(Delivery, TheFirstStartPostsItsTwoEventsAsFormsAndQueuesNothing) {
    server.Route("/event", {.code = 201});
    Start();
    RunUntil([&] { return server.requests.size() == 2; });
    Frames(2);
    for (const LoopbackServer::Request& request : server.requests) {
        EXPECT_EQ(request.target, "/event");
        EXPECT_THAT(request.body, StartsWith("event="));
    }
    EXPECT_EQ(Queued(), "");
}

TEST_F(Delivery, EventsTheCollectorCouldNotTakeGoAsABatchWithTheSameIds) {
    server.Route("/event", {.code = 503});
    server.Route("/events/", {.code = 201});
    Start();
    RunUntil([&] { return server.requests.size() == 2; });
    Frames(2);
    EXPECT_THAT(Split(Queued(), '\n', EmptyParts::Drop), SizeIs(2));

    Seconds(2.1);
    RunUntil([&] { return !Ids("/events/").empty(); }, 1);
    // The retry must repeat the ids of the first attempt, in the same order, because the id is
    // what tells a repeated event from a new one.
    EXPECT_EQ(Ids("/events/"), Ids("/event"));
    Frames(2);
    EXPECT_EQ(Queued(), "");
}

TEST_F(Delivery, AnEventInFlightWhenTheGameWasKilledArrivesInABatchAtTheNextStart) {
    server.Route("/event", Reply::Never());
    Start();
    RunUntil([&] { return server.requests.size() == 2; });
    // Taken before Kill() and the clearing of the requests, since Ids() reads the server's list,
    // which afterwards holds the second run alone.
    const std::vector<std::string> unanswered = Ids("/event");
    Kill();

    server.requests.clear();
    server.Route("/event", {.code = 201});
    server.Route("/events/", {.code = 201});
    Start();
    Seconds(3);
    EXPECT_EQ(Ids("/events/"), unanswered);
    // The second run posts new events of its own to this route. An old one among them would be
    // delivered twice, as it already went in the batch.
    EXPECT_THAT(Ids("/event"), Not(testing::Contains(unanswered[0])));
}

TEST_F(Delivery, AQueueThatCannotStartIsReportedAndEventsStillGoOutAlone) {
    server.Route("/event", {.code = 201});
    // A plain file stands where the queue needs its folder. That costs one reported failure naming
    // the path, but sending events alone does not depend on the queue.
    WriteFile(DataFolder() / "BI" / "Events", "not a folder");
    Start();
    RunUntil([&] { return server.requests.size() == 2; });
    Frames(2);
    EXPECT_THAT(failures, ElementsAre(HasSubstr("BI/Events")));
    EXPECT_THAT(Ids("/event"), SizeIs(2));
}

}  // namespace
}  // namespace jigsaw::collector_test
