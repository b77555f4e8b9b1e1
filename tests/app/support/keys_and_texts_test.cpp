/*
 * Checks the helpers for text, numbers, dates, generated key constants and configured keys, mostly
 * by comparing one input with its exact output. The inputs are picked for their edges: halves,
 * negative numbers, unclosed brackets, colliding names and characters that need escaping. The
 * helpers for text and numbers need no engine, while the configured keys are read from YAML and
 * run on the runtime fixture.
 */
#include <sstream>

#include "app/support/constant_keys.hpp"
#include "app/support/rounding.hpp"
#include "app/support/text_rewriting.hpp"
#include "app/support/value_text_dropdown.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/serialize.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::SizeIs;

TEST(TextRewriting, FillsKnownNamesOnce) {
    // The value put in for a is itself "{b}" and is not filled again. A name that is not known, a
    // doubled bracket and a bracket without an end stay as written, and the bracket before the
    // line break does not hide the {b} that follows it.
    EXPECT_EQ(ExtensionsText::ReplaceVariablesInsideBrackets("{a}, {missing} {\n{b} {{a}} {",
                                                             {{"a", "{b}"}, {"b", "B"}}),
              "{b}, {missing} {\nB {{a}} {");
    EXPECT_EQ(ExtensionsText::ReplaceVariablesInsideBrackets("Hello {name}, {missing}!", {{"name", "Ann"}}),
              "Hello Ann, {missing}!");
    // The round trip keeps the order of the keys, the space inside the string and the 1.0, which
    // must not shrink to 1.
    EXPECT_EQ(ExtensionsText::Minify(ExtensionsText::Beautify(R"({"b": [1.0, " "], "a": null})")),
              R"({"b":[1.0," "],"a":null})");
    std::istringstream reader(R"({"b": [1.0, " "], "a": null})");
    std::ostringstream writer;
    ExtensionsText::ReformatJson(reader, writer, JsonFormatting::None);
    EXPECT_EQ(writer.str(), R"({"b":[1.0," "],"a":null})");
    EXPECT_THROW(ExtensionsText::Minify(R"({"a": )"), JsonError);
}

TEST(Rounding, GoesToEvenMultiplesAndWrapsBelowZero) {
    // A half goes to the even multiple: 12.5 / 5 = 2.5 gives 2 and so 10, 17.5 / 5 = 3.5 gives 4
    // and so 20, and -7 / 2 = -3.5 gives -4 and so -8.
    EXPECT_EQ(ExtensionsMath::RoundToNearestInt(12.5f, 5), 10);
    EXPECT_EQ(ExtensionsMath::RoundToNearestInt(17.5f, 5), 20);
    EXPECT_EQ(ExtensionsMath::RoundToNearestInt(-7, 2), -8);
    EXPECT_EQ(ExtensionsMath::PositiveModulo(-1, 4), 3);
    EXPECT_EQ(ExtensionsMath::PositiveModulo(-1.5f, 4.f), 2.5f);
    // The result takes the sign of the divisor: 1.5 - 4 = -2.5.
    EXPECT_EQ(ExtensionsMath::PositiveModulo(1.5f, -4.f), -2.5f);
}

TEST(Rounding, DatesToASpanKeepTheirKind) {
    const auto at = [](int minute, int second = 0) {
        return DateTime(2024, 1, 1, 10, minute, second, DateTimeKind::Local);
    };
    const TimeSpan quarter = TimeSpan::FromMinutes(15);
    using Dates = ExtensionsDateTime;
    EXPECT_EQ(Dates::RoundDown(at(7), quarter), at(0));
    EXPECT_EQ(Dates::RoundUp(at(7), quarter), at(15));
    // A time already on a multiple is not pushed to the next one.
    EXPECT_EQ(Dates::RoundUp(at(15), quarter), at(15));
    EXPECT_EQ(Dates::RoundToNearest(at(7), quarter), at(0));
    EXPECT_EQ(Dates::RoundToNearest(at(8), quarter), at(15));
    // 7:30 is exactly half of the quarter and goes to 10:00 here, while 10:08 is past the half and
    // goes up.
    EXPECT_EQ(Dates::RoundToNearest(at(7, 30), quarter), at(0));
    EXPECT_EQ(Dates::RoundDown(at(7), quarter).Kind(), DateTimeKind::Local);
    EXPECT_THROW(Dates::RoundUp(at(7), TimeSpan::Zero), std::invalid_argument);
}

TEST(ConstantKeys, GenerateSourceThatAKeyCannotBreakOutOf) {
    ContextGenerationConstant context("KeyAudio");
    context.AddConstant("Gone", "gone");
    // Replaces what was added before, so Gone is not generated. The first and the last key both
    // become TapOnIt, and the later one gives the value; "__" leaves no name and is dropped.
    context.SetConstants(ConstantKeyBuilder().BuildConstants({"_tap_onIt", "__", "Tap__OnIt"}));
    // The line break is written as the three-digit escape \012. An octal escape ends after three
    // digits, so the 1 behind it stays a character of its own.
    context.AddConstant("Quoted", "\"\\\n1");
    EXPECT_EQ(GeneratorConstantsClass::Generate(context), R"(struct KeyAudio
{
    static constexpr std::string_view TapOnIt = "Tap__OnIt";
    static constexpr std::string_view Quoted = "\"\\\0121";

};
)");
    // Written straight into the map, a name that is no identifier is still refused when the source
    // is generated.
    context.Constants["a; b"];
    EXPECT_THROW(GeneratorConstantsClass::Generate(context), std::invalid_argument);
}

using ConfiguredKey = RuntimeTest;

TEST_F(ConfiguredKey, IsWrittenBareOrWithItsList) {
    auto keys = FromYaml<std::vector<ValueTextDropdown>>(
        "[close, {value: close, providerTextKeysAsset: {type: ProviderTextKeysFromList, ids: [close]}}, "
        "{value: '', providerTextKeysAsset: {type: ProviderTextKeysFromList, ids: [close]}}]");
    EXPECT_EQ(keys.at(0), ValueTextDropdown("close"));
    // Both have the value "close"; the list alone makes them differ.
    EXPECT_NE(keys.at(0), keys.at(1));
    // An entry for no key, with an empty value, comes before those of the list.
    EXPECT_THAT(keys.at(1).GetKeys(), ElementsAre(FieldsAre("None", ""), FieldsAre("close", "close")));
    // An empty key with a list is no empty value.
    EXPECT_TRUE(ValueTextDropdown().IsEmpty());
    EXPECT_FALSE(keys.at(2).IsEmpty());

    // The list of its configuration is the one that it offers from then on.
    ValueTextDropdown chosen = keys.at(1);
    chosen.SetupProvider();
    // The provider set up above stays behind when the asset is cleared. It still offers both
    // entries, but counts neither in the comparison nor in the hash, so the key equals a bare one.
    chosen.providerTextKeysAsset = nullptr;
    EXPECT_EQ(chosen, ValueTextDropdown("close"));
    EXPECT_EQ(std::hash<ValueTextDropdown>()(chosen), std::hash<ValueTextDropdown>()(keys.at(0)));
    EXPECT_THAT(chosen.GetKeys(), SizeIs(2));
    EXPECT_THAT(ValueTextDropdown("close").GetKeys(), ElementsAre(FieldsAre("None", "")));

    // A key that is none of its list is kept as written: only the editor offers the list.
    ValueTextDropdown unlisted = FromYaml<ValueTextDropdown>(
        "{value: clsoe, providerTextKeysAsset: {type: ProviderTextKeysFromList, ids: [close, open]}}");
    EXPECT_EQ(unlisted.value, "clsoe");
    EXPECT_THAT(unlisted.GetKeys(),
                ElementsAre(FieldsAre("None", ""), FieldsAre("close", "close"), FieldsAre("open", "open")));
}

}  // namespace
}  // namespace jigsaw
