/*
 * Shades a picture pixel by pixel from its grid of curved cuts. A pass splits the pixels into
 * consecutive ranges and runs each range as its own task; a pixel gets its owner cell first, then
 * its coverage, then relief and border line if the configuration asks for them. Coverage and
 * relief measure distance and side through one shared calculator, which has to be set up before
 * the tasks start and is only read by them. The results go into the context's pixel records.
 */
#include "piece_shapes/pixel_processor.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <utility>

namespace jigsaw::inline tools {

void CurveCalculator::Setup(Vector2Int imageSize, const PuzzleGenerateConfig& config) {
    _imageSize = imageSize;
    // Only the address is kept, so the configuration has to outlive the pass.
    _config = &config;
}

PixelCurveInfo CurveCalculator::CalcCurveDistantValue(const QuadraticBezierPath& path, Vector2 point,
                                                      Vector2 pointForCorner, float valueDistance) const {
    CurveSideInfo side = SideOf(path, point);
    if (const auto corner =
            _config->isGenerateRoundCorner ? GetSideForCorner(point, pointForCorner) : std::nullopt) {
        if (corner->distance > 0) return {};
        if (corner->CornerSide.SqrDistance < side.SqrDistance) side = corner->CornerSide;
    }
    const float distance = std::sqrt(side.SqrDistance);
    // The cap keeps Value between 0.5 and 1: with valueDistance 4, a distance of 2 gives 0.75 and
    // one of 6 gives 1. A point exactly on the cut counts as side 1, which leaves side 0 to mean
    // outside a rounded corner.
    return {0.5f + 0.5f * std::min(distance, valueDistance) / valueDistance, side.Side >= 0 ? 1 : -1,
            distance};
}

std::optional<CornerSideInfo> CurveCalculator::GetSideForCorner(Vector2 point, Vector2 pointForCorner) const {
    const auto radius = static_cast<float>(_config->borderSize);
    const Vector2 offset = CalculateBorderOffset(point, _imageSize);
    if (radius <= 0 || offset.x >= radius || offset.y >= radius) return std::nullopt;

    // The arc's centre lies one radius in from both edges. With radius 10, offset (5, 5) gives
    // 7.07 - 10 = -2.93, inside, and offset (2, 2) gives 11.31 - 10 = 1.31, outside.
    const float distance = (offset - Vector2{radius, radius}).Magnitude() - radius;
    const float sign = CalculateCornerSideSign(point, pointForCorner);
    return CornerSideInfo{distance, {distance * distance, distance < 0 ? sign : -sign}};
}

Vector2 CurveCalculator::CalculateBorderOffset(Vector2 point, Vector2 imageSize) {
    return {std::min(point.x, imageSize.x - point.x), std::min(point.y, imageSize.y - point.y)};
}

float CurveCalculator::CalculateCornerSideSign(Vector2 point, Vector2 pointForCorner) const {
    const Vector2 offset = CalculateBorderOffset(pointForCorner, _imageSize);
    // The nearer edge is judged from pointForCorner, not from the sample, so that two samples
    // around one pixel cannot fall to different edges across the corner's diagonal.
    const float nearerUpright = offset.x < offset.y ? 1 : -1;
    const bool isLeft = point.x < _imageSize.x - point.x;
    const bool isBottom = point.y < _imageSize.y - point.y;
    if (isLeft) return isBottom ? -nearerUpright : -1;
    return isBottom ? 1 : nearerUpright;
}

void ProcessorAlpha::Apply(PixelInfo& pixel, Vector2 point, const CellInfo& cell,
                           PuzzleGenerationContext& context) const {
    const PuzzleGenerateConfig& config = context.GenerateConfig;
    pixel.Alpha =
        _curveCalculator.CalcCurveDistantValue(*cell.NearestSide.Curve, point, point, config.alphaDist).Value;
    // Alpha is 0 outside a rounded corner and 1 from alphaDist on, so only pixels close to a cut
    // are shared. The casts drop the half of the pixel's centre: 3.5 becomes column 3 again.
    if (pixel.Alpha > 0 && pixel.Alpha < 1) {
        context.AddSharedPixelIndex(static_cast<int>(point.x), static_cast<int>(point.y),
                                    cell.CellIndex + cell.NearestSide.Direction);
    }
}

int ProcessorHighlight::SignOf(Vector2Int direction) const {
    const auto entry = std::ranges::find(_sideDirections, direction, &std::pair<Vector2Int, int>::first);
    return entry == _sideDirections.end() ? 0 : entry->second;
}

/// The slope of the piece's rim towards the light, from the heights at two points around the pixel.
void ProcessorHighlight::Apply(PixelInfo& pixel, Vector2 point, const CellCurveSide& side,
                               const PuzzleGenerationContext& context) const {
    const PuzzleGenerateConfig& config = context.GenerateConfig;
    const int sign = SignOf(side.Direction);
    const auto height = [&](Vector2 sample) {
        const PixelCurveInfo info =
            _curveCalculator.CalcCurveDistantValue(*side.Curve, sample, point, config.bumpDistance);
        // Mirroring the value across the cut makes one continuous ramp. With bumpDistance 4, a
        // sample 2 inside a straight cut has height 0.75, one on it 0.5 and one 2 beyond it 0.25.
        return info.Side == sign ? info.Value : 1 - info.Value;
    };
    const float slope = height(point + config.bumpOffset) - height(point - config.bumpOffset);
    // Equal heights give 0.5, the neutral relief, which stays 0.5 when GenerateColor mirrors it
    // for the neighbour.
    pixel.Bump = Clamp01(0.5f + config.bumpScale * slope * 0.5f);
}

void ProcessorPuzzleBorder::Apply(PixelInfo& pixel, Vector2 point, const CellCurveGrid& cell,
                                  const PuzzleGenerationContext& context) const {
    // Sides without a valid cell behind them are passed over, so the picture's outer edge gets no
    // line.
    const auto [side, sqrDistance] = cell.FindNearestCurve(
        point, [&](const CellCurveSide& side) { return context.IsValidCell(cell.Index + side.Direction); });
    if (!side) {
        fmt::print("no side\n");
        return;
    }
    // The line fades out over its last pixel: with curveBorderSize 2, distance 1 gives 1, distance
    // 1.5 gives 0.5 and distance 2 gives 0.
    pixel.ColorOverlay = Clamp01(context.GenerateConfig.curveBorderSize - std::sqrt(sqrDistance));
}

void PuzzlePixelProcessor::ProcessPixels(PuzzleGenerationContext& context, const CurveGrid& grid,
                                         const PuzzleGenerateConfig& config) {
    _curveCalculator.Setup(context.ResultImageSize, config);
    const Vector2Int size = context.ResultImageSize;
    const int count = size.x * size.y;
    // The division rounds down, so there can be more tasks than threadSplit: 10 pixels split by 3
    // make chunks of 3 and a fourth task for the last pixel. Clamping to count keeps the chunk
    // from becoming 0, with which the loop would not advance.
    const int chunk = count / std::clamp(config.threadSplit, 1, count);

    std::vector<std::future<void>> tasks;
    for (int from = 0; from < count; from += chunk) {
        tasks.push_back(BuildProcessTask(context, grid, from, std::min(from + chunk, count), size));
    }
    fmt::print("Wait {} tasks for {}\n", tasks.size(), context.PuzzleSize);
    // If get() throws, the futures left in the vector still wait for their tasks when destroyed,
    // as those of std::async do, so no task outlives the context and grid it refers to.
    for (std::future<void>& task : tasks) task.get();
}

std::future<void> PuzzlePixelProcessor::BuildProcessTask(PuzzleGenerationContext& context,
                                                         const CurveGrid& grid, int from, int to,
                                                         Vector2Int size) const {
    return std::async(std::launch::async, [this, &context, &grid, from, to, size] {
        CalculatePixelsIndexes(from, to, size, context, grid);
    });
}

void PuzzlePixelProcessor::CalculatePixelsIndexes(int from, int to, Vector2Int size,
                                                  PuzzleGenerationContext& context,
                                                  const CurveGrid& grid) const {
    for (int index = from; index < to; ++index) {
        const int y = index / size.x;
        ProcessPixel(context, grid, index - y * size.x, y);
    }
}

void PuzzlePixelProcessor::ProcessPixel(PuzzleGenerationContext& context, const CurveGrid& grid, int x,
                                        int y) const {
    const PuzzleGenerateConfig& config = context.GenerateConfig;
    const Vector2 center{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    const CellInfo cell = grid.FindCellInfo(center);
    PixelInfo& pixel = context.GetPixelInfo(x, y);
    context.SetPixelIndex(pixel, x, y, cell.CellIndex);

    _processorAlpha.Apply(pixel, center, cell, context);
    if (config.isGenerateBevel) _processorHighlight.Apply(pixel, center, cell.NearestSide, context);
    if (config.isGenerateBorder)
        _processorBorder.Apply(pixel, center, *grid.GetCell(cell.CellIndex), context);
}

}  // namespace jigsaw::inline tools
