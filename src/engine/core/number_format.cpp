/*
 * Turns integers and floating-point values into text under a pattern and a set of culture symbols,
 * and reads such text back. Formatting first converts the value to a Decimal, so rounding,
 * shifting and padding work on digit strings. A pattern of one letter and up to two digits picks a
 * built-in layout; other patterns go to Custom, which splits them into Picture sections. On both
 * routes a negative value that rounds to zero loses its sign. Reading goes the other way: it
 * rewrites the culture's text in invariant form for TryParseDouble.
 */
#include "engine/core/number_format.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"

namespace jigsaw::inline engine {
namespace {

/// A number as decimal digits, 0.digits x 10^point, so that 2.675 rounds as it reads and not as it is stored.
struct Decimal {
    bool negative = false;
    std::string digits;  ///< No trailing zeros; empty for zero.
    // Position of the decimal point, counted from the front of digits: 1200 is "12" with point 4,
    // 0.05 is "5" with point -1.
    int point = 0;

    template <std::integral Integer>
    static Decimal From(Integer value) {
        // The sign is cut from the text rather than by negating the value, since the lowest
        // integer has no positive counterpart.
        const std::string digits = std::to_string(value).substr(value < 0);
        return Decimal{value < 0, digits, static_cast<int>(digits.size())}.Normalized();
    }

    template <std::floating_point Real>
    static Decimal From(Real value) {
        char buffer[32];
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // value, so 2.675 arrives as "2.675e+00". One digit stands before that point, hence the +
        // 1 below: digits "2675", point 1.
        const auto end =
            std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
        const std::vector<std::string> parts = Split({buffer, end}, 'e');
        return Decimal{value < 0, ReplaceAll(parts[0], ".", ""), *TryParseInt(parts[1]) + 1}.Normalized();
    }

    Decimal Normalized() && {
        // If there are only zeros, npos + 1 wraps to 0 and the whole string goes. The default
        // Decimal then returned also clears sign and point.
        digits.erase(digits.find_last_not_of('0') + 1);
        return digits.empty() ? Decimal() : std::move(*this);
    }

    Decimal Shifted(int places) const { return Decimal{negative, digits, point + places}.Normalized(); }
    Decimal RoundedToDecimals(int decimals) const { return RoundedToDigits(point + decimals); }

    // Rounds halves away from zero. A count of 0 is valid: 0.5 to no decimals looks at its '5' and
    // becomes 1. A negative count means that even the first digit lies too far right to matter, as
    // for 0.05 to no decimals.
    Decimal RoundedToDigits(int count) const {
        if (count < 0) return {};
        if (count >= std::ssize(digits)) return *this;
        Decimal rounded{negative, digits.substr(0, count), point};
        if (digits[count] >= '5') {
            // Carries over nines: 1.996 to two decimals keeps "199", drops the nines and raises
            // "1" to "2". If only nines were kept, the result is a 1 one place higher, so 99.9
            // becomes 100.
            rounded.digits.erase(rounded.digits.find_last_not_of('9') + 1);
            if (rounded.digits.empty()) return {negative, "1", point + 1};
            ++rounded.digits.back();
        }
        return std::move(rounded).Normalized();
    }

    // Padding comes from a negative start index: 12 with atLeast 4 runs from -2 to 2 and gives
    // "0012". With atLeast 0, a value below one yields an empty string.
    std::string WholeDigits(int atLeast) const { return Digits(std::min(0, point - atLeast), point); }

    // atLeast adds zeros but never cuts digits, so callers that want a limit must round first.
    // 0.05 runs from -1 to 1 and gives "05".
    std::string FractionDigits(int atLeast) const {
        return Digits(point, std::max(point + atLeast, static_cast<int>(digits.size())));
    }

    std::string Digits(int from, int to) const {
        std::string text;
        for (int i = from; i < to; ++i) text += i >= 0 && i < std::ssize(digits) ? digits[i] : '0';
        return text;
    }
};

std::string Sign(const Decimal& number, const NumberFormat& symbols) {
    return number.negative ? symbols.negativeSign : "";
}

/// Whether a separator follows the digit that has `digitsAfter` more before the point.
bool EndsGroup(int digitsAfter, const NumberFormat& symbols) {
    // Sizes of zero or less turn grouping off, which also keeps the modulo below from dividing by
    // zero. With sizes 3 and 2, separators follow the digits that have 5 and 3 after them:
    // 12,34,567.
    if (symbols.groupSize <= 0 || symbols.higherGroupSize <= 0 || digitsAfter < symbols.groupSize)
        return false;
    return (digitsAfter - symbols.groupSize) % symbols.higherGroupSize == 0;
}

std::string Unsigned(const Decimal& number, int minDecimals, bool grouped, const NumberFormat& symbols) {
    std::string text;
    const std::string whole = number.WholeDigits(1);
    int digitsAfter = static_cast<int>(whole.size());
    for (const char digit : whole) {
        text += digit;
        if (EndsGroup(--digitsAfter, symbols) && grouped) text += symbols.groupSeparator;
    }
    const std::string fraction = number.FractionDigits(minDecimals);
    return fraction.empty() ? text : text + symbols.decimalSeparator + fraction;
}

std::string Fixed(const Decimal& exact, int decimals, bool grouped, std::string_view positivePattern,
                  std::string_view negativePattern, const NumberFormat& symbols) {
    // Must precede the choice of pattern: -0.001 to two decimals is zero and takes the positive
    // one.
    const Decimal number = exact.RoundedToDecimals(decimals);
    std::string text =
        ReplaceAll(number.negative ? negativePattern : positivePattern, "-", symbols.negativeSign);
    // The pattern's own '-' is already replaced here and the currency symbol goes in last, so a
    // '-' or '#' within that symbol stays untouched.
    text = ReplaceAll(text, "#", Unsigned(number, decimals, grouped, symbols));
    return ReplaceAll(text, "¤", symbols.currencySymbol);
}

std::string Scientific(const Decimal& number, int minDecimals, char letter, int exponentDigits,
                       const NumberFormat& symbols) {
    // Scales to one whole digit: 12345 has point 5, so it becomes 1.2345 with exponent 4. The
    // width below counts the sign, hence exponentDigits + 1: three digits give "+004".
    const int exponent = number.digits.empty() ? 0 : number.point - 1;
    return fmt::format("{}{}{}{:+0{}}", Sign(number, symbols),
                       Unsigned(number.Shifted(-exponent), minDecimals, false, symbols), letter, exponent,
                       exponentDigits + 1);
}

std::string General(const Decimal& number, int maxWholeDigits, const NumberFormat& symbols) {
    // 0.0001 has point -3 and is written out; 0.00001 has point -4 and becomes 1E-05.
    if (number.point > maxWholeDigits || number.point < -3) return Scientific(number, 0, 'E', 2, symbols);
    return Sign(number, symbols) + Unsigned(number, 0, false, symbols);
}

/// One section of a custom pattern.
class Picture {
public:
    /// Takes the section and its ';' off the front of `pattern`.
    explicit Picture(std::string_view& pattern) {
        bool afterPoint = false;
        bool afterComma = false;
        while (!pattern.empty()) {
            const char c = pattern.front();
            pattern.remove_prefix(1);
            if (c == ';') break;
            // Each digit place opens a new literal, so both lists hold one entry more than their
            // half has places. Round and Draw rely on this.
            std::string& literal = afterPoint ? _fractionLiterals.back() : _wholeLiterals.back();
            if ((c == '0' || c == '#') && afterPoint) {
                // Records the position of the last '0', so "0.0#0" demands three decimals.
                if (c == '0') _minDecimals = static_cast<int>(_fractionLiterals.size());
                _fractionLiterals.emplace_back();
            } else if (c == '0' || c == '#') {
                // From the first '0' on, every whole place counts as required, even a '#'.
                if (c == '0' || _minWholeDigits > 0) ++_minWholeDigits;
                // A comma groups only if a digit place follows it in the whole part.
                _grouped |= afterComma;
                _wholeLiterals.emplace_back();
            } else if (c == '.') {
                afterPoint = true;
            } else if (c == ',') {
                afterComma = true;
            } else if (c == '\\' || c == '\'' || c == '"') {
                // A backslash takes one character literally, a quote everything up to its partner
                // or, without one, to the end of the pattern. A ';' or '%' taken this way has no
                // special effect.
                const std::size_t length = c == '\\' ? 1 : std::min(pattern.find(c), pattern.size());
                literal += pattern.substr(0, length);
                pattern.remove_prefix(std::min(c == '\\' ? length : length + 1, pattern.size()));
            } else {
                if (c == '%') _shift += 2;
                literal += c;
            }
            _empty = false;
        }
    }

    bool IsEmpty() const { return _empty; }

    Decimal Round(const Decimal& number) const {
        return number.Shifted(_shift).RoundedToDecimals(static_cast<int>(_fractionLiterals.size()) - 1);
    }

    // Expects a value from Round, so that the fraction has no more digits than the pattern has
    // places.
    std::string Draw(const Decimal& rounded, const NumberFormat& symbols) const {
        const std::string whole = rounded.WholeDigits(_minWholeDigits);
        const int digits = static_cast<int>(whole.size());
        const int places = static_cast<int>(_wholeLiterals.size()) - 1;
        const std::string fraction = rounded.FractionDigits(_minDecimals);

        std::string text = _wholeLiterals.front();
        // A section without digit places draws only its literals, so it can be plain text.
        if (places == 0 && _fractionLiterals.size() == 1) return text + _fractionLiterals.front();

        // Digits for which the pattern has no place gather in its first one.
        for (int after = std::max(digits, places) - 1; after >= 0; --after) {
            // With "00-00", 12345 gives "123-45": the surplus '1' comes out before any place is
            // reached. If digits are too few, the literals are still drawn, so "#-#" turns 5 into
            // "-5".
            if (after < digits) text += whole[digits - 1 - after];
            if (after < digits && _grouped && EndsGroup(after, symbols)) text += symbols.groupSeparator;
            if (after < places) text += _wholeLiterals[places - after];
        }
        if (!fraction.empty()) text += symbols.decimalSeparator;
        for (std::size_t i = 0; i < _fractionLiterals.size(); ++i) {
            text += _fractionLiterals[i];
            if (i < fraction.size()) text += fraction[i];
        }
        return text;
    }

private:
    // The literal text before, between and after the places for digits.
    std::vector<std::string> _wholeLiterals{""};
    std::vector<std::string> _fractionLiterals{""};
    int _minWholeDigits = 0;
    int _minDecimals = 0;
    int _shift = 0;
    bool _grouped = false;
    bool _empty = true;
};

std::string Custom(const Decimal& number, std::string_view pattern, const NumberFormat& symbols) {
    // Each constructor advances the same view, so these three declarations must stay in this
    // order. Sections that the pattern lacks come out empty.
    const Picture positive(pattern);
    const Picture negative(pattern);
    const Picture zero(pattern);

    const bool hasOwnSign = number.negative && !negative.IsEmpty();
    const Decimal rounded = (hasOwnSign ? negative : positive).Round(number);
    // With "0.0;(0.0);nil", -0.04 is rounded by the negative section, turns out zero and is drawn
    // as "nil".
    if (rounded.digits.empty()) return (zero.IsEmpty() ? positive : zero).Draw(rounded, symbols);
    return hasOwnSign ? negative.Draw(rounded, symbols)
                      : Sign(rounded, symbols) + positive.Draw(rounded, symbols);
}

bool IsStandard(std::string_view pattern) {
    // Setting this bit folds ASCII letters to lower case. The pattern must not be empty, which
    // Format ensures beforehand.
    const char letter = static_cast<char>(pattern.front() | 0x20);
    return letter >= 'a' && letter <= 'z' && pattern.size() <= 3 &&
           std::ranges::all_of(pattern.substr(1), IsDigit);
}

template <class Number>
std::string Format(Number value, std::string_view pattern, const NumberFormat& symbols) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    const Decimal number = Decimal::From(value);
    if (pattern.empty()) pattern = "G";
    if (!IsStandard(pattern)) return Custom(number, pattern, symbols);

    const std::optional<int> precision = TryParseInt(pattern.substr(1));
    const int decimals = precision.value_or(2);
    const char letter = pattern.front();
    switch (letter & ~0x20) {
        case 'F': return Fixed(number, decimals, false, "#", "-#", symbols);
        case 'N': return Fixed(number, decimals, true, "#", "-#", symbols);
        case 'C':
            return Fixed(number, decimals, true, symbols.currencyPattern, symbols.negativeCurrencyPattern,
                         symbols);
        case 'P':
            // Shifting comes before rounding, so 0.125 without decimals becomes 12.5 and then 13.
            return Fixed(number.Shifted(2), decimals, true, symbols.percentPattern,
                         symbols.negativePercentPattern, symbols);
        case 'E':
            return Scientific(number.RoundedToDigits(precision.value_or(6) + 1), precision.value_or(6),
                              letter, 3, symbols);
        case 'G':
            // An empty optional compares less than 0, so both "G" and "G0" fall through to the
            // exact form.
            if (precision > 0) return General(number.RoundedToDigits(*precision), *precision, symbols);
            [[fallthrough]];
        case 'R': {
            // The digit count can raise the limit, so a double with 17 significant whole digits is
            // still written out, while 1e15 has point 16 and turns scientific.
            constexpr int exactDigits = std::integral<Number> ? 19 : std::same_as<Number, float> ? 7 : 15;
            return General(number, std::max(exactDigits, static_cast<int>(number.digits.size())), symbols);
        }
    }
    if constexpr (std::integral<Number>) {
        const int width = std::max(precision.value_or(1), 1);
        // Hexadecimal shows the two's complement bits, so negative values get no sign.
        const auto bits = static_cast<std::make_unsigned_t<Number>>(value);
        if (letter == 'D' || letter == 'd') return Sign(number, symbols) + number.WholeDigits(width);
        if (letter == 'X') return fmt::format("{:0{}X}", bits, width);
        if (letter == 'x') return fmt::format("{:0{}x}", bits, width);
    }
    throw std::invalid_argument(fmt::format("Bad number pattern '{}'", pattern));
}

}  // namespace

// The overload sets the hexadecimal width: -1 under "x" gives eight f's here and sixteen for
// std::int64_t.
std::string FormatNumber(int value, std::string_view pattern, const NumberFormat& symbols) {
    return Format(value, pattern, symbols);
}

std::string FormatNumber(std::int64_t value, std::string_view pattern, const NumberFormat& symbols) {
    return Format(value, pattern, symbols);
}

// Kept apart from double because the shortest digits depend on the type: 0.1f gives "0.1", but
// widened first it would show its float error.
std::string FormatNumber(float value, std::string_view pattern, const NumberFormat& symbols) {
    return Format(value, pattern, symbols);
}

std::string FormatNumber(double value, std::string_view pattern, const NumberFormat& symbols) {
    return Format(value, pattern, symbols);
}

std::optional<double> TryParseNumber(std::string_view text, const NumberFormat& symbols) {
    text = Trim(text);
    std::string sign;
    if (!symbols.negativeSign.empty() && text.starts_with(symbols.negativeSign)) {
        sign = "-";
        text.remove_prefix(symbols.negativeSign.size());
    }
    const std::size_t point = text.find(symbols.decimalSeparator);
    std::string whole(text.substr(0, point));
    // Must run before the check for '.', which may itself be the group separator: with ',' as
    // decimal separator, "1.234,5" becomes "1234.5".
    if (!symbols.groupSeparator.empty()) whole = ReplaceAll(whole, symbols.groupSeparator, "");
    const std::string_view decimals = point == std::string_view::npos
                                          ? std::string_view()
                                          : text.substr(point + symbols.decimalSeparator.size());
    // The invariant reader would take a point that this culture does not write.
    if (whole.find('.') != std::string::npos || decimals.find('.') != std::string_view::npos)
        return std::nullopt;
    return TryParseDouble(point == std::string_view::npos ? sign + whole
                                                          : fmt::format("{}{}.{}", sign, whole, decimals));
}

}  // namespace jigsaw::inline engine
