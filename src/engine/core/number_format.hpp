// Writes numbers by pattern.
//
// Standard patterns are a letter and an optional precision: "D3" padded integer, "X2" hexadecimal, "F2"
// fixed, "N0" grouped, "P0" percent, "C2" currency, "E3" scientific, "G4" significant digits. No pattern, "G"
// and "R" give the shortest text that reads back to the same value.
//
// Custom patterns draw the number: '0' is a digit that always shows, '#' one that shows when needed, '.' the
// point, ',' asks for groups and '%' multiplies by 100, as in "#,0", "0.00" and "0%". Other characters,
// quoted text and \x are literal. ';' separates patterns for positive values, negative values and zero.
//
// Halves round away from zero. An unknown standard pattern throws std::invalid_argument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jigsaw::inline engine {

/// The symbols of a culture; by default those of the invariant one.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string currencySymbol = "¤";
    int groupSize = 3;
    int higherGroupSize = 3;  ///< Of all groups but the last.

    // In these '#' stands for the number, '-' for the sign and '¤' for the currency symbol.
    std::string currencyPattern = "¤#";
    std::string negativeCurrencyPattern = "(¤#)";
    std::string percentPattern = "# %";
    std::string negativePercentPattern = "-# %";
};

std::string FormatNumber(int value, std::string_view pattern = {}, const NumberFormat& symbols = {});
std::string FormatNumber(std::int64_t value, std::string_view pattern = {}, const NumberFormat& symbols = {});
std::string FormatNumber(float value, std::string_view pattern = {}, const NumberFormat& symbols = {});
std::string FormatNumber(double value, std::string_view pattern = {}, const NumberFormat& symbols = {});

/// Reads a number written with these symbols: their decimal separator, their sign, and group separators
/// anywhere before the decimals, as "1.234,5" in German. Nothing when the text is no number.
std::optional<double> TryParseNumber(std::string_view text, const NumberFormat& symbols);

}  // namespace jigsaw::inline engine
