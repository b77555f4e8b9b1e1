#pragma once

#include <array>
#include <future>
#include <optional>
#include <utility>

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

    /// Where `point` lies relative to the path, or to one of the picture's rounded corners if that is
    /// nearer. `pointForCorner` decides which of the two outer lines an arc continues.
    PixelCurveInfo CalcCurveDistantValue(const QuadraticBezierPath& path, Vector2 point,
                                         Vector2 pointForCorner, float valueDistance) const;
    /// None unless the point is in one of the picture's four corner squares.
    std::optional<CornerSideInfo> GetSideForCorner(Vector2 point, Vector2 pointForCorner) const;

    /// How far the point lies from the nearer of each pair of the picture's edges.
    static Vector2 CalculateBorderOffset(Vector2 point, Vector2 imageSize);
    float CalculateCornerSideSign(Vector2 point, Vector2 pointForCorner) const;

private:
    Vector2 _imageSize;
    const PuzzleGenerateConfig* _config = nullptr;
};

/// How much of a pixel its owner covers; a pixel on a cut is shared with the piece across it.
class ProcessorAlpha {
public:
    explicit ProcessorAlpha(const CurveCalculator& curveCalculator) : _curveCalculator(curveCalculator) {}

    void Apply(PixelInfo& pixel, Vector2 point, const CellInfo& cell, PuzzleGenerationContext& context) const;

private:
    const CurveCalculator& _curveCalculator;
};

/// The relief of a piece's rim, lit from the top left.
class ProcessorHighlight {
public:
    explicit ProcessorHighlight(const CurveCalculator& curveCalculator) : _curveCalculator(curveCalculator) {}

    void Apply(PixelInfo& pixel, Vector2 point, const CellCurveSide& side,
               const PuzzleGenerationContext& context) const;

private:
    /// The sign of the side of each cut that lies inside the cell.
    int SignOf(Vector2Int direction) const;

    const CurveCalculator& _curveCalculator;
    const std::array<std::pair<Vector2Int, int>, 4> _sideDirections{
        {{{0, 1}, 1}, {{0, -1}, -1}, {{-1, 0}, 1}, {{1, 0}, -1}}};
};

/// A line along the cuts inside the picture, measured to the cuts alone: the picture's rounded corners, which
/// the shared calculator would take for cuts, leave no line.
class ProcessorPuzzleBorder {
public:
    explicit ProcessorPuzzleBorder(const CurveCalculator& curveCalculator)
        : _curveCalculator(curveCalculator) {}

    void Apply(PixelInfo& pixel, Vector2 point, const CellCurveGrid& cell,
               const PuzzleGenerationContext& context) const;

private:
    [[maybe_unused]] const CurveCalculator& _curveCalculator;
};

/// Gives each pixel its owner, its coverage and its relief. One pass at a time.
class PuzzlePixelProcessor {
public:
    PuzzlePixelProcessor() = default;
    PuzzlePixelProcessor(const PuzzlePixelProcessor&) = delete;
    PuzzlePixelProcessor& operator=(const PuzzlePixelProcessor&) = delete;

    /// Does all pixels, on several threads. The first error of any thread is
    /// thrown here, after all have ended.
    void ProcessPixels(PuzzleGenerationContext& context, const CurveGrid& grid,
                       const PuzzleGenerateConfig& config);
    /// One range of the pixels, as a worker runs it.
    std::future<void> BuildProcessTask(PuzzleGenerationContext& context, const CurveGrid& grid, int from,
                                       int to, Vector2Int size) const;
    /// Does the pixels [from, to), counted row by row, after `ProcessPixels` has set the pass up.
    void CalculatePixelsIndexes(int from, int to, Vector2Int size, PuzzleGenerationContext& context,
                                const CurveGrid& grid) const;
    void ProcessPixel(PuzzleGenerationContext& context, const CurveGrid& grid, int x, int y) const;

private:
    CurveCalculator _curveCalculator;
    ProcessorAlpha _processorAlpha{_curveCalculator};
    ProcessorHighlight _processorHighlight{_curveCalculator};
    ProcessorPuzzleBorder _processorBorder{_curveCalculator};
};

}  // namespace jigsaw::inline tools
