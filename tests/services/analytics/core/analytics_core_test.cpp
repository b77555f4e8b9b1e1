/*
 * Checks the path of an analytics event from its typed struct through a pooled record and a queue
 * to the services, along with the mapper, the user properties and the text helpers that fill a
 * record. Services here are recorders whose isStarted and chokesOn members decide when they take
 * something and when they throw. Since sending is spread over frames, most queue tests alternate
 * between stepping frames and comparing the recorded lists. A record is shared by the services, so
 * its return to the pool depends on the slowest of them.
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
    void BuildEvent(IContainerEventParams&) const {}
};

// Its id is a static member, while BareEvent keeps one in each instance; SendEvent accepts both
// shapes.
struct ConversionEvent {
    static constexpr auto EventId = "c";
    void BuildEvent(IContainerEventParams& container) const {
        container.SetConversion(true).SetParam("p", 1);
    }
};

struct EventSink final : IHandlerAnalyticEvent {
    bool IsInitialized() const override { return isStarted; }
    void SendEvent(const ContainerEventParams& event) override {
        if (event.EventId() == chokesOn) throw std::runtime_error("choked");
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

    // Nothing may leave before Initialize, however many frames pass. The empty id is dropped, so
    // three events remain to be sent.
    for (const char* id : {"a", "", "b", "c"}) service.SendEvent(BareEvent{id});
    Frames(3);
    EXPECT_EQ(sound.received, "");

    // The first waiting event goes out within this call, so the loop finds "a" before its first
    // frame and "abc" after two.
    EXPECT_TRUE(service.Initialize().IsCompleted());
    for (const char* expected : {"a", "ab", "abc"}) {
        EXPECT_EQ(sound.received, expected);
        Frames();
    }
    EXPECT_EQ(failing.received, "ac");
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));

    // The late service starts from the beginning of its own backlog, one event a frame, although
    // the others finished long before. Here nothing is sent until the next frame, hence the empty
    // string first.
    late.isStarted = true;
    for (const char* expected : {"", "a", "ab", "abc"}) {
        EXPECT_EQ(late.received, expected);
        Frames();
    }
}

TEST_F(AnalyticsCore, ARecordReturnsToThePoolOnceEveryServiceHasHadItAndCarriesNothingOver) {
    struct Recorder final : IHandlerAnalyticEvent {
        bool IsInitialized() const override { return isStarted; }
        void SendEvent(const ContainerEventParams& event) override {
            // The star makes the conversion flag visible in the text, so one string comparison
            // also catches a flag left over from an earlier event.
            received.push_back(fmt::format("{}{}", event.Conversion() ? "*" : "", event.ToString()));
        }
        bool isStarted = true;
        std::vector<std::string> received;
    };
    Recorder late;
    Recorder sound;
    late.isStarted = false;
    ServiceAnalyticEvents service({&late, &sound});
    EXPECT_TRUE(service.Initialize().IsCompleted());
    ASSERT_EQ(service.CountPooled(), ServiceAnalyticEvents::InitialPoolEvents);

    service.SendEvent(ConversionEvent{});
    for (int i = 0; i < 10; ++i) service.SendEvent(BareEvent{fmt::format("e{}", i)});
    // Built and dropped, and its record with it.
    service.SendEvent(BareEvent{""});
    // These sends have emptied the initial pool. The zero also shows that the record of the event
    // with the empty id was not put back.
    EXPECT_EQ(service.CountPooled(), 0);
    Frames(12);
    EXPECT_THAT(sound.received, SizeIs(11));
    // The started service has had its 11 events, but the other has not, so not one record may be
    // reused yet.
    EXPECT_EQ(service.CountPooled(), 0);

    late.isStarted = true;
    Frames(12);
    EXPECT_THAT(late.received, SizeIs(11));
    // Eleven, not twelve: one record for each event delivered, none for the dropped one.
    EXPECT_EQ(service.CountPooled(), 11);
    // This event is built after records came back, one of which held the conversion flag and p. It
    // must arrive as plain "again", without star or parameter line.
    service.SendEvent(BareEvent{"again"});
    Frames(2);
    EXPECT_THAT(sound.received, ElementsAre("*c\np: 1\n", "e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7",
                                            "e8", "e9", "again"));
}

TEST(AnalyticsTexts, ShownAndHiddenEntersAMapOnceUnderEachKey) {
    Json map = Json::Object();
    ExtensionsEventAnalytic::SetParamShowHideKey(map, "settings", false);
    ExtensionsEventAnalytic::SetParamShowHideWithValueAndType(map, true, "daily");
    EXPECT_EQ(map.Dump(), R"({"settings":"close","open":{"type":"daily"}})");
    // A key that is already in the map is refused, not overwritten. The second call fails for the
    // same reason: true is written under "open", which the daily entry above has taken.
    EXPECT_THROW(ExtensionsEventAnalytic::SetParamShowHideKey(map, "settings", true), std::invalid_argument);
    EXPECT_THROW(ExtensionsEventAnalytic::SetParamShowHideValue(map, true, 3), std::invalid_argument);
    EXPECT_EQ(ExtensionsEventAnalytic::GetKeyOnOff(false), std::string("off"));

    ContainerEventParams record;
    // The same helpers work on a record as on a Json map. With a key and a value they nest: the
    // value goes under "open", inside "settings".
    ExtensionsEventAnalytic::SetParamShowHideWithValues(record.SetEventId("dialog").SetConversion(true),
                                                        "settings", true, "music");
    ExtensionsEventAnalytic::SetParamShowHideKey(record, "pause", false);
    EXPECT_EQ(record.Params().Dump(), R"({"settings":{"open":"music"},"pause":"close"})");
    record.Reset();
    EXPECT_EQ(record.ToString(), "");
    EXPECT_FALSE(record.Conversion());
}

// Setting a again changes 1 to 2 but leaves it ahead of b, so the printed order is that of the
// first setting.
TEST(AnalyticsRecord, AReplacedParameterKeepsItsPlaceAndEachPrintsALine) {
    ContainerEventParams record;
    record.SetEventId("dialog").SetParam("a", 1).SetParam("b", "x").SetParam("a", 2);
    EXPECT_EQ(record.ToString(), "dialog\na: 2\nb: x\n");
    record.Reset();
    EXPECT_EQ(record.SetEventId("screens").ToString(), "screens") << "no line feed without parameters";
}

struct PropertySink final : HandlerAnalyticProperty {
    bool IsInitialized() const override { return isStarted; }
    void ProcessSetProperty(std::string_view key, const UserPropertyValue& value) override {
        if (key == chokesOn) throw std::runtime_error("choked");
        received.push_back(std::get<int>(value));
    }

    bool isStarted = false;
    std::string chokesOn;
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

    // Starting the service delivers nothing by itself; the next call does, and it must empty the
    // queue before passing on 5.
    first.isStarted = true;
    service.SetUserProperty("coins", 5);
    EXPECT_THAT(first.received, ElementsAre(3, 4, 5));

    second.isStarted = true;
    Frames();
    EXPECT_THAT(first.received, ElementsAre(3, 4, 5));
    EXPECT_THAT(second.received, ElementsAre(3, 4, 5));
}

TEST_F(AnalyticsCore, APropertyThatFailsAfterItsWaitCostsTheOthersNothingAndADirectOneReachesTheCaller) {
    PropertySink first;
    PropertySink second;
    first.chokesOn = "bad";
    ServiceAnalyticPropertyContainer service({&first, &second});
    service.SetUserProperty("coins", 1);
    service.SetUserProperty("bad", 2);
    service.SetUserProperty("coins", 3);
    // Both are started before the frame, so the three waiting values go out to both in that one
    // frame. The failure on "bad" is logged, and the 3 behind it still arrives.
    first.isStarted = second.isStarted = true;
    Frames();
    EXPECT_THAT(first.received, ElementsAre(1, 3));
    EXPECT_THAT(second.received, ElementsAre(1, 2, 3));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("choked")));

    // With no wait there is no queue to catch the exception, so it reaches the caller. The second
    // service, listed after the one that throws, does not get the 4.
    EXPECT_THROW(service.SetUserProperty("bad", 4), std::runtime_error);
    EXPECT_THAT(second.received, ElementsAre(1, 2, 3));
}

TEST_F(AnalyticsCore, ATableDecidesWhatPassesAndUnderWhichNames) {
    struct Case {
        std::string table;
        std::string expected;
        bool isConversion = false;
    };
    const auto entry = [](std::string fields) { return "mapEventSettings: {ad_loaded: {" + fields + "}}"; };
    const std::string renameA = "mapFields: {a: {renameField: true, newFieldName: x}}";

    // An entry without mapFields sends the name alone, a null mapFields lets every parameter
    // through, and a filled one passes the fields it lists. Missing new names differ: an event
    // keeps its old id, but a parameter ends up under the empty key. Renaming reaches the top
    // level only, so the a inside b stays as it is. Conversion events pass by their own switch
    // unless their id is on the ignored list.
    for (const auto& [table, expected, isConversion] : std::vector<Case>{
             {"{}", "", true},
             {entry(""), "ad_loaded {}"},
             {entry("mapFields: ~"), R"(ad_loaded {"a":1,"b":{"a":2}})"},
             {entry("renameEventId: true, newEventId: ad, mapFields: {b: {}}"), R"(ad {"b":{"a":2}})"},
             {entry("renameEventId: true, sendAllParams: true, " + renameA),
              R"(ad_loaded {"x":1,"b":{"a":2}})"},
             {entry("mapFields: {a: {renameField: true}}"), R"(ad_loaded {"":1})"},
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
        // a is set twice on purpose: the output must show 1, still in front of b.
        event.SetEventId("ad_loaded").SetParam("a", 0).SetParam("b", ParamMap({{"a", 2}})).SetParam("a", 1);
        const MapperAnalyticEvent mapper(FromYaml<ConfigMapperAnalyticEvent>(table));
        const ConfigEventMapping* mapping = nullptr;
        std::string got;
        // CanSend both decides and reports the entry it found through mapping; ConvertEvent is
        // then given that result, so it must not run before or without it. A refused event leaves
        // got empty.
        if (mapper.CanSend(event.SetConversion(isConversion), mapping)) {
            ContainerEventParams buffer;
            mapper.ConvertEvent(event, buffer, mapping);
            // The conversion flag serves the decision and is not copied into the converted event.
            EXPECT_FALSE(buffer.Conversion());
            got = fmt::format("{} {}", buffer.EventId(), buffer.Params().Dump());
        }
        EXPECT_EQ(got, expected) << table;
    }
}

struct FailingService final : HandlerAnalyticEventMapper {
    explicit FailingService(IMapperAnalyticEvent& mapper) : HandlerAnalyticEventMapper(mapper) {}
    bool IsInitialized() const override { return true; }
    void ProcessSendEvent(const ContainerEventParams& event) override {
        // Recorded before the throw, so sent lists attempts, including the one that fails.
        sent.push_back(event.EventId());
        if (event.EventId() == "bad") throw std::runtime_error("refused");
    }
    std::vector<std::string> sent;
};

TEST_F(AnalyticsCore, ASendThatFailsIsLoggedAndLosesThatEventAlone) {
    MapperAnalyticEvent mapper(FromYaml<ConfigMapperAnalyticEvent>("sendAllEvents: true"));
    FailingService service(mapper);
    ContainerEventParams event;
    // The exception from ProcessSendEvent must stop inside SendEvent, or the second call would not
    // be reached. The send happens within the call, so the same record can be renamed for the next
    // event.
    service.SendEvent(event.SetEventId("bad"));
    service.SendEvent(event.SetEventId("good"));
    EXPECT_THAT(service.sent, ElementsAre("bad", "good"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("refused")));
}

}  // namespace
}  // namespace jigsaw
