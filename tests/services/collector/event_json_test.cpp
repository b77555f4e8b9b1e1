/*
 * Covers an event's way to JSON text: containers gather the values of properties, a form handler
 * joins them with the event's own data, and a converter writes the result. Beside it stand the
 * logger, which takes the failures of single properties, and the validator, which counts event ids
 * as they are received and sent. Expected texts are exact, down to member order and number format.
 * The validator's counts live in an InternalDataContainer, so they outlast the run once that is
 * saved.
 */
#include "collector_test.hpp"
#include "engine/reflect/json.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/events_validator.hpp"
#include "services/collector/properties.hpp"
#include "services/collector/request_service.hpp"

namespace jigsaw::collector_test {
namespace {

using namespace testing;
using namespace services::collector;

TEST(CollectorLogger, SaysWhenItsCallbacksAreSetAndDropsWhatHasNoCallback) {
    FuncInternalLogger logger;
    std::vector<std::string> lines;
    logger.SetupException([&](LogTag, const std::exception_ptr&) { lines.emplace_back("failure"); });
    logger.LogException(std::make_exception_ptr(std::runtime_error("dropped")));
    // Clearing the callback is allowed, and the next failure is dropped without a throw. No line
    // tells of these changes, because no log callback is set yet.
    logger.SetupException(nullptr);
    logger.LogException(std::make_exception_ptr(std::runtime_error("dropped")));
    // The logger announces the new callback through that same callback, which makes "Log function
    // set" the first line it gets. The numbers expected below are the tags: 0 for set-up, 1 for
    // events, 2 for failures.
    logger.SetupLog([&](LogTag tag, std::string_view text) {
        lines.push_back(std::to_string(static_cast<int>(tag)) + " " + std::string(text));
    });
    logger.SetupException([&](LogTag tag, const std::exception_ptr& error) {
        lines.push_back(std::to_string(static_cast<int>(tag)) + " " + MessageOf(error));
    });
    logger.Log(LogTag::Event, "sent");
    logger.LogException(std::make_exception_ptr(std::runtime_error("kept")));
    EXPECT_THAT(lines, ElementsAre("failure", "0 Log function set", "0 Log exception function set", "1 sent",
                                   "2 kept"));
}

TEST(CollectorLogger, ACallbackThatThrowsTakesNoFailureOutOfTheClient) {
    FuncInternalLogger logger;
    // The setters log as well, so a throwing callback is already reached here, before the first
    // call to Log().
    EXPECT_NO_THROW(logger.SetupLog([](LogTag, std::string_view) { throw std::runtime_error("log"); }));
    EXPECT_NO_THROW(logger.SetupException(
        [](LogTag, const std::exception_ptr&) { throw std::runtime_error("failure"); }));
    EXPECT_NO_THROW(logger.Log(LogTag::Event, "sent"));
    EXPECT_NO_THROW(logger.LogException(std::make_exception_ptr(std::runtime_error("reported"))));
}

TEST(CollectorJson, WritesPlainAsciiInTheStoredOrder) {
    const struct {
        Json value;
        std::string text;
    } cases[] = {
        {Json::Object({{"z", 1}, {"a", true}, {"m", nullptr}}), R"({"z":1,"a":true,"m":null})"},
        {Json::Array({Json::Object(), Json::Array(), -5}), "[{},[],-5]"},
        {"caf\xc3\xa9", R"("caf\u00e9")"},
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        {"a\"b\\c\n\r\t\b\f\x01", R"("a\"b\\c\n\r\t\b\f\u0001")"},
        {"/~", R"("/~")"},
        {"\x7f", R"("\u007f")"},
        {0.1, "0.1"},
        {0.1f, "0.1"},
        {2.0, "2"},
        {-1234.5, "-1234.5"},
        {1e20, "1E+20"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {std::int64_t{9'007'199'254'740'993}, "9007199254740993"},
        {Json::Object({{"\xc3\xa9", Json::Array({0.0, 1e15, 123456789012345.0})}}),
         R"({"\u00e9":[0,1E+15,123456789012345]})"},
    };
    // Doubles use their shortest text, with an exponent for very large and very small ones:
    // 123456789012345 is written out but 1e15 is 1E+15, and 0.0001 stays while 0.00001 is 1E-05. A
    // float is shortened as a float, or 0.1f would show the digits of its widened value.
    // 9007199254740993 is 2^53 + 1, which no double can hold, so integers must not pass through
    // one.
    for (const auto& [value, text] : cases) EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(value), text);
}

TEST(CollectorJson, ReadsBackWhatItWrote) {
    // 0.30000000000000004 needs all its 17 digits; cut to 15 it would read back as 0.3 and differ.
    const Json value = Json::Object({{"name", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"}, {"x", 0.30000000000000004}});
    EXPECT_EQ(Json::Parse(EventJsonConverter::ConvertDataToJSon(value)), value);
}

struct Throwing final : BaseProperty<int> {
    std::string_view Key() const override { return "broken"; }
    int Value() override { throw std::runtime_error("no value"); }
};

// Counts its own reads, so the written number shows how often Value() was called: once for each
// event, with nothing cached between them.
struct Counting final : BaseProperty<std::int64_t> {
    std::string_view Key() const override { return "count"; }
    std::int64_t Value() override { return ++count; }
    std::int64_t count = 0;
};

TEST(CollectorProperties, AFailingPropertyIsReportedAndLeftOutWhileTheOthersWrite) {
    RecordingLogger log;
    Counting counting;
    Throwing throwing;
    EventNameProperty name("new_session");
    // The failing property stands between two working ones, so the output shows that neither the
    // one before it nor the one after it is lost. Its key is left out, not written as null.
    PropertyContainer container("main_data", {&name, &throwing, &counting}, &log.logger);

    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(container.Aggregate()),
              R"({"event_name":"new_session","count":1})");
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(container.Aggregate()),
              R"({"event_name":"new_session","count":2})");
    EXPECT_THAT(log.failures, ElementsAre("no value", "no value"));
}

TEST(CollectorProperties, TheFinalFormIsOneFormOverTheContainersOwnObjectsBuiltAfreshForEachEvent) {
    Counting counting;
    PropertyContainer state("state", {&counting});
    FinalEventFormHandler handler({&state});
    // The data has a member named like the container, "state". The two do not clash, because the
    // event's data is nested inside event_data.
    const Json data = Json::Object({{"state", "default"}, {"text", "\xc3\xa9t\xc3\xa9"}});

    const FinalEventForm& first = handler.ConvertToFinalEventForm("new_session", &data);
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(first),
              R"({"state":{"count":1},"event_data":{"event_name":"new_session","event_data":)"
              R"({"state":"default","text":"\u00e9t\u00e9"}}})");
    const FinalEventForm& second = handler.ConvertToFinalEventForm("first_launch", nullptr);
    // The handler reuses one form object, so `first` now shows the second event. A caller must be
    // done with a form before asking for the next.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(EventJsonConverter::ConvertDataToJSon(second),
              R"({"state":{"count":2},"event_data":{"event_name":"first_launch"}})");
    // Shared, not copied: the container's object is the form's.
    EXPECT_EQ(second.Find("state"), &state.Aggregate());
    EXPECT_EQ(second.Find("absent"), nullptr);
}

TEST(CollectorProperties, OnlyTheCurrencyEventsHaveAVersion) {
    EXPECT_EQ(BiEventVersionMapper::TryGetValue("currency_income"), 1);
    EXPECT_EQ(BiEventVersionMapper::TryGetValue("currency_outcome"), 1);
    // Version 0 is an answer and differs from having none, so a caller must test the optional and
    // not the number.
    EXPECT_EQ(BiEventVersionMapper::TryGetValue("ad_available"), 0);
    EXPECT_EQ(BiEventVersionMapper::TryGetValue("first_launch"), std::nullopt);
}

class CollectorValidator : public CollectorTest {
protected:
    static std::string Event(std::string_view id) {
        return EventJsonConverter::ConvertDataToJSon(
            Json::Object({{"main_data", Json::Object({{"event_id", id}})}}));
    }

    InternalDataContainer data;
    // Declared after data, because it is built over it: members are constructed in this order and
    // destroyed in reverse.
    EventsReceiveAndSendValidator validator{data};
};

TEST_F(CollectorValidator, CountsNothingWhileOff) {
    validator.RegisterEventReceive(Event("a"));
    // While off, the validator does not read the text at all, so even this one passes without a
    // throw.
    validator.RegisterEventReceive("not even json");
    EXPECT_EQ(validator.GetCurrentValidationInfo(),
              "Cannot get events validation info: BI events validator is disabled.");
    EXPECT_FALSE(data.Has("TestValidatorReceivedEventsIdMap"));
}

TEST_F(CollectorValidator, ReportsWhatWaitsThenWhatWasDeliveredSinceAndDuplicates) {
    validator.SetEnabled(true);
    validator.RegisterEventReceive(Event("a"));
    validator.RegisterEventReceive(Event("b"));
    validator.RegisterEventReceive(Event("c"));
    // A second receipt moves c from the waiting list to the duplicates. The 2 reported for it is
    // the total of receipts, not the number of extra ones.
    validator.RegisterEventReceive(Event("c"));
    EXPECT_EQ(validator.GetCurrentValidationInfo(),
              "Events validation info:\n\n"
              "1. Waits for sending: a\n"
              "2. Waits for sending: b\n"
              "!! Received 2 duplicates for sending: c\n");

    validator.RegisterSuccessfulEventsSending("[" + Event("a") + "," + Event("b") + "]");
    // b is now sent twice, once in the batch and once alone. It is reported as a duplicate, yet
    // the delivered total stays 2, since it counts the waiting ids a and b and not the sendings.
    validator.RegisterSuccessfulEventSending(Event("b"));
    EXPECT_EQ(validator.GetCurrentValidationInfo(),
              "Events validation info:\n\n"
              "After the last check, 2 events were successfully sent from the events waiting to be sent.\n\n"
              "!! Received 2 duplicates for sending: c\n"
              "!! Has sent to server 2 duplicates: b\n");
    // Once enabled, an event without an id is an error for the caller and is not skipped.
    EXPECT_THROW(validator.RegisterEventReceive("{}"), JsonError);
}

TEST_F(CollectorValidator, CountsSurviveARestartAndAllDeliveredSaysSo) {
    validator.SetEnabled(true);
    validator.RegisterEventReceive(Event("a"));
    data.Save();
    Restart();
    InternalDataContainer again;
    EventsReceiveAndSendValidator next(again);
    // SetEnabled() is not called on this validator, yet it counts: the switch is stored in the
    // container along with the counts.
    next.RegisterSuccessfulEventSending(Event("a"));
    EXPECT_EQ(next.GetCurrentValidationInfo(),
              "Events validation info: Currently, all events accepted into BI have been sent to the server.");
}

}  // namespace
}  // namespace jigsaw::collector_test
