#pragma once

namespace jigsaw::inline app {

/// The nearest multiple of `precision`; of two, the even multiple. Throws std::invalid_argument for 0.
int RoundToNearestInt(float number, int precision);

/// Never negative for a positive `m`. The integer form throws std::invalid_argument for 0.
int PositiveModulo(int x, int m);
float PositiveModulo(float x, float m);

}  // namespace jigsaw::inline app
