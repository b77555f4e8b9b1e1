/*
 * Sends events and batches through the adapter to a loopback server, and checks the bytes that
 * arrive, the status each answer is given and what is logged. ConnectionError is the status that
 * makes an event worth another try, so the classing decides what is sent again. The adapter
 * follows the settings object it was built with, which is why tests can change addresses and the
 * timeout there after construction.
 */
#include "services/collector/request_adapter.hpp"

#include <gmock/gmock.h>

#include "collector_test.hpp"
#include "engine/net/url.hpp"
#include "services/collector/bi_settings.hpp"
#include "support/loopback_server.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

using Reply = LoopbackServer::Reply;
using testing::IsEmpty;
using testing::SizeIs;

class CollectorRequests : public RuntimeTest {
protected:
    CollectorRequests() {
        settings.Config().SingleRequestUrl = server.Url("/event");
        settings.Config().BatchRequestUrl = server.Url("/events/");
    }

    LoopbackServer server;
    BiSettings settings;
    collector_test::RecordingLogger recorded;
    // Last on purpose: it is built from the settings and the recorder's logger, so both must exist
    // before it.
    RequestAdapter adapter{settings, recorded.logger};
};

TEST_F(CollectorRequests, OnlyTheAnswersWorthAnotherTryAreToBeSentAgain) {
    struct Case {
        int code;
        RequestStatusCode status;
    };
    // The codes sit at the edges of the ranges. Of the 2xx codes here 201 alone is a success; 401,
    // 499, 501, 503 and 599 are worth a retry, while 400, 500 and 600 are not.
    for (const Case& c :
         {Case{201, RequestStatusCode::Success}, Case{200, RequestStatusCode::UndefinedException},
          Case{204, RequestStatusCode::UndefinedException}, Case{400, RequestStatusCode::UndefinedException},
          Case{401, RequestStatusCode::ConnectionError}, Case{499, RequestStatusCode::ConnectionError},
          Case{500, RequestStatusCode::UndefinedException}, Case{501, RequestStatusCode::ConnectionError},
          Case{503, RequestStatusCode::ConnectionError}, Case{599, RequestStatusCode::ConnectionError},
          Case{600, RequestStatusCode::UndefinedException}}) {
        server.Route("/event", {.code = c.code});
        recorded.failures.clear();
        const RequestResultInfo result = Await(adapter.SendEventJson(R"({"a":1})"));
        EXPECT_EQ(result.StatusCode, c.status) << c.code;
        EXPECT_EQ(result.ResponseCode, c.code);
        // The status does not decide what is logged: 200 and 204 are UndefinedException too but
        // record no failure, which starts at 400.
        EXPECT_THAT(recorded.failures, SizeIs(c.code >= 400 ? 1 : 0)) << c.code;
    }
}

TEST_F(CollectorRequests, NoAnswerIsAConnectionErrorWithCodeZero) {
    settings.Config().EventsSendingTimeout = 3;
    server.Route("/events/", Reply::Never());
    const Task<RequestResultInfo> timedOut = adapter.SendEventsBatch("[]");
    // Still short of the timeout of 3, so a task that is pending here shows that the later result
    // comes from the timeout and not from an earlier failure.
    Seconds(2.5);
    EXPECT_TRUE(timedOut.IsPending());
    const RequestResultInfo result = Await(timedOut);
    EXPECT_EQ(result.ToString(), "status code = ConnectionError, response code = 0");

    // Now the connection itself fails, where before it stayed without an answer. Both end in the
    // same status, and each adds one failure, which makes the 2 below.
    server.Stop();
    EXPECT_EQ(Await(adapter.SendEventJson("{}")).StatusCode, RequestStatusCode::ConnectionError);
    EXPECT_THAT(recorded.failures, SizeIs(2));
}

TEST_F(CollectorRequests, AnEventGoesAsAFormFieldAndABatchAsItsJsonText) {
    server.Route("/event", {.code = 201});
    server.Route("/events/", {.code = 201});
    // The ampersand is the point of this text: unescaped it would end the form field after "a b"
    // and start another one at "c".
    Await(adapter.SendEventJson(R"({"n":"a b&c"})"));
    Await(adapter.SendEventsBatch(R"([{"a":1}])"));

    ASSERT_THAT(server.requests, SizeIs(2));
    EXPECT_EQ(server.requests[0].method, "POST");
    EXPECT_EQ(server.requests[0].headers.GetOr("content-type", ""), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.requests[0].body, "event=" + EscapeUrl(R"({"n":"a b&c"})"));
    EXPECT_EQ(server.requests[1].target, "/events/");
    EXPECT_EQ(server.requests[1].headers.GetOr("content-type", ""), "application/json");
    EXPECT_EQ(server.requests[1].body, R"([{"a":1}])");
    // The log shows the event unescaped, as it was handed in. Index 0 is the first send because
    // RecordingLogger clears the lines written during its set-up.
    EXPECT_EQ(recorded.lines[0], "Sending event :\n{\"n\":\"a b&c\"}");
    EXPECT_EQ(recorded.lines[1], "Sent event: status code = Success, response code = 201");
}

TEST_F(CollectorRequests, AnAddressThatIsNotOnTheWebIsRefusedBeforeSending) {
    for (const std::string url : {"file:///etc/passwd", "content://picture", "ftp://host/event"}) {
        settings.Config().SingleRequestUrl = url;
        // The refusal reaches the caller as an exception and not as a RequestResultInfo, so
        // looking at the status alone is not enough to notice it.
        EXPECT_THROW(Await(adapter.SendEventJson("{}")), std::invalid_argument) << url;
    }
    EXPECT_THAT(server.requests, IsEmpty());
}

}  // namespace
}  // namespace jigsaw::inline services::collector
