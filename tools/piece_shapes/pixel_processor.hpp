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
    /// Before each pixel pass.
    void Setup(Vector2Int imageSize, const PuzzleGenerateConfig& config);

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
    const PuzzleGenerateConfig* _config = nullptr;
};

/// Gives each pixel its owner, its coverage and its relief. One pass at a time.
class PuzzlePixelProcessor {
public:
    /// Does all pixels, on several threads, and measures the pieces. The first error of any thread is
    /// thrown here, after all have ended.
    void ProcessPixels(PuzzleGenerationContext& context, const CurveGrid& grid,
                       const PuzzleGenerateConfig& config);
    /// Does the pixels [from, to), counted row by row, after `ProcessPixels` has set the pass up.
    void CalculatePixelsIndexes(int from, int to, Vector2Int size, PuzzleGenerationContext& context,
                                const CurveGrid& grid) const;
    /// Returns the pixel's distance from the nearest cut.
    float ProcessPixel(PuzzleGenerationContext& context, const CurveGrid& grid, int x, int y) const;

private:
    float Bevel(const PuzzleGenerateConfig& config, const CellCurveSide& side, Vector2 point) const;
    std::optional<float> Overlay(const PuzzleGenerationContext& context, const CurveGrid& grid,
                                 Vector2Int cell, Vector2 point) const;
    static float PlainDistance(const PuzzleGenerateConfig& config);

    CurveCalculator _curveCalculator;
};

}  // namespace jigsaw::inline tools
