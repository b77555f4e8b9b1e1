/*
 * Builds the cut lines of a puzzle as paths with randomly varied tabs. GenerateCurveGrid walks the
 * cell corners and has GeneratePath shape the inner edges, while GenerateLine makes the straight
 * rim, and the finished paths move into one CurveGrid. A single random source is passed by
 * reference through all of this, so the number and order of draws decide every shape that follows.
 */
#include "piece_shapes/curve_generator.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace jigsaw::inline tools {

// The engine lives inside the returned function and advances with each call. Copying the function
// copies the engine's state too, and the copy would repeat the same numbers, so callers pass it on
// by reference.
RandomSource SeededRandomSource(uint32_t seed) {
    // The engine's output is standardised; that of the distributions is not.
    return [engine = std::mt19937(seed)]() mutable { return static_cast<double>(engine()) * 0x1p-32; };
}

QuadraticBezierPath GeneratorPuzzleLockCurvePath::GeneratePath(Vector2 start, Vector2 end,
                                                               RandomSource& random) const {
    const auto around = [&](float value, float deviation) {
        return GetRandomValueWithDeviation(value, deviation, true, random);
    };
    const auto atLeast = [&](float value, float deviation) {
        return GetRandomValueWithDeviation(value, deviation, false, random);
    };

    const Vector2 edge = end - start;
    const float length = std::max(std::abs(edge.x), std::abs(edge.y));
    const Vector2 direction = std::abs(edge.x) > std::abs(edge.y) ? Vector2{std::copysign(1.0f, edge.x), 0}
                                                                  : Vector2{0, std::copysign(1.0f, edge.y)};
    // Everything below is measured in edge lengths along these two axes.
    const Vector2 along = direction * length;
    // One draw picks the side of the edge that the tab points to, and `out` has the edge's length,
    // like `along`.
    const Vector2 out = Vector2{-edge.y, edge.x}.Normalized() * (random() > 0.5 ? length : -length);

    const float stray = 1 / _lockConfig.deviationCenterPoint;
    // With the default divisors 12 and 3, stray is 1/12, height is 1/3 - 1/12 = 1/4 and bulbHeight
    // is 1/6. On an edge of 360 pixels the top point then lies 90 pixels out.
    const float height = 1 / _lockConfig.heightUpPoint - stray;
    const float bulbHeight = 2 * height / 3;

    const Vector2 center = start + along * around(0.5f, stray);
    const float neckBefore = around(1.0f / 24, 1.0f / 72);
    const float neckAfter = around(1.0f / 24, 1.0f / 72);
    const auto bulb = [&](float side) {
        // The width has a statement of its own so that it is drawn before the height. Within one
        // expression the order of the two draws would be left to the compiler, and shapes could
        // differ between builds.
        const float width = atLeast(1.0f / 6, 1.0f / 24);
        return center + along * (side * width) + out * around(bulbHeight, bulbHeight / 3);
    };
    const Vector2 bulbBefore = bulb(-1);
    const Vector2 bulbAfter = bulb(+1);
    const auto shoulder = [&](Vector2 corner, float side) {
        // The inset lies between 1/12 and 1/6 of the edge, and 1 / length is one pixel. At length
        // 60 the smallest inset is 5 pixels, which caps the dip at 4.
        const float inset = around(1.0f / 8, 1.0f / 24);
        // The dip stays under 45 degrees, so that the edges which meet in a corner never cross.
        const float dip = std::min(around(1.0f / 17, 1.0f / 68), inset - 1 / length);
        return corner + along * (side * inset) - out * dip;
    };
    const Vector2 shoulderBefore = shoulder(start, +1);
    const Vector2 shoulderAfter = shoulder(end, -1);

    QuadraticBezierPath path(start);
    for (const Vector2 point :
         {shoulderBefore, center - along * neckBefore, bulbBefore, center + out * height, bulbAfter,
          center + along * neckAfter, shoulderAfter}) {
        path.Add(point);
    }
    path.AddEnd(end);
    return path;
}

float GeneratorPuzzleLockCurvePath::GetRandomValueWithDeviation(float value, float deviation, bool isSigned,
                                                                RandomSource& random) {
    // A draw just below 1 can round up to 1 as a float, so the upper end of the range can be
    // reached. For value 0.5 and deviation 0.1, a draw of 0.75 gives 0.55 when signed and 0.575
    // when not.
    const auto draw = static_cast<float>(random());
    return value + deviation * (isSigned ? 2 * draw - 1 : draw);
}

CurveGrid GeneratorCurveGrid::GenerateCurveGrid(Vector2Int cells, int pieceSize, RandomSource& random) const {
    const auto corner = [&](int x, int y) {
        return Vector2{static_cast<float>(x * pieceSize), static_cast<float>(y * pieceSize)};
    };

    CurveGrid grid(cells, pieceSize);
    for (int row = 0; row < cells.y; ++row) {
        for (int line = 1; line < cells.x; ++line) {
            grid.AddVerticalBorder(
                _generatorPuzzleLock.GeneratePath(corner(line, row), corner(line, row + 1), random), row,
                line);
        }
    }
    for (int column = 0; column < cells.x; ++column) {
        for (int line = 1; line < cells.y; ++line) {
            grid.AddHorizontalBorder(
                _generatorPuzzleLock.GeneratePath(corner(column, line), corner(column + 1, line), random),
                line, column);
        }
    }
    // The rim takes no draws, so it leaves the shapes alone. It cannot be dropped: lookups in the
    // grid dereference the curve of each side, including those without a neighbour.
    for (int row = 0; row < cells.y; ++row) {
        for (const int line : {0, cells.x}) {
            grid.AddVerticalBorder(GenerateLine(corner(line, row), corner(line, row + 1)), row, line);
        }
    }
    for (int column = 0; column < cells.x; ++column) {
        for (const int line : {0, cells.y}) {
            grid.AddHorizontalBorder(GenerateLine(corner(column, line), corner(column + 1, line)), line,
                                     column);
        }
    }
    return grid;
}

QuadraticBezierPath GeneratorCurveGrid::GenerateLine(Vector2 start, Vector2 end) {
    QuadraticBezierPath path(start);
    path.AddEnd(end);
    return path;
}

}  // namespace jigsaw::inline tools
