#include "app/support/rounding.hpp"

#include <stdexcept>

#include "engine/core/math.hpp"

namespace jigsaw::inline app {

int RoundToNearestInt(float number, int precision) {
    if (precision == 0) throw std::invalid_argument("The precision is zero");
    return TruncateToInt(static_cast<double>(RoundHalfToEven(number / static_cast<float>(precision))) *
                         precision);
}

int PositiveModulo(int x, int m) {
    if (m == 0) throw std::invalid_argument("The divisor is zero");
    const std::int64_t remainder = std::int64_t{x} % m;
    return static_cast<int>(remainder < 0 ? remainder + m : remainder);
}

float PositiveModulo(float x, float m) {
    const float remainder = std::fmod(x, m);
    return remainder != 0 && Sign(remainder) != Sign(m) ? remainder + m : remainder;
}

}  // namespace jigsaw::inline app
