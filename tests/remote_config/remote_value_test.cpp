#include <fmt/format.h>

#include <variant>

#include "remote_config/remote_value_json.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

struct Tuning {
    int size = 4;
    std::vector<Tuning> variants;

    static void Describe(Fields<Tuning>& fields) {
        fields("size", &Tuning::size);
        fields("variants", &Tuning::variants);
    }
};

using RemoteTuning = RemoteConfigValueSerializableJson<std::shared_ptr<Tuning>>;

/// A text, and the value it reads as or the fault it is refused for.
template <class T>
struct Reading {
    std::string text;
    std::variant<T, std::string> expected;
};

constexpr const char* NotSwitch = "the value is not true or false";
constexpr const char* NotInteger = "the value is not an integer";
constexpr const char* NotNumber = "the value is not a number";
constexpr const char* OutOfRange = "a number is out of range";
constexpr const char* Blank = "the text is blank";

class RemoteValue : public RuntimeTest {
protected:
    /// A refused text costs one line, of the kind of fault and never of the text.
    /// An empty text is in every line.
    static Matcher<const std::string&> QuotesNothingOf(const std::string& text) {
        if (text.empty()) return _;
        return Not(HasSubstr(text));
    }

    template <class T>
    void ExpectReadings(const std::vector<Reading<T>>& cases) {
        for (const auto& [text, expected] : cases) {
            RemoteConfigValuePlain<T> value;
            const bool taken = value.ValidateUpdate(text);
            if (const T* read = std::get_if<T>(&expected)) {
                EXPECT_TRUE(taken) << text;
                EXPECT_EQ(value.Value(), *read) << text;
                EXPECT_THAT(log.TakeErrors(), IsEmpty()) << text;
            } else {
                EXPECT_FALSE(taken) << text;
                EXPECT_THAT(log.TakeErrors(),
                            ElementsAre(AllOf(StartsWith("Exception at remote config value "),
                                              EndsWith(": " + std::get<std::string>(expected)),
                                              QuotesNothingOf(text))))
                    << text;
            }
        }
    }
};

TEST_F(RemoteValue, PlainValuesTakeOnlyTextsOfTheirKindAndRangeAndSayWhyTheyRefuseOne) {
    ExpectReadings<bool>({{"YeS", true},
                          {"1", true},
                          {"on\n", true},
                          {"Off", false},
                          {"\n", false},
                          {"", Blank},
                          {" on", NotSwitch},
                          {"maybe", NotSwitch},
                          {"{}", NotSwitch},
                          {"on\n\n", NotSwitch},
                          {"2", OutOfRange},
                          {"-1", OutOfRange}});
    ExpectReadings<int>({{" -12 ", -12},
                         {"+7", 7},
                         {"", Blank},
                         {"1.5", NotInteger},
                         {"0x10", NotInteger},
                         {"many", NotInteger},
                         {"2147483648", OutOfRange},
                         {"-1e12", OutOfRange}});
    ExpectReadings<float>({{"0.25", 0.25f},
                           {"1,000.5", 1000.5f},
                           {"2e2", 200.0f},
                           {"", Blank},
                           {",5", NotNumber},
                           {"1.2,5", NotNumber},
                           {"abc", NotNumber},
                           {"NaN", NotNumber},
                           {"1e39", OutOfRange},
                           {"-Infinity", OutOfRange}});
}

TEST_F(RemoteValue, OnlyANewTextIsReadAndAnnounced) {
    auto value = FromYaml<RemoteConfigValueBool>("default: true");
    std::vector<bool> heard;
    value.OnChanged += [&](bool isOn) { heard.push_back(isOn); };
    value.Initialize();
    EXPECT_EQ(value.RawValueDefault(), "True");

    EXPECT_FALSE(value.ValidateUpdate(std::nullopt));
    // A refused text is told as it arrives, not at each later offer of it.
    for (int offer = 0; offer < 3; ++offer) EXPECT_FALSE(value.ValidateUpdate("maybe"));
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));
    EXPECT_TRUE(value.Value());
    for (const char* text : {"0", "0", "no", "maybe"}) value.ValidateUpdate(text);
    EXPECT_THAT(heard, ElementsAre(false, false));
    EXPECT_THAT(log.TakeErrors(), SizeIs(1)) << "it arrived again";
    EXPECT_FALSE(value.Value()) << "the last good value holds";
}

TEST_F(RemoteValue, ADocumentReplacesTheWholeRecordAndABadOneNothing) {
    auto value = FromYaml<RemoteTuning>("default: {size: 9, variants: [{size: 1}]}");
    value.Initialize();
    const std::shared_ptr<Tuning> before = value.Value();

    for (const char* blank : {"", " ", "null"}) {
        EXPECT_FALSE(value.ValidateUpdate(blank));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith("Exception at remote config value"),
                                                        EndsWith(": the text is blank or null"))))
            << "'" << blank << "'";
    }
    EXPECT_FALSE(value.ValidateUpdate(R"({"size": 2, "variants": 5})"));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(StartsWith("Exception at remote config value"), HasSubstr("variants"))));
    EXPECT_EQ(value.Value(), before);

    // Of none of the members that the record knows, it would read as the constructor's record.
    EXPECT_FALSE(value.ValidateUpdate(R"({"from_a_later_version": 1})"));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(EndsWith(": it holds none of the members that the game knows")));
    EXPECT_EQ(value.Value(), before);

    EXPECT_TRUE(value.ValidateUpdate(R"({"from_a_later_version": 1, "SIZE": 6})"));
    EXPECT_EQ(ToJson(value.Value()), R"({"size":6,"variants":[]})");
    EXPECT_EQ(before->size, 9) << "a reader may still hold the old record";
}

/// Writes down what reaches the hooks of a value, beside what its readers hear.
class RemoteTuningHooked final : public RemoteTuning {
public:
    int serializersMade = 0;
    std::vector<std::string> heard;

private:
    std::shared_ptr<const ISerializer> GetSerializer() override {
        ++serializersMade;
        return RemoteTuning::GetSerializer();
    }

    void OnValueUpdated(const std::shared_ptr<Tuning>& value) override {
        heard.push_back(fmt::format("updated {}", value->size));
    }
};

TEST_F(RemoteValue, ATakenTextReachesTheHookAfterItsReadersThroughOneSerializer) {
    RemoteTuningHooked value;
    value.SetRawValueDefault(R"({"size": 3})");
    value.DeserializeDefaultValue();
    value.Initialize();
    EXPECT_EQ(value.Value()->size, 3);
    value.OnChanged += [&](const std::shared_ptr<Tuning>& tuning) {
        value.heard.push_back(fmt::format("changed {}", tuning->size));
    };

    for (const char* text : {R"({"size": 5})", "null", "{", "", R"({"size": 6})"}) value.ValidateUpdate(text);
    EXPECT_THAT(log.TakeErrors(), SizeIs(3)) << "one line for each text refused";
    EXPECT_THAT(value.heard, ElementsAre("changed 5", "updated 5", "changed 6", "updated 6"));
    EXPECT_EQ(value.serializersMade, 1);
}

TEST_F(RemoteValue, AFaultyDefaultFailsToLoadAndSaysWhere) {
    for (const char* yaml :
         {"default: {variants: [{sise: 1}]}", "default: {size: big}", "default: '{'", "{}"}) {
        EXPECT_THAT([&] { FromYaml<RemoteTuning>(yaml, "vq_x"); },
                    ThrowsMessage<AssetError>(StartsWith("vq_x:1")))
            << yaml;
    }
}

}  // namespace
}  // namespace jigsaw
