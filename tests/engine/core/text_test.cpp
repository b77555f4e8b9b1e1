/*
 * Checks how numbers and text are formatted, how cultures shape them, how numbers are parsed back,
 * and how the UTF-8 string helpers treat odd input. Groups of similar inputs run through tables or
 * loops that print the failing input, so a new case can be one more row. Formatting and parsing
 * meet in NumberFormat, which a Culture supplies and a test may alter. The tests share no state
 * and can run in any order.
 */
#include <gmock/gmock.h>

#include <optional>
#include <tuple>

#include "engine/core/format.hpp"
#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

TEST(FormatNumber, FollowsStandardAndCustomPatterns) {
    // Ties round away from zero on the shortest decimal digits, not on the binary value: 2.675 is
    // stored slightly below itself yet gives 2.68, and 0.125f gives 13 %. The sign goes when
    // rounding leaves zero, and 0.2 takes the third section for the same reason. Digit slots fill
    // from the right, so 00-00 turns 12345 into 123-45.
    const std::tuple<FormatArgument, const char*, const char*> cases[] = {
        {0.1f, "", "0.1"},
        {100.0, "", "100"},
        {-0.0, "", "0"},
        {0.0001, "", "0.0001"},
        {0.000012, "", "1.2E-05"},
        {1e15, "", "1E+15"},
        {INT64_MIN, "", "-9223372036854775808"},
        {-INFINITY, "F2", "-Infinity"},
        {-5, "D2", "-05"},
        {255, "X4", "00FF"},
        {0.00125, "F8", "0.00125000"},
        {2.675, "F2", "2.68"},
        {-0.004, "F2", "0.00"},
        {999999.5, "N0", "1,000,000"},
        {0.125f, "P0", "13 %"},
        {12345, "E2", "1.23E+004"},
        {1234.5678, "G6", "1234.57"},
        {-5, "00", "-05"},
        {123, "00", "123"},
        {0, "#,0", "0"},
        {1234567, "#,0", "1,234,567"},
        {0.5, "0.00", "0.50"},
        {0.5, "#.##", ".5"},
        {2.0, "0.## s", "2 s"},
        {0.575f, "0%", "58%"},
        {7, R"(0\% '#')", "7% #"},
        {12345, "00-00", "123-45"},
        {-3, "+0;(0);none", "(3)"},
        {0.2, "+0;(0);none", "none"},
    };
    for (const auto& [value, pattern, text] : cases) EXPECT_EQ(value.Format(pattern, {}), text) << pattern;
    EXPECT_EQ(FormatNumber(12345, "#,0", {.groupSeparator = " "}), "12 345");
    EXPECT_THROW(FormatNumber(1.5, "D2"), std::invalid_argument);
}

TEST(FormatText, FillsPlaceholdersAndRefusesBadOnes) {
    // The first of the three closing braces ends the placeholder; the other two are the escape for
    // one literal brace.
    EXPECT_EQ(FormatText("{1}{{{0:00}}}{1}", 7, "é"), "é{07}é");
    // Width counts characters, not bytes: the two-byte é still gets two spaces to reach 3. A
    // negative width pads on the right, and text ignores a number pattern.
    EXPECT_EQ(FormatText("[{0,3}|{1,-5}|{2:0.0}]", "é", true, "1.234"), "[  é|True |1.234]");
    // A culture after the pattern is an ordinary argument, printed by its normalised name. The
    // first colon starts the format, so the one inside HH:mm survives.
    EXPECT_EQ(FormatText("{0}_{1:HH:mm}", Culture("pt_BR.UTF-8"), DateTime(2024, 5, 1, 19, 0)),
              "pt-BR_19:00");
    // One argument is passed, so index 1 is already out of range. The huge width is refused rather
    // than padded out.
    for (const char* text : {"{1}", "{-1}", "{0", "0}", "{}", "{name}", "{0,x}", "{0,999999999}"}) {
        EXPECT_THROW(FormatText(text, 1), std::invalid_argument) << text;
    }
}

TEST(Culture, ShapesPricesAndNamesItself) {
    EXPECT_EQ(FormatText(Culture("en-US"), "{0:C2} {1:P0}", -1234.5, 0.5), "-$1,234.50 50%");
    EXPECT_EQ(FormatText(Culture("hi-IN"), "{0:N0}", 12345678), "1,23,45,678");
    // This is a copy, so the symbol can change while the separators and the symbol's place stay
    // German.
    NumberFormat german = Culture("de-DE").Numbers();
    german.currencySymbol = "zł";
    EXPECT_EQ(FormatNumber(1234.5, "C2", german), "1.234,50\u00A0zł");

    EXPECT_EQ(ToTitleCase(Culture("ru").NativeName()), "Русский");
    EXPECT_EQ(Culture("pt_BR").TwoLetterLanguage(), "pt");
    EXPECT_EQ(Culture("pt_BR").CurrencyCode(), "BRL");
    EXPECT_EQ(Culture("pt").CurrencyCode(), "");
    EXPECT_EQ(Culture("tr").ToUpper("iı"), "İI");
    EXPECT_EQ(Culture::Device().Name(), "en-US");
    for (const Culture& culture : Culture::All()) {
        // Signs, symbols and their places differ between cultures, so the check asks just for the
        // digits, which must be ASCII.
        ASSERT_THAT(FormatText(culture, "{0:C0}", -123), testing::HasSubstr("123")) << culture.Name();
    }
}

TEST(Parse, TakesOnlyWholeWellFormedNumbers) {
    EXPECT_EQ(TryParseInt(" +12\n"), 12);
    EXPECT_EQ(TryParseDouble(" -1.5e2 "), -150);
    EXPECT_EQ(TryParseFloat(".5"), 0.5f);
    EXPECT_EQ(TryParseBool(" True"), true);
    // The last text is INT_MAX + 1, which must fail rather than wrap.
    for (const char* text : {"", "+", "+-1", "1.0", "1 000", "2147483648"})
        EXPECT_FALSE(TryParseInt(text)) << text;
    for (const char* text : {"1,5", "1e", "0x1", "inf", "1e99"}) EXPECT_FALSE(TryParseFloat(text)) << text;
}

TEST(Parse, ReadsANumberAsItsCultureWritesIt) {
    const NumberFormat german = Culture("de-DE").Numbers();
    const NumberFormat french = Culture("fr-FR").Numbers();
    // A null pointer selects the default symbols. Group separators are dropped without checking
    // group sizes, so a German 0.25 reads as 25, while a second decimal separator or a foreign
    // symbol fails the whole text.
    const std::tuple<const char*, const NumberFormat*, std::optional<double>> cases[] = {
        {"0,25", &german, 0.25},          {" -1.234,5 ", &german, -1234.5}, {"0.25", &german, 25},
        {"1,5,5", &german, std::nullopt}, {"0.25", &french, std::nullopt},  {"1\u202F000,5", &french, 1000.5},
        {"0.25", nullptr, 0.25},          {"1,000.5", nullptr, 1000.5},     {"0,25", nullptr, 25},
        {"", nullptr, std::nullopt},      {"x", &german, std::nullopt}};
    for (const auto& [text, symbols, number] : cases)
        EXPECT_EQ(TryParseNumber(text, symbols ? *symbols : NumberFormat{}), number) << text;
}

TEST(Strings, SplitReplaceAndKeepCharactersWhole) {
    EXPECT_THAT(Split("|a||b|", '|'), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Split(", a, , b", ", ", EmptyParts::Drop), ElementsAre("a", "b"));
    // The search resumes behind the replacement; rescanning it would shrink the result to a single
    // a.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Trim(" \t"), "");
    EXPECT_EQ(ToTitleCase("éCOLE d'art (USA)"), "École D'art (USA)");
    // The emoji fills bytes 1 to 4, so a limit of 4 bytes would cut it and it is dropped whole.
    EXPECT_EQ(TruncateUtf8("a😀b", 4), "a");
    EXPECT_EQ(DecodeUtf8("😀\xFF"), U"😀\uFFFD");
}

TEST(Strings, MalformedBytesAreReplacedInPlaceAsCodePointsWouldReplaceThem) {
    // Cut short, overlong, a surrogate, past the last code point, a lone continuation.
    for (const std::string_view text :
         {"a😀b", "a\xE2\x82", "\xC0\xAFx", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80é"})
        EXPECT_EQ(ReplaceMalformedUtf8(text), EncodeUtf8(DecodeUtf8(text))) << testing::PrintToString(text);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(ReplaceMalformedUtf8("a\xFF"
                                   "b"),
              "a\uFFFDb");
}

}  // namespace
}  // namespace jigsaw
