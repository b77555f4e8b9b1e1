#include "platform/analytics/event_collector.hpp"

#include "engine/core/files.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using EventCollector = RuntimeTest;

TEST_F(EventCollector, WithNoHostNamedTheStandInTakesBothRequestsAndKeepsTheirEvents) {
    // Has to live while the requests are sent, as it is what answers them.
    const EventCollectorStandIn standIn;
    const HttpResponse single =
        Await(SendHttp(HttpRequest::PostForm(EventCollectorUrl("/event"), {{"event", R"({"n":"a b"})"}})));
    const HttpResponse batch = Await(SendHttp(
        HttpRequest::Post(EventCollectorUrl("/events/"), "application/json", R"([{"n":1},{"n":2}])")));
    const HttpResponse other =
        Await(SendHttp(HttpRequest::Post(EventCollectorUrl("/other"), "text/plain", "")));
    // Lets frames pass before the journal file is read.
    Frames();

    EXPECT_EQ(single.code, 201);
    EXPECT_EQ(batch.code, 201);
    EXPECT_EQ(other.code, 404);
    // The request to the unknown path got 404 and is not counted.
    EXPECT_EQ(standIn.Requests(), 2);
    // The form's event is stored as JSON, not as a quoted string. The batch of two becomes two
    // lines, each marked as batch.
    EXPECT_EQ(ReadFile(DataFolder() / "stand_ins/collector.jsonl"),
              "{\"event\":{\"n\":\"a "
              "b\"}}\n{\"event\":{\"n\":1},\"batch\":true}\n{\"event\":{\"n\":2},\"batch\":true}\n");
}

TEST_F(EventCollector, TakesOnlyWebAddressesBesidesItsOwn) {
    EXPECT_TRUE(IsEventCollectorUrl(EventCollectorUrl("/event")));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(IsEventCollectorUrl("HTTPS://events.example.com/event"));
    EXPECT_TRUE(IsEventCollectorUrl("http://127.0.0.1:8080/events/"));
    EXPECT_FALSE(IsEventCollectorUrl("file:///tmp/event"));
    EXPECT_FALSE(IsEventCollectorUrl("content://event"));
    EXPECT_FALSE(IsEventCollectorUrl("/event"));
}

}  // namespace
}  // namespace jigsaw
