#pragma once

#include "engine/core/date_time.hpp"

namespace jigsaw::inline app {

struct ExtensionsMath {
    /// The nearest multiple of `precision`; of two, the even multiple. Throws std::invalid_argument for 0.
    static int RoundToNearestInt(float number, int precision);

    /// Never negative for a positive `m`. The integer form throws std::invalid_argument for 0.
    static int PositiveModulo(int x, int m);
    static float PositiveModulo(float x, float m);
};

/// To a multiple of a positive span, counted from the first tick; the kind is kept. Throws
/// std::invalid_argument for a span that is not positive.
struct ExtensionsDateTime {
    static DateTime RoundDown(DateTime dt, TimeSpan d);
    static DateTime RoundUp(DateTime dt, TimeSpan d);
    /// Exactly half a span rounds down.
    static DateTime RoundToNearest(DateTime dt, TimeSpan d);
};

}  // namespace jigsaw::inline app
