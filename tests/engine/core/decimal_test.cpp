/*
 * Checks decimal arithmetic meant for prices, comparing results as text so that every digit
 * counts. The cases cover exact sums, division cut to a limited number of digits, rounding to
 * cents and the strict form of text that is accepted.
 */
#include "engine/core/decimal.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace jigsaw {
namespace {

Decimal D(std::string_view text) {
    // Takes the parsed value without a check, so callers must pass text known to be valid.
    return *Decimal::Parse(text);
}

TEST(Decimal, PricesAddAndDivideAsTheyAreWrittenNotAsBinaryFractions) {
    EXPECT_EQ((D("0.1") + D("0.2")).ToString(), "0.3");
    EXPECT_EQ((D("1.99") * D("3")).ToString(), "5.97");
    // A price before a discount: today's over what the discount leaves.
    EXPECT_EQ((D("0.99") / (Decimal(1) - Decimal(50) / Decimal(100))).ToString(), "1.98");
    // 0.99 / 0.7 never ends, so the quotient is kept to 28 significant digits.
    EXPECT_EQ((D("0.99") / (Decimal(1) - Decimal(30) / Decimal(100))).ToString(),
              "1.414285714285714285714285714");
    EXPECT_EQ((D("0.99") / (Decimal(1) - Decimal(-10) / Decimal(100))).ToString(), "0.9");
    // The last digit is rounded, not cut off, and the negative case below mirrors it.
    EXPECT_EQ((Decimal(2) / Decimal(3)).ToString(), "0.6666666666666666666666666667");
    EXPECT_EQ((Decimal(-2) / Decimal(3)).ToString(), "-0.6666666666666666666666666667");
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
}

TEST(Decimal, RoundsHalvesAwayFromZeroWhereABinaryFractionWouldNot) {
    // As a double, 1.005 is slightly less than written and would round to 1. The long 2.00499...
    // must go down in one step, since rounding it first to 2.005 would wrongly give 2.01.
    const std::pair<const char*, const char*> cases[] = {
        {"1.005", "1.01"},     {"-1.005", "-1.01"}, {"2.004999999999999999999999999", "2"},
        {"1.4142857", "1.41"}, {"0.995", "1"},      {"7.5", "7.5"}};
    for (const auto& [text, rounded] : cases) EXPECT_EQ(D(text).Rounded(2).ToString(), rounded) << text;
}

TEST(Decimal, ReadsOnlyPlainDecimalTexts) {
    EXPECT_EQ(D("-012.50").ToString(), "-12.5");
    EXPECT_EQ(D("7"), Decimal(7));
    EXPECT_LT(D("1.989"), D("1.99"));
    EXPECT_DOUBLE_EQ(D("4.99").ToDouble(), 4.99);
    // The last text has 29 digits, one more than the 28 a value can hold, and is refused instead
    // of being rounded.
    for (const char* text : {"", "-", "1e3", "1,5", "1.2.3", " 1", "12345678901234567890123456789"})
        EXPECT_FALSE(Decimal::Parse(text)) << text;
}

}  // namespace
}  // namespace jigsaw
