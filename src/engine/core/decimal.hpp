// Money: decimal numbers of up to 28 significant digits, which add and divide as they are written.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jigsaw::inline engine {

/// Exact for sums and products that fit in 28 digits; a quotient is rounded to 28 significant digits, halves
/// away from zero.
class Decimal {
public:
    constexpr Decimal() = default;
    Decimal(std::int64_t value) : _mantissa(value) {}

    /// "12", "-0.99", "1.50". Nothing else: no exponent, no group separators.
    static std::optional<Decimal> Parse(std::string_view text);

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    /// Throws std::domain_error for a zero divisor.
    Decimal operator/(const Decimal& other) const;
    Decimal operator-() const;

    bool operator==(const Decimal& other) const;
    std::strong_ordering operator<=>(const Decimal& other) const;

    /// To that many decimals at most, halves away from zero.
    Decimal Rounded(int decimals) const;

    bool IsZero() const { return _mantissa == 0; }
    double ToDouble() const;
    /// The shortest text: "1.5", "-3".
    std::string ToString() const;

private:
    Decimal(__int128 mantissa, int scale) : _mantissa(mantissa), _scale(scale) {}
    Decimal Normalized() const;

    __int128 _mantissa = 0;
    int _scale = 0;  ///< The value is the mantissa over ten to this.
};

}  // namespace jigsaw::inline engine
