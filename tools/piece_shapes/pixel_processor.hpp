#pragma once

#include <optional>

#include "piece_shapes/curve_grid.hpp"
#include "piece_shapes/generation_context.hpp"

namespace jigsaw::inline tools {

struct PixelCurveInfo {
    /// 0.5 on the cut, rising to 1 with the distance on either side; 0 outside a rounded corner.
    float Value = 0;
    int Side = 0;
    float Distance = 0;
};

struct CornerSideInfo {
    /// From the corner's arc; negative inside.
    float distance = 0;
    CurveSideInfo CornerSide;
};

/// Measures points against the cuts, with the picture's rounded corners taken for cuts too.
class CurveCalculator {
public:
    CurveCalculator(Vector2Int imageSize, const PuzzleGenerateConfig& config);

    /// `side` is where `point` lies relative to a path. `pointForCorner` decides which of the two outer
    /// lines an arc continues.
    PixelCurveInfo CalcCurveDistantValue(CurveSideInfo side, Vector2 point, Vector2 pointForCorner,
                                         float valueDistance) const;
    /// None unless the point is in one of the picture's four corner squares.
    std::optional<CornerSideInfo> GetSideForCorner(Vector2 point, Vector2 pointForCorner) const;

private:
    Vector2 CalculateBorderOffset(Vector2 point) const;
    float CalculateCornerSideSign(Vector2 point, Vector2 pointForCorner) const;

    Vector2 _imageSize;
    const PuzzleGenerateConfig& _config;
};

/// Gives each pixel its owner, its coverage and its relief.
class PuzzlePixelProcessor {
public:
    PuzzlePixelProcessor(PuzzleGenerationContext& context, const CurveGrid& grid);

    /// Does all pixels, on several threads, and measures the pieces. The first error of any thread is
    /// thrown here, after all have ended.
    void ProcessPixels();
    /// Does the pixels [from, to), counted row by row.
    void CalculatePixelsIndexes(int from, int to);
    /// Returns the pixel's distance from the nearest cut.
    float ProcessPixel(int x, int y);

private:
    float Bevel(const CellCurveSide& side, Vector2 point) const;
    std::optional<float> Overlay(Vector2Int cell, Vector2 point) const;
    float PlainDistance() const;

    PuzzleGenerationContext& _context;
    const PuzzleGenerateConfig& _config;
    const CurveGrid& _grid;
    CurveCalculator _curveCalculator;
};

}  // namespace jigsaw::inline tools
