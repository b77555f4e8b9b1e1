#include "app/support/constant_keys.hpp"
#include "app/support/rounding.hpp"
#include "app/support/text_rewriting.hpp"
#include "app/support/value_text_dropdown.hpp"
#include "engine/reflect/serialize.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::ThrowsMessage;

TEST(TextRewriting, FillsKnownNamesOnce) {
    EXPECT_EQ(ReplaceVariablesInsideBrackets("{a}, {missing} {\n{b} {{a}} {", {{"a", "{b}"}, {"b", "B"}}),
              "{b}, {missing} {\nB {{a}} {");
    EXPECT_EQ(Minify(Beautify(R"({"b": [1.0, " "], "a": null})")), R"({"b":[1.0," "],"a":null})");
}

TEST(Rounding, GoesToEvenMultiplesAndWrapsBelowZero) {
    EXPECT_EQ(RoundToNearestInt(12.5f, 5), 10);
    EXPECT_EQ(RoundToNearestInt(-7, 2), -8);
    EXPECT_EQ(PositiveModulo(-1, 4), 3);
    EXPECT_EQ(PositiveModulo(-1.5f, 4.f), 2.5f);
    EXPECT_EQ(PositiveModulo(1.5f, -4.f), -2.5f);
}

TEST(ConstantKeys, GenerateSourceThatAKeyCannotBreakOutOf) {
    ContextGenerationConstant context("KeyAudio");
    context.AddConstant("Gone", "gone");
    context.SetConstants(ConstantKeyBuilder().BuildConstants({"_tap_onIt", "__", "Tap__OnIt"}));
    context.AddConstant("Quoted", "\"\\\n1");
    EXPECT_EQ(GeneratorConstantsClass::Generate(context), R"(struct KeyAudio
{
    static constexpr std::string_view TapOnIt = "Tap__OnIt";
    static constexpr std::string_view Quoted = "\"\\\0121";

};
)");
    context.Constants["a; b"];
    EXPECT_THROW(GeneratorConstantsClass::Generate(context), std::invalid_argument);
}

using ConfiguredKey = RuntimeTest;

TEST_F(ConfiguredKey, IsWrittenBareOrWithItsList) {
    auto keys = FromYaml<std::vector<ValueTextDropdown>>(
        "[close, {value: close, providerTextKeysAsset: {type: ProviderTextKeysFromList, ids: [close]}}, "
        "{value: '', providerTextKeysAsset: {type: ProviderTextKeysFromList, ids: [close]}}]");
    EXPECT_EQ(keys.at(0), ValueTextDropdown("close"));
    EXPECT_NE(keys.at(0), keys.at(1));
    EXPECT_THAT(keys.at(1).GetKeys(), ElementsAre(FieldsAre("None", ""), FieldsAre("close", "close")));
    // An empty key with a list is no empty value.
    EXPECT_TRUE(ValueTextDropdown().IsEmpty());
    EXPECT_FALSE(keys.at(2).IsEmpty());

    // The list of its configuration is the one that it offers from then on.
    ValueTextDropdown chosen = keys.at(1);
    chosen.SetupProvider();
    chosen.providerTextKeysAsset = nullptr;
    EXPECT_EQ(chosen, ValueTextDropdown("close"));
    EXPECT_EQ(std::hash<ValueTextDropdown>()(chosen), std::hash<ValueTextDropdown>()(keys.at(0)));
    EXPECT_THAT(chosen.GetKeys(), SizeIs(2));
    EXPECT_THAT(ValueTextDropdown("close").GetKeys(), ElementsAre(FieldsAre("None", "")));

    // What no one could have chosen from the list does not load.
    EXPECT_THAT(
        [] {
            FromYaml<ValueTextDropdown>(
                "{value: clsoe, providerTextKeysAsset: {type: ProviderTextKeysFromList, ids: [close, "
                "open]}}");
        },
        ThrowsMessage<AssetError>(HasSubstr("The key is none of those of its list")));
}

}  // namespace
}  // namespace jigsaw
