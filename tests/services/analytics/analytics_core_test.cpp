/*
 * Feeds events and user properties to small recording services and checks what arrives, in which
 * order and after how many frames. What goes in is queued until a service can take it, so the
 * tests step frames by hand and flip a sink's isStarted flag in mid-run to release what has been
 * waiting. The mapper needs no frames: it is checked as a plain function from a YAML table and one
 * event to a name and parameters.
 */
#include <fmt/format.h>

#include "engine/reflect/serialize.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;
using AnalyticsCore = RuntimeTest;

struct BareEvent {
    std::string EventId;
    void BuildEvent(ContainerEventParams&) const {}
};

struct EventSink final : IHandlerAnalyticEvent {
    bool IsInitialized() const override { return isStarted; }
    void SendEvent(const ContainerEventParams& event) override {
        if (event.EventId() == chokesOn) throw std::runtime_error("choked");
        // Ids are joined without a separator, so one string shows order and loss together: "ac"
        // means that b was refused and c still came after a.
        received += event.EventId();
    }

    bool isStarted = true;
    std::string chokesOn;
    std::string received;
};

TEST_F(AnalyticsCore, EachServiceGetsOneEventAFrameAndNoneHoldsUpAnother) {
    EventSink failing;
    EventSink late;
    EventSink sound;
    failing.chokesOn = "b";
    late.isStarted = false;
    ServiceAnalyticEvents service({&failing, &late, &sound});

    // The event with the empty id is dropped and costs no frame: further down, "ab" follows "a"
    // after a single step.
    for (const char* id : {"a", "", "b", "c"}) service.SendEvent(BareEvent{id});
    Frames(3);
    EXPECT_EQ(sound.received, "");

    // Initialize hands over the first waiting event itself, which is why "a" is expected before
    // the loop has run any frame.
    service.Initialize();
    for (const char* expected : {"a", "ab", "abc"}) {
        EXPECT_EQ(sound.received, expected);
        Frames();
    }
    EXPECT_EQ(failing.received, "ac");
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));

    late.isStarted = true;
    for (const char* expected : {"", "a", "ab", "abc"}) {
        EXPECT_EQ(late.received, expected);
        Frames();
    }
}

struct PropertySink final : HandlerAnalyticProperty {
    bool IsInitialized() const override { return isStarted; }
    void ProcessSetProperty(std::string_view, const UserPropertyValue& value) override {
        received.push_back(std::get<int>(value));
    }

    bool isStarted = false;
    std::vector<int> received;
};

TEST_F(AnalyticsCore, PropertiesWaitForTheirServiceAndAreNeverOvertaken) {
    PropertySink first;
    PropertySink second;
    ServiceAnalyticPropertyContainer service({&first, &second});
    service.SetUserProperty("coins", 3);
    service.SetUserProperty("coins", 4);
    Frames(2);
    EXPECT_THAT(first.received, IsEmpty());

    first.isStarted = true;
    // No frame runs between this call and the check, so the call itself must first hand over the
    // waiting 3 and 4 and then its own 5.
    service.SetUserProperty("coins", 5);
    EXPECT_THAT(first.received, ElementsAre(3, 4, 5));

    second.isStarted = true;
    Frames();
    EXPECT_THAT(first.received, ElementsAre(3, 4, 5));
    EXPECT_THAT(second.received, ElementsAre(3, 4, 5));
}

TEST_F(AnalyticsCore, ATableDecidesWhatPassesAndUnderWhichNames) {
    struct Case {
        std::string table;
        std::string expected;
        bool isConversion = false;
    };
    const auto entry = [](std::string fields) { return "mapEventSettings: {ad_loaded: {" + fields + "}}"; };
    const std::string renameA = "mapFields: {a: {renameField: true, newFieldName: x}}";

    // An exact entry wins over a pattern, and of two matching patterns the first listed wins:
    // "load" is found inside ad_loaded and lets no parameters through, although the later "ad"
    // would send them all. With sendAllEvents the new event id still applies, but a keeps its
    // name.
    for (const auto& [table, expected, isConversion] : std::vector<Case>{
             {"{}", "", true},
             {entry(""), "ad_loaded {}"},
             {entry("mapFields: ~"), R"(ad_loaded {"a":1,"b":{"a":2}})"},
             {entry("renameEventId: true, newEventId: ad, mapFields: {b: {}}"), R"(ad {"b":{"a":2}})"},
             {entry("renameEventId: true, sendAllParams: true, " + renameA),
              R"(ad_loaded {"x":1,"b":{"a":2}})"},
             {"sendAllEvents: true\n" + entry("renameEventId: true, newEventId: ad, " + renameA),
              R"(ad {"a":1,"b":{"a":2}})"},
             {"mapEventSettings: {load: {}}", ""},
             {"mapEventSettings: {load: {matchesRegex: true}, ad: {matchesRegex: true, sendAllParams: true}}",
              "ad_loaded {}"},
             {"mapEventSettings: {load: {matchesRegex: true, sendAllParams: true}, ad_loaded: {}}",
              "ad_loaded {}"},
             {"sendAllConversionEvents: true", ""},
             {"sendAllConversionEvents: true", "ad_loaded {}", true},
             {"{sendAllConversionEvents: true, ignoredConversionEvents: [ad_loaded]}", "", true},
         }) {
        ContainerEventParams event;
        event.SetEventId("ad_loaded").SetParam("a", 0).SetParam("b", ParamMap({{"a", 2}})).SetParam("a", 1);
        const auto mapped = MapperAnalyticEvent(FromYaml<ConfigMapperAnalyticEvent>(table))
                                .ConvertEvent(event.SetConversion(isConversion));
        EXPECT_EQ(mapped ? fmt::format("{} {}", mapped->EventId(), mapped->Params().Dump()) : "", expected)
            << table;
    }
}

}  // namespace
}  // namespace jigsaw
