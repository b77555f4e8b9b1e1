/*
 * Does decimal arithmetic on a 128-bit integer mantissa and a scale, the number of digits after
 * the point, so that 1.25 is 125 at scale 2. Sums and comparisons first bring both operands to one
 * scale, while products and quotients are rounded back towards 28 digits. Arithmetic results and
 * parsed values pass through Normalized, which strips needless zeros after the point.
 */
#include "engine/core/decimal.hpp"

#include <algorithm>
#include <stdexcept>

namespace jigsaw::inline engine {
namespace {

using Int128 = __int128;

// A signed 128-bit integer holds any number of 38 digits, which leaves ten digits of room for
// intermediate values.
constexpr int MaxDigits = 28;

Int128 Power10(int exponent) {
    Int128 value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

Int128 Abs(Int128 value) {
    return value < 0 ? -value : value;
}

int CountDigits(Int128 value) {
    value = Abs(value);
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

/// Drops `count` digits on the right, rounding halves away from zero.
Int128 DropDigits(Int128 value, int count) {
    if (count <= 0) return value;
    const Int128 divisor = Power10(count);
    Int128 quotient = value / divisor;
    const Int128 remainder = Abs(value % divisor);
    // Division truncates toward zero: 1250 less two digits is 12 with remainder 50, so 13. The
    // sign comes from value because the quotient may be 0, as for -7 less one digit, which gives
    // -1.
    if (remainder * 2 >= divisor) quotient += value < 0 ? -1 : 1;
    return quotient;
}

/// Both at the larger scale.
void Align(Int128& a, int scaleA, Int128& b, int scaleB, int& scale) {
    scale = std::max(scaleA, scaleB);
    // 1.5 and 0.25 go from 15 and 25 to 150 and 25, both at scale 2.
    a *= Power10(scale - scaleA);
    b *= Power10(scale - scaleB);
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Int128 mantissa = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        // Checked before the digit is added, so the mantissa stays within 28 digits. Leading zeros
        // count as well.
        if (++digits > MaxDigits) return std::nullopt;
        mantissa = mantissa * 10 + (c - '0');
        if (point) ++scale;
    }
    // Turns down an empty text, "-" and ".", while ".5" and "5." pass.
    if (digits == 0) return std::nullopt;
    return Decimal(negative ? -mantissa : mantissa, scale).Normalized();
}

Decimal Decimal::Normalized() const {
    Int128 mantissa = _mantissa;
    int scale = _scale;
    // Stops at scale 0 so that zeros before the point stay: 1200 at scale 3 becomes 12 at scale 1,
    // but 1200 at scale 0 is kept.
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    if (mantissa == 0) scale = 0;
    return {mantissa, scale};
}

Decimal Decimal::operator+(const Decimal& other) const {
    Int128 a = _mantissa, b = other._mantissa;
    int scale = 0;
    Align(a, _scale, b, other._scale, scale);
    return Decimal(a + b, scale).Normalized();
}

Decimal Decimal::operator-(const Decimal& other) const {
    return *this + -other;
}

Decimal Decimal::operator-() const {
    return {-_mantissa, _scale};
}

Decimal Decimal::operator*(const Decimal& other) const {
    Int128 mantissa = _mantissa * other._mantissa;
    int scale = _scale + other._scale;
    const int excess = CountDigits(mantissa) - MaxDigits;
    if (excess > 0 && scale > 0) {
        // Only digits after the point may go; those of the whole part are kept even beyond 28.
        const int drop = std::min(excess, scale);
        mantissa = DropDigits(mantissa, drop);
        scale -= drop;
    }
    return Decimal(mantissa, scale).Normalized();
}

Decimal Decimal::operator/(const Decimal& other) const {
    if (other._mantissa == 0) throw std::domain_error("Division of a decimal by zero");
    // The dividend is widened far enough that the quotient carries one digit more than is kept.
    Int128 dividend = _mantissa;
    int scale = _scale - other._scale;
    // For 2 / 3 this is 29: a 2 with 29 zeros gives a quotient of 29 sixes, and dropping one digit
    // rounds it to 28 digits ending in 7.
    const int widen = MaxDigits + 1 + CountDigits(other._mantissa) - CountDigits(dividend);
    // The second condition ends the widening before another factor of ten could overflow 128 bits.
    for (int i = 0; i < widen && Abs(dividend) < Power10(36); ++i) {
        dividend *= 10;
        ++scale;
    }
    Int128 quotient = dividend / other._mantissa;
    const Int128 remainder = dividend % other._mantissa;
    const int excess = CountDigits(quotient) - MaxDigits;
    if (excess > 0) {
        // The remainder only decides ties, which a widened quotient no longer has.
        quotient = DropDigits(quotient, excess);
        scale -= excess;
    } else if (Abs(remainder) * 2 >= Abs(other._mantissa)) {
        // The quotient may be 0 and then has no sign, so the operands decide the direction.
        quotient += (dividend < 0) != (other._mantissa < 0) ? -1 : 1;
    }
    // A negative scale stands for zeros left of the point: 12 at scale -2 becomes 1200 at scale 0.
    while (scale < 0) {
        quotient *= 10;
        ++scale;
    }
    return Decimal(quotient, scale).Normalized();
}

bool Decimal::operator==(const Decimal& other) const {
    // Compares values rather than the stored pairs: 15 at scale 1 equals 150 at scale 2.
    return (*this <=> other) == 0;
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    Int128 a = _mantissa, b = other._mantissa;
    int scale = 0;
    Align(a, _scale, b, other._scale, scale);
    return a < b   ? std::strong_ordering::less
           : a > b ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

Decimal Decimal::Rounded(int decimals) const {
    if (_scale <= decimals) return *this;
    // 2.345 to two decimals drops one digit of 2345, giving 235 at scale 2, or 2.35.
    return Decimal(DropDigits(_mantissa, _scale - decimals), decimals).Normalized();
}

double Decimal::ToDouble() const {
    // Going through text leaves a single rounding, where converting the mantissa and then dividing
    // could round twice.
    return std::stod(ToString());
}

std::string Decimal::ToString() const {
    Int128 value = Abs(_mantissa);
    std::string digits;
    // Runs at least once, so that zero becomes "0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value > 0);
    if (_scale > 0) {
        // 5 at scale 3 gets three zeros, "0005", and the point then goes in three digits from the
        // end: "0.005".
        if (static_cast<int>(digits.size()) <= _scale)
            digits.insert(0, static_cast<std::size_t>(_scale - static_cast<int>(digits.size()) + 1), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(_scale), ".");
    }
    return _mantissa < 0 ? "-" + digits : digits;
}

}  // namespace jigsaw::inline engine
