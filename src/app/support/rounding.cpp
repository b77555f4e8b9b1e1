/*
 * Rounds numbers and dates to multiples of a step. The date methods all work from one remainder,
 * whose helper also rejects a span that is not positive.
 */
#include "app/support/rounding.hpp"

#include <stdexcept>

#include "engine/core/math.hpp"

namespace jigsaw::inline app {
namespace {

std::int64_t Remainder(DateTime dt, TimeSpan d) {
    if (d <= TimeSpan::Zero) throw std::invalid_argument("The span of rounding must be positive");
    return dt.Ticks() % d.Ticks();
}

}  // namespace

int ExtensionsMath::RoundToNearestInt(float number, int precision) {
    if (precision == 0) throw std::invalid_argument("The precision is zero");
    // At precision 10, 25 becomes 2.5, then 2, then 20, while 35 gives 40. The product is taken in
    // double to keep digits that a float would lose.
    return TruncateToInt(static_cast<double>(RoundHalfToEven(number / static_cast<float>(precision))) *
                         precision);
}

int ExtensionsMath::PositiveModulo(int x, int m) {
    if (m == 0) throw std::invalid_argument("The divisor is zero");
    // In 64 bits the lowest int modulo -1 is 0, where int arithmetic would overflow. For -7 and 3
    // the remainder -1 becomes 2.
    const std::int64_t remainder = std::int64_t{x} % m;
    return static_cast<int>(remainder < 0 ? remainder + m : remainder);
}

float ExtensionsMath::PositiveModulo(float x, float m) {
    const float r = std::fmod(x, m);
    // fmod takes the sign of x, so m is added when the signs differ: 7 and -3 give 1, then -2. A
    // zero m yields NaN.
    return (m > 0 && r < 0) || (m < 0 && r > 0) ? r + m : r;
}

DateTime ExtensionsDateTime::RoundDown(DateTime dt, TimeSpan d) {
    return DateTime(dt.Ticks() - Remainder(dt, d), dt.Kind());
}

DateTime ExtensionsDateTime::RoundUp(DateTime dt, TimeSpan d) {
    const std::int64_t remainder = Remainder(dt, d);
    // Without the zero case, a date already on a multiple would move up a whole span.
    return remainder == 0 ? dt : DateTime(dt.Ticks() + (d.Ticks() - remainder), dt.Kind());
}

DateTime ExtensionsDateTime::RoundToNearest(DateTime dt, TimeSpan d) {
    const std::int64_t remainder = Remainder(dt, d);
    return DateTime(dt.Ticks() - remainder + (remainder > d.Ticks() / 2 ? d.Ticks() : 0), dt.Kind());
}

}  // namespace jigsaw::inline app
