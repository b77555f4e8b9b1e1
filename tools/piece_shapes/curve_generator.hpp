#pragma once

#include <cstdint>
#include <functional>

#include "piece_shapes/curve_grid.hpp"

namespace jigsaw::inline tools {

/// Each call draws a number in [0, 1).
using RandomSource = std::function<double()>;

/// The same numbers for a seed with every compiler and standard library.
RandomSource SeededRandomSource(uint32_t seed);

/// The proportions of a tab, both as divisors of the edge's length.
struct LockConfig {
    /// How far a tab may stray from the middle of its edge.
    float deviationCenterPoint = 12;
    /// The tab's height, before the straying is taken off it.
    float heightUpPoint = 3;
};

/// Draws the edge between two pieces: a shoulder, a tab on a random side, and another shoulder.
class GeneratorPuzzleLockCurvePath {
public:
    explicit GeneratorPuzzleLockCurvePath(LockConfig lockConfig = {}) : _lockConfig(lockConfig) {}

    /// Takes exactly twelve draws.
    QuadraticBezierPath GeneratePath(Vector2 start, Vector2 end, RandomSource& random) const;

    static float GetRandomValueWithDeviation(float value, float deviation, bool isSigned,
                                             RandomSource& random);

private:
    LockConfig _lockConfig;
};

class GeneratorCurveGrid {
public:
    /// The order of the draws fixes the shapes: vertical edges row by row, then horizontal ones column by
    /// column.
    CurveGrid GenerateCurveGrid(Vector2Int cells, int pieceSize, RandomSource& random) const;

    static QuadraticBezierPath GenerateLine(Vector2 start, Vector2 end);

private:
    GeneratorPuzzleLockCurvePath _generatorPuzzleLock;
};

}  // namespace jigsaw::inline tools
