#include <fmt/format.h>

#include <cmath>
#include <limits>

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

/// A text, and the value it reads as, or none when it is refused.
template <class T>
struct Reading {
    std::string text;
    std::optional<T> expected;
};

class RemoteValue : public RuntimeTest {
protected:
    /// A refused text leaves the value as it was, and the log empty.
    template <class T>
    void ExpectReadings(T before, const std::vector<Reading<T>>& cases) {
        for (const auto& [text, expected] : cases) {
            RemoteConfigValuePlain<T> value;
            ASSERT_TRUE(value.ValidateUpdate(fmt::to_string(before)));
            const bool taken = value.ValidateUpdate(text);
            EXPECT_EQ(taken, expected.has_value()) << text;
            if constexpr (std::is_floating_point_v<T>) {
                if (expected && std::isnan(*expected)) {
                    EXPECT_TRUE(std::isnan(value.Value())) << text;
                    continue;
                }
            }
            EXPECT_EQ(value.Value(), expected.value_or(before)) << text;
            EXPECT_EQ(value.ValueCurrent(), text) << "kept, taken or not";
        }
    }
};

TEST_F(RemoteValue, PlainValuesTakeOnlyTextsOfTheirKindAndRangeAndRefuseTheRestInSilence) {
    ExpectReadings<bool>(false, {{"YeS", true},
                                 {"T", true},
                                 {"on\n", true},
                                 {"\n", false},
                                 {"", std::nullopt},
                                 {" on", std::nullopt},
                                 {"on ", std::nullopt},
                                 {"maybe", std::nullopt},
                                 {"on\n\n", std::nullopt},
                                 {"2", std::nullopt}});
    ExpectReadings<bool>(true,
                         {{"0", false}, {"Off", false}, {"n", false}, {"\n", false}, {"-1", std::nullopt}});
    ExpectReadings<int>(3, {{" -12 ", -12},
                            {"+7", 7},
                            {"2147483647", 2147483647},
                            {"", std::nullopt},
                            {"1.5", std::nullopt},
                            {"0x10", std::nullopt},
                            {"2147483648", std::nullopt}});
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    ExpectReadings<float>(3, {{"0.25", 0.25f},
                              {"1,000.5", 1000.5f},
                              {"2e2", 200.0f},
                              {"Infinity", Infinity},
                              {"-Infinity", -Infinity},
                              {"NaN", std::numeric_limits<float>::quiet_NaN()},
                              {"", std::nullopt},
                              {",5", std::nullopt},
                              {"abc", std::nullopt},
                              {"1e39", std::nullopt}});
}

TEST_F(RemoteValue, OnlyANewTextIsReadAndAnnounced) {
    auto value = FromYaml<RemoteConfigValueBool>("{remoteKey: vq_switch, defaultValue: true}");
    std::vector<bool> heard;
    value.OnChanged += [&](bool isOn) { heard.push_back(isOn); };
    value.Initialize();
    EXPECT_EQ(value.RawValueDefault(), "True");
    EXPECT_THAT(heard, IsEmpty());

    EXPECT_FALSE(value.ValidateUpdate(std::nullopt)) << "the first text, when it is absent";
    EXPECT_FALSE(value.ValidateUpdate("maybe"));
    EXPECT_EQ(value.ValueCurrent(), "maybe");
    EXPECT_FALSE(value.ValidateUpdate("maybe"));
    EXPECT_TRUE(value.Value());
    for (const char* text : {"0", "0", "no", "maybe", "1", "true"}) value.ValidateUpdate(text);
    EXPECT_THAT(heard, ElementsAre(false, false, true, true)) << "each new text, though the value stays";
}

TEST_F(RemoteValue, ADocumentReplacesTheWholeRecordAndABadOneNothing) {
    auto value =
        FromYaml<RemoteTuning>("{remoteKey: vq_tuning, defaultValue: {size: 9, variants: [{size: 1}]}}");
    value.Initialize();
    const std::shared_ptr<Tuning> before = value.Value();

    // Read as nothing, a record held by copy would be one of zeros.
    RemoteConfigValueSerializableJson<Tuning> copied;
    for (const char* blank : {"", " ", "null"}) {
        EXPECT_FALSE(value.ValidateUpdate(blank)) << "'" << blank << "'";
        EXPECT_FALSE(copied.ValidateUpdate(blank)) << "'" << blank << "'";
    }
    EXPECT_THAT(log.TakeErrors(), IsEmpty()) << "refused in silence";

    EXPECT_FALSE(value.ValidateUpdate(R"({"size": 2, "variants": 5})"));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("Exception at remote config value vq_tuning", HasSubstr("variants")));
    EXPECT_EQ(value.Value(), before);

    // Of none of the members that the record knows, it would read as the constructor's record.
    EXPECT_FALSE(value.ValidateUpdate(R"({"from_a_later_version": 1})"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Exception at remote config value vq_tuning",
                                              "it holds none of the members that the game knows"));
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
    EXPECT_THAT(log.TakeErrors(), SizeIs(2)) << "only the text that does not read";
    EXPECT_THAT(value.heard, ElementsAre("changed 5", "updated 5", "changed 6", "updated 6"));
    EXPECT_EQ(value.serializersMade, 1);
}

TEST_F(RemoteValue, AFaultyDefaultFailsToLoadAndSaysWhere) {
    for (const char* yaml :
         {"{remoteKey: vq_x, defaultValue: {variants: [{sise: 1}]}}",
          "{remoteKey: vq_x, defaultValue: {size: big}}", "{remoteKey: vq_x, defaultValue: '{'}",
          "{remoteKey: vq_x}", "{defaultValue: {size: 1}}"}) {
        EXPECT_THAT([&] { FromYaml<RemoteTuning>(yaml, "vq_x"); },
                    ThrowsMessage<AssetError>(StartsWith("vq_x:1")))
            << yaml;
    }
}

}  // namespace
}  // namespace jigsaw
