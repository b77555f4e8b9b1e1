/*
 * Drives the request service against a loopback server and real files. An event is first posted
 * alone to /event while its line is kept in the in-flight bucket; a 503 moves it to the stored
 * queue, whose events go to /events/ in batches. A batch waits for a countdown or until it is
 * full, and a cooldown separates it from the next. The answer then decides whether its events are
 * kept or removed. Tests script the server's answers, then advance frames and seconds themselves
 * and compare the requests with both files.
 */
#include "services/collector/request_events_sending_organizer.hpp"

#include <gmock/gmock.h>

#include "collector_test.hpp"
#include "engine/core/files.hpp"
#include "engine/net/url.hpp"
#include "engine/reflect/json.hpp"
#include "engine/task/time.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/events_validator.hpp"
#include "support/loopback_server.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

using Reply = LoopbackServer::Reply;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
namespace fs = std::filesystem;

/// The sending side that the request service builds, over real files and a real server, as a run of the game
/// holds it. The events are texts made beforehand, which the service sends as they are.
class SendingEvents : public RuntimeTest {
protected:
    // The constructor makes this the only name in EventList, so the filter lets the events
    // through.
    static constexpr auto Name = "stored_event";

    SendingEvents() {
        settings.Config().SingleRequestUrl = server.Url("/event");
        settings.Config().BatchRequestUrl = server.Url("/events/");
        settings.Config().EventList = {Name};
        // By default both paths answer 201, the code that counts as delivered. Tests replace a
        // route where they need a refusal.
        server.Route("/event", {.code = 201});
        server.Route("/events/", {.code = 201});
    }

    ~SendingEvents() override { Stop(); }

    // Ends the earlier run first, so that two never work on the same files. Initialize then picks
    // up what that run left behind.
    void Start() {
        Stop();
        run.emplace(data, settings, handler, validator, recorded.logger, filter);
        run->Initialize();
    }

    /// Ends the run as a kill does: whatever is in flight stays unanswered.
    void Stop() { run.reset(); }

    void Send(const std::string& event) { run->SendEventCached(Name, event); }

    /// The events of the requests to that path, in order.
    std::vector<std::string> Received(std::string_view path) const {
        std::vector<std::string> events;
        for (const LoopbackServer::Request& request : server.requests) {
            if (request.target != path) continue;
            if (path == "/event") {
                // A single request carries the event URL-escaped behind a prefix of six
                // characters.
                events.push_back(UnescapeUrl(std::string_view(request.body).substr(6)));
            } else {
                // A batch is a JSON array. Comparing its items with Event relies on Dump giving
                // back the same compact text.
                const Json batch = Json::Parse(request.body);
                for (const Json& event : batch.Items()) events.push_back(event.Dump());
            }
        }
        return events;
    }

    // Counts requests and not deliveries, so a refused batch and its repeat make two.
    std::size_t Batches() const {
        return std::ranges::count(server.requests, std::string("/events/"), &LoopbackServer::Request::target);
    }

    // Waiting events are looked for in bucket 0 only, and events in flight in bucket -1 of a
    // separate folder. An event moves from the second to the first when it is to be sent again.
    std::string Queued() const { return ReadFile(DataFolder() / "BI" / "Events" / "0"); }
    std::string InFlight() const { return ReadFile(DataFolder() / "BI" / "CacheBucket" / "Events" / "-1"); }

    /// An event of about that many bytes in memory.
    static std::string Event(int id, int bytes = 80) {
        // For id 1 the head has 37 characters. At 80 bytes, or 40 characters, that leaves 40 - 37
        // - 2 = 1 for padding, the 2 being the closing quote and brace. A longer id can use up the
        // space: the padding stops at zero and the text comes out slightly longer.
        const std::string head = R"({"main_data":{"event_id":")" + std::to_string(id) + R"("},"pad":")";
        return head + std::string(std::max<int>(0, bytes / 2 - static_cast<int>(head.size()) - 2), 'x') +
               "\"}";
    }

    /// The ids that the collector confirmed, as the validator counts them.
    std::string Confirmed() { return data.GetString("TestValidatorSentEventsIdMap", ""); }

    LoopbackServer server;
    BiSettings settings;
    InternalDataContainer data;
    EventsReceiveAndSendValidator validator{data};
    collector_test::RecordingLogger recorded;
    EventsFilter filter{settings, recorded.logger};
    FinalEventFormHandler handler{{}};
    // Declared last, so it is destroyed before the settings, data and handlers it was built with.
    std::optional<RequestService> run;
};

TEST_F(SendingEvents, AnEventTheCollectorCouldNotTakeGoesInABatchAfterTheCountdown) {
    server.Route("/event", {.code = 503});
    validator.SetEnabled(true);
    Start();
    Send(Event(1));
    Send(Event(2));
    RunUntil([&] { return server.requests.size() == 2; });
    // The server has seen both requests by now; these frames let the game handle the answers.
    Frames(2);
    EXPECT_EQ(Queued(), Event(1) + "\n" + Event(2) + "\n");
    EXPECT_EQ(InFlight(), "");

    // Brackets the countdown: no batch after 1.9 seconds, one due by about 2.1.
    Seconds(1.9);
    EXPECT_EQ(Batches(), 0);
    Seconds(0.2);
    RunUntil([&] { return Batches() == 1; }, 1);
    EXPECT_THAT(Received("/events/"), ElementsAre(Event(1), Event(2)));
    Frames(2);
    EXPECT_EQ(Queued(), "");
    EXPECT_THAT(Confirmed(), AllOf(HasSubstr(R"("1":1)"), HasSubstr(R"("2":1)")));
}

TEST_F(SendingEvents, AnAnswerOtherThanUnavailableIsNeverTriedAgain) {
    validator.SetEnabled(true);
    // Each pass is a new run over the same files, so anything left by one code would show up in
    // the next.
    for (int code : {200, 500, 400}) {
        server.requests.clear();
        server.Route("/event", {.code = code});
        Start();
        Send(Event(code));
        // Long enough for a countdown and a retry, so one request in total means the event was
        // given up.
        Seconds(10);
        EXPECT_THAT(server.requests, SizeIs(1)) << code;
        EXPECT_EQ(Queued(), "") << code;
        EXPECT_EQ(InFlight(), "") << code;
    }
    // Even 200 does not count as confirmed.
    EXPECT_THAT(Confirmed(), Not(HasSubstr(":1")));
}

TEST_F(SendingEvents, ABatchIsKeptWhileTheCollectorIsUnavailableAndDroppedWhenItRefuses) {
    server.Route("/event", {.code = 503});
    // The first batch is answered 503 and kept, the second 500 and dropped.
    server.Script("/events/", {{.code = 503}, {.code = 500}});
    validator.SetEnabled(true);
    Start();
    Send(Event(1));
    RunUntil([&] { return Batches() == 1; });
    Send(Event(2));  // Joins the kept batch.
    RunUntil([&] { return Batches() == 2; });
    // Event 1 appears twice because it went in both batches; event 2 was only in the second.
    EXPECT_THAT(Received("/events/"), ElementsAre(Event(1), Event(1), Event(2)));
    Seconds(10);
    EXPECT_EQ(Batches(), 2);
    EXPECT_EQ(Queued(), "");
    EXPECT_THAT(Confirmed(), Not(HasSubstr(":1")));
}

TEST_F(SendingEvents, AFullBatchGoesAtOnceAndTheRestAfterTheCooldown) {
    settings.Config().BatchSize = 400;
    settings.Config().EventsSendingCooldown = 5;
    CreateFolder(DataFolder() / "BI" / "Events");
    // Written before the start, so these events never go to /event and are sent from the queue
    // alone.
    WriteFile(DataFolder() / "BI" / "Events" / "0",
              Event(1, 160) + "\n" + Event(2, 160) + "\n" + Event(3, 160) + "\n" + Event(4, 1000) + "\n");
    Start();
    Frames(2);
    RunUntil([&] { return Batches() == 1; }, 0.2);  // 320 bytes, and the next one would pass 400.
    EXPECT_THAT(Received("/events/"), ElementsAre(Event(1, 160), Event(2, 160)));

    // The cooldown of 5 seconds has not passed yet, although more events are waiting.
    Seconds(4.8);
    EXPECT_EQ(Batches(), 1);
    Seconds(0.3);
    EXPECT_EQ(Batches(), 2);
    Seconds(5);
    // Event 3 went alone because 160 + 1000 is over 400. Event 4 is over the limit by itself and
    // still goes, in a batch of its own, or it would block the queue.
    EXPECT_THAT(Received("/events/"),
                ElementsAre(Event(1, 160), Event(2, 160), Event(3, 160), Event(4, 1000)));
    EXPECT_EQ(Queued(), "");
}

TEST_F(SendingEvents, EventsThatFillTheWaitingBatchSendItAtOnce) {
    // Two events of 200 bytes make 400, over this limit, so they cannot share a batch.
    settings.Config().BatchSize = 300;
    settings.Config().EventsSendingCountdown = 10;
    server.Route("/event", {.code = 503});
    Start();
    Send(Event(1, 200));
    Seconds(1);
    EXPECT_EQ(Batches(), 0);  // Waiting for more.
    Send(Event(2, 200));      // Would pass the limit: the batch is full.
    // Far less than the countdown of 10 seconds, so only the full batch can explain a request
    // here.
    Seconds(0.5);
    EXPECT_THAT(Received("/events/"), ElementsAre(Event(1, 200)));
    Seconds(3);
    EXPECT_THAT(Received("/events/"), ElementsAre(Event(1, 200)));  // The rest waits for its own countdown.
    Seconds(10);
    EXPECT_THAT(Received("/events/"), ElementsAre(Event(1, 200), Event(2, 200)));
}

TEST_F(SendingEvents, AnEventInFlightWhenTheGameDiedGoesInABatchAtTheNextStart) {
    server.Route("/event", Reply::Never());
    Start();
    Send(Event(1));
    RunUntil([&] { return server.requests.size() == 1; });
    // The line is on disk before any answer comes, which is what lets the event outlive a kill.
    EXPECT_EQ(InFlight(), Event(1) + "\n");
    Stop();

    // From here on only the requests of the second run are counted.
    server.requests.clear();
    Start();
    EXPECT_EQ(InFlight(), "");
    // The start moved the line from the in-flight bucket to the queue, so the event goes out in a
    // batch and not alone again.
    EXPECT_EQ(Queued(), Event(1) + "\n");
    Seconds(3);
    EXPECT_THAT(Received("/events/"), ElementsAre(Event(1)));
    EXPECT_THAT(Received("/event"), IsEmpty());
}

TEST_F(SendingEvents, AnEventTheQueueCouldNotStoreStaysInFlightForTheNextStart) {
    const fs::path cache = DataFolder() / "BI" / "CacheBucket";
    // Fails renames outside the CacheBucket folder only: the queue cannot store while the
    // in-flight bucket still works.
    const auto breakTheQueue = [&cache] {
        return InterceptFileSteps([cache](FileStep step, const fs::path& path) {
            return step == FileStep::Rename && !IsInsideFolder(path, cache) ? FileFault::Error
                                                                            : FileFault::None;
        });
    };
    server.Route("/event", {.code = 503});
    Start();
    {
        const Subscription broken = breakTheQueue();
        Send(Event(1));
        RunUntil([&] { return server.requests.size() == 1; });
        Frames(2);
    }
    EXPECT_EQ(Queued(), "");
    // The in-flight line may go only once the queue has stored the event. Removed earlier, the
    // event would now be in neither file.
    EXPECT_EQ(InFlight(), Event(1) + "\n");

    // Nor does a start whose queue cannot store it take the line away.
    Stop();
    {
        const Subscription broken = breakTheQueue();
        Start();
        Frames(2);
    }
    EXPECT_EQ(Queued(), "");
    EXPECT_EQ(InFlight(), Event(1) + "\n");

    // Without the fault the same line finally moves to the queue.
    Stop();
    Start();
    EXPECT_EQ(Queued(), Event(1) + "\n");
    EXPECT_EQ(InFlight(), "");
}

TEST_F(SendingEvents, ATestInstallationBreaksTheBatchAfterEveryComma) {
    data.SetBool("IsTest", true);
    server.Route("/event", {.code = 503});
    Start();
    Send("{\"a\":1}");
    Send("{\"b\":2}");
    Seconds(3);
    // An assertion that stops the test, since the next line reads the last request and needs one
    // to exist.
    ASSERT_EQ(Batches(), 1);
    // Compared as raw text, because parsing the array would hide the line break.
    EXPECT_EQ(server.requests.back().body, "[{\"a\":1},\n{\"b\":2}]");
}

TEST_F(SendingEvents, ABatchThatCannotBeSentIsTriedAgainAfterTheCooldown) {
    server.Route("/event", {.code = 503});
    // Not a web address, so the batch fails before any request leaves.
    settings.Config().BatchRequestUrl = "file:///events/";
    Start();
    Send(Event(1));
    Seconds(3);
    EXPECT_THAT(recorded.failures, testing::Contains(HasSubstr("Not a collector URL")));

    // Changed while the run goes on: the address is taken from the settings at each attempt.
    settings.Config().BatchRequestUrl = server.Url("/events/");
    Seconds(5);
    EXPECT_THAT(Received("/events/"), ElementsAre(Event(1)));
    EXPECT_EQ(Queued(), "");
}

// The callbacks are the client user's. Failing ones must cost no event, nor keep the next batch from going.
TEST_F(SendingEvents, CallbacksOfTheLoggerThatFailLoseNoEventAndHoldNoBatch) {
    struct Failing {
        bool log;
        bool failure;
    };
    Failing failing{};
    // These replace the recording callbacks. They hold failing by reference, so each pass below
    // switches them without setting them again.
    recorded.logger.SetupLog([&](LogTag, std::string_view) {
        if (failing.log) throw std::runtime_error("log");
    });
    recorded.logger.SetupException([&](LogTag, const std::exception_ptr&) {
        if (failing.failure) throw std::runtime_error("failure");
    });
    server.Route("/event", {.code = 503});
    for (const Failing which : {Failing{true, false}, Failing{false, true}, Failing{true, true}}) {
        failing = which;
        server.requests.clear();
        // Each pass needs two batches, so a callback that throws around the first answer must not
        // prevent the second.
        server.Script("/events/", {{.code = 503}, {.code = 201}});
        Start();
        Send(Event(1));
        RunUntil([&] { return Batches() == 2; }, 20);
        EXPECT_THAT(Received("/event"), ElementsAre(Event(1))) << which.log << which.failure;
        EXPECT_THAT(Received("/events/"), ElementsAre(Event(1), Event(1))) << which.log << which.failure;
        Frames(2);
        EXPECT_EQ(Queued(), "") << which.log << which.failure;
        EXPECT_EQ(InFlight(), "") << which.log << which.failure;
        Stop();
    }
}

TEST_F(SendingEvents, AHeldGameHoldsItsBatches) {
    server.Route("/event", {.code = 503});
    Start();
    Send(Event(1));
    Frames(3);
    // Puts the scale back even if the test is left early, since Time is shared beyond this
    // fixture.
    const Finally restore([] { Time::SetScale(1); });
    Time::SetScale(0);
    // At scale 0 these ten seconds add nothing to the countdown, so no batch is sent.
    Seconds(10);
    EXPECT_EQ(Batches(), 0);
    Time::SetScale(1);
    Seconds(3);
    EXPECT_EQ(Batches(), 1);
}

}  // namespace
}  // namespace jigsaw::inline services::collector
