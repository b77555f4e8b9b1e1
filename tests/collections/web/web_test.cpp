/*
 * Sends real requests to a loopback server to check time-outs, sheet parsing and cookies, and
 * tests the URL text helpers without a server. The server's routes decide the replies, and its
 * request log shows what the clients sent.
 */
#include "collections/web/service_load_web_request.hpp"
#include "collections/web/tool_sheet_sync.hpp"
#include "collections/web/url_text.hpp"
#include "support/loopback_server.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class Web : public RuntimeTest {
protected:
    LoopbackServer server;
    ServiceLoadWebRequest service;
};

TEST_F(Web, SilentServerIsDroppedAfterTenSecondsWhileOthersAnswer) {
    server.Route("/silent", LoopbackServer::Reply::Never());
    // Started first and left pending, so its time-out runs while the other two requests are
    // answered.
    const auto silent =
        service.LoadRequest(server.Url("/silent"), {}, std::make_shared<DownloadHandlerBuffer>());

    const ResultLoadWebRequest missing =
        Await(service.LoadRequest(server.Url("/missing"), {}, std::make_shared<DownloadHandlerBuffer>()));
    EXPECT_EQ(missing.Status, WebRequestStatus::ProtocolError);
    EXPECT_EQ(missing.ResponseCode, 404);

    server.Route("/page", {.body = "words"});
    const auto body = std::make_shared<DownloadHandlerBuffer>();
    ResultLoadWebRequest page = Await(service.LoadRequest(server.Url("/page"), {}, body));
    // Disposing twice must do no harm, nor take the caller's buffer with it.
    page.Dispose();
    page.Dispose();
    EXPECT_EQ(body->data, "words") << "the caller's buffer outlives the request";

    EXPECT_EQ(static_cast<int>(Await(silent).Status), 2);
    EXPECT_NEAR(Time::Realtime(), 10, 0.1);
}

TEST_F(Web, SheetKeepsEmptyCells) {
    // Two tabs in a row enclose an empty cell. Both kinds of line ending close a row, and the last
    // one adds no empty row.
    server.Route("/sheets/doc/export", {.body = "a\t\tb\r\nc\n"});

    const auto rows = Await(ToolSheetSync::Sync({"doc", "7"}, {server.Url("/sheets/{0}/export?sheet={1}")}));

    EXPECT_THAT(rows, ElementsAre(ElementsAre("a", "", "b"), ElementsAre("c")));
    EXPECT_EQ(server.requests.at(0).target, "/sheets/doc/export?sheet=7");
    EXPECT_EQ(server.requests.at(0).headers["user-agent"], "SheetSync/1.0");
    EXPECT_THROW(Await(ToolSheetSync::Sync({}, {server.Url("/missing")})), std::runtime_error);

    // With downloading off nothing is sent: the log stays at the two requests made above.
    const OptionsSheetParse offline{.urlTemplate = server.Url("/sheets/{0}/export"), .shouldDownload = false};
    EXPECT_THAT(Await(ToolSheetSync::Sync({"doc", "7"}, offline)), testing::IsEmpty());
    EXPECT_EQ(server.requests.size(), 2u);
}

TEST_F(Web, ClientToolSendsCookiesBack) {
    server.Route("/login", {.headers = {"Set-Cookie: session=42"}});
    const WebClientTool client;

    Await(client.DownloadString(server.Url("/login")));
    // The same client must make both calls, since it holds the cookie that the first reply set.
    Await(client.DownloadString(server.Url("/login")));

    EXPECT_EQ(server.requests.at(1).headers["cookie"], "session=42");
}

TEST(UrlText, LetterTextHasNoPlusForASpace) {
    FormatterEscapeUrl escape;
    FormatterUrlSpaceEncoding spaces;
    const FormatterCompositeUrl formatter({&escape, &spaces});

    EXPECT_EQ(formatter.Format("Help: level 12 & more"), "Help%3a%20level%2012%20%26%20more");
    // A literal plus becomes %2b and a space %20, so the two stay distinct. The accented letter is
    // escaped as its two UTF-8 bytes.
    EXPECT_EQ(formatter.Format("a+é"), "a%2b%c3%a9");
}

TEST(UrlText, QueryKeepsOnlyWholePairs) {
    // A repeated key keeps its last value, so a is 1. Pairs lacking a key, a value or the equals
    // sign are dropped.
    EXPECT_THAT(*HelperHttpQuery::ParseQuery("?a=0&b=x%20y&c=&=d&e&a=1"),
                ElementsAre(Pair("a", "1"), Pair("b", "x y")));
    EXPECT_THAT(*HelperHttpQuery::ParseQuery("   "), IsEmpty());
    EXPECT_FALSE(HelperHttpQuery::ParseQuery(""));
}

}  // namespace
}  // namespace jigsaw
