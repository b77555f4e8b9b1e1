/*
 * Sends requests to a server on the loopback interface and checks how each outcome is reported.
 * Failures on the way, such as a cut connection, a timeout or a cancellation, come back as a
 * status in the response, while an address that cannot be used throws. Await runs the runtime
 * until a task is done, so the tests read in sequence although the requests are asynchronous. File
 * addresses and registered schemes go through the same SendHttp.
 */
#include "engine/net/http.hpp"

#include "engine/core/files.hpp"
#include "engine/net/url.hpp"
#include "engine/task/wait.hpp"
#include "support/loopback_server.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using enum WebRequestStatus;
using Reply = LoopbackServer::Reply;
using testing::_;
using testing::FieldsAre;

class Http : public RuntimeTest {
protected:
    HttpResponse Get(std::string url) { return Await(SendHttp({std::move(url)})); }

    LoopbackServer server;
};

TEST_F(Http, TellsAConnectionErrorFromAStatus) {
    const std::string large(3 << 20, '\xFF');
    server.Route("/a%20picture", {.body = large});
    server.Route("/moved", {.code = 302, .headers = {"Location: /a%20picture"}});
    server.Route("/busy", {.code = 503, .body = "later"});
    server.Route("/cut", {.body = "half", .manner = Reply::Manner::CutOff});

    // The space is escaped on the way out and so matches the route with %20. The bodies are
    // compared inside EXPECT_TRUE so that a failure does not print 3 MiB.
    EXPECT_TRUE(Get(server.Url("/a picture")).body == large);
    EXPECT_TRUE(Get(server.Url("/moved")).body == large);
    EXPECT_THAT(Get(server.Url("/busy")), FieldsAre(ProtocolError, 503, "later", _));
    // Half a body is not handed over: code 0 and an empty text, unlike the 503 above, which keeps
    // both its code and its body.
    EXPECT_THAT(Get(server.Url("/cut")), FieldsAre(ConnectionError, 0, "", _));
    EXPECT_EQ(Await(SendHttp({.url = server.Url("/moved"), .maxResponseBytes = 1000})).status,
              DataProcessingError);
    server.Stop();
    EXPECT_THAT(Get(server.Url("/busy")), FieldsAre(ConnectionError, 0, "", _));

    for (const char* url : {"", "no/scheme", "ftp://127.0.0.1/", "http://", "http://127.0.0.1:port/"}) {
        EXPECT_THROW(Get(url), std::invalid_argument) << url;
    }
}

TEST_F(Http, PostsFormsAndRawBodies) {
    server.Script("/event", {{.code = 500}, {.code = 201}});
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    const std::string raw("[\0]", 3);
    EXPECT_EQ(Await(SendHttp(HttpRequest::PostForm(server.Url("/event"), {{"a", "1 & 2"}, {"b", "é"}}))).code,
              500);
    EXPECT_EQ(Await(SendHttp(HttpRequest::Post(server.Url("/event"), "application/json", raw))).code, 201);

    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_THAT(server.requests[0], FieldsAre("POST", "/event", _, "a=1+%26+2&b=%c3%a9"));
    EXPECT_EQ(server.requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.requests[1].headers.at("content-type"), "application/json");
    EXPECT_EQ(server.requests[1].body, raw);
}

TEST_F(Http, ASilentServerIsDroppedOnTimeWhileOthersAnswer) {
    server.Route("/silent", Reply::Never());
    server.Route("/slow", {.delaySeconds = 9});
    // With game time stopped, the delays and the timeout below must run on real time to end at
    // all.
    Time::SetScale(0);
    const auto silent = SendHttp({server.Url("/silent")});
    // The slow answer comes after 9 seconds, inside the limit of 10, while the silent request,
    // sent first, is still waiting.
    EXPECT_TRUE(Get(server.Url("/slow")).Succeeded());
    EXPECT_TRUE(silent.IsPending());
    EXPECT_THAT(Await(silent), FieldsAre(ConnectionError, 0, "", "Request timeout"));
    EXPECT_NEAR(Time::Realtime(), 10, 0.05);
    Frames(2);
    EXPECT_EQ(server.OpenConnections(), 0u);
}

TEST_F(Http, CancellationEndsTheRequestWithAStatus) {
    server.Route("/", Reply::Never());
    const CancellationSource source;
    const auto request = SendHttp({server.Url("/")}, source.Token());
    // Waits until the server has the request, so the cancellation hits one that is under way.
    RunUntil([&] { return !server.requests.empty(); });
    source.Cancel();
    Frames();
    EXPECT_EQ(request.Result().status, ConnectionError);

    // With a token that is already canceled nothing is sent: the server's count stays at 1.
    EXPECT_EQ(Await(SendHttp({server.Url("/")}, source.Token())).status, ConnectionError);
    Frames(10);
    EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(Http, QuittingInTheMiddleOfARequestEndsCleanly) {
    server.Route("/", Reply::Never());
    // The address is a parameter and not a capture, because a coroutine copies its parameters into
    // its own frame, while the lambda object is gone after this statement.
    const Task<> waiter = [](std::string url) -> Task<> { co_await SendHttp({url}); }(server.Url("/"));
    RunUntil([&] { return !server.requests.empty(); });
    runtime.reset();
    EXPECT_EQ(waiter.Status(), TaskStatus::Canceled);
}

TEST_F(Http, FilesAreServedOnlyFromTheGamesOwnFolders) {
    const std::string folder = "file://" + DataFolder().string();
    WriteFile(DataFolder() / "cache/a b+c.jpg", "picture");
    std::filesystem::create_directory_symlink("/etc", DataFolder() / "link");
    EXPECT_THAT(Get(folder + "/cache/a b+c.jpg"), FieldsAre(Success, 200, "picture", ""));
    EXPECT_EQ(Get(folder + "/missing").code, 404);
    // A missing file in an allowed folder is a 404; the addresses below, outside those folders,
    // give 403 instead.
    EXPECT_EQ(Get("file://" + (ShareFolder() / "generated/missing").string()).code, 404);

    // In turn: a scheme in capitals, a climb with "..", a link that leads outside, and a folder
    // whose name merely begins with the allowed folder's name.
    for (const std::string& url :
         {std::string("FILE:///etc/passwd"), folder + "/../../../../../../etc/passwd",
          folder + "/link/passwd", folder + "-sibling/file"}) {
        EXPECT_THAT(Get(url), FieldsAre(ProtocolError, 403, "", _)) << url;
    }

    // The file exists and could be read directly, but a web address may not redirect to it.
    server.Route("/", {.code = 302, .headers = {"Location: " + folder + "/cache/a%20b+c.jpg"}});
    EXPECT_THAT(Get(server.Url("/")), FieldsAre(ConnectionError, 0, "", _));
}

TEST_F(Http, ARegisteredSchemeIsHeldToTheSameLimits) {
    Subscription scheme = RegisterUrlScheme("content", [](HttpRequest request) -> Task<HttpResponse> {
        // 60 seconds are well past the limit, so the caller gets its timeout without waiting for
        // this handler.
        if (request.url.ends_with("stall")) co_await DelayRealtime(60);
        if (request.url.ends_with("fail")) throw std::runtime_error("broken");
        co_return HttpResponse::Answer(200, std::string(WithoutScheme(request.url)));
    });
    EXPECT_EQ(Get("content://pack/1").body, "pack/1");
    EXPECT_THAT(Get("content://fail"), FieldsAre(ConnectionError, 0, "", "broken"));
    EXPECT_THAT(Get("content://stall"), FieldsAre(ConnectionError, 0, "", "Request timeout"));
    // The answer "pack/1" has 6 bytes, one more than allowed.
    EXPECT_EQ(Await(SendHttp({.url = "content://pack/1", .maxResponseBytes = 5})).status,
              DataProcessingError);
    // Ends the registration, after which the scheme is as unknown as any other.
    scheme.Dispose();
    EXPECT_THROW(Get("content://pack/1"), std::invalid_argument);
}

TEST(Url, EscapesAsAFormField) {
    // Spaces become "+" and escapes use lower-case digits; a literal plus must be escaped, or it
    // would read back as a space.
    EXPECT_EQ(EscapeUrl("Help: 1+1 é-._~*()"), "Help%3a+1%2b1+%c3%a9-._~*()");
    EXPECT_EQ(UnescapeUrl("a+b%2Bc%c3%a9"), "a b+cé");
    // A percent sign without two hex digits after it stays as it is, also at the end of the text.
    EXPECT_EQ(UnescapeUrl("%zz 100% %4"), "%zz 100% %4");
}

}  // namespace
}  // namespace jigsaw
