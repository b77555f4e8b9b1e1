#include "piece_shapes/border_generator.hpp"

#include <algorithm>
#include <cmath>

namespace jigsaw::inline tools {
namespace {

/// A corner's radius, the width of the frame, and the relief of the frame.
struct CornerOptions {
    int roundness = 0;
    int border = 0;
    float bump = 0;
};

/// Lowers the relief of the pixels from `from`, included, to `to`, excluded.
void ApplyPixelRect(PuzzleGenerationContext& context, Vector2Int from, Vector2Int to, float bumpValue) {
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            float& bump = context.GetPixelInfo(x, y).Bump;
            bump = std::max(bump - bumpValue, 0.0f);
        }
    }
}

/// The corner square from `from`, rounded about `center`: outside the quarter circle nothing is left, and the
/// frame's relief fades in towards the rim.
void BuildRoundCorners(PuzzleGenerationContext& context, Vector2Int from, Vector2Int center,
                       const CornerOptions& options) {
    const int radius = options.roundness;
    const auto outer = static_cast<float>(radius);
    const auto inner = static_cast<float>(radius - options.border - 1);
    for (int y = from.y; y < from.y + radius; ++y) {
        for (int x = from.x; x < from.x + radius; ++x) {
            const auto distance = static_cast<float>(std::hypot(x - center.x, y - center.y));
            const float inFrame = Clamp01(distance - inner);
            PixelInfo& pixel = context.GetPixelInfo(x, y);
            pixel.Alpha = Clamp01(outer - distance);
            pixel.Bump = pixel.Alpha * std::lerp(0.5f, options.bump, inFrame);
        }
    }
}

void GenerateRoundCorners(PuzzleGenerationContext& context, const CornerOptions& options) {
    const int radius = options.roundness;
    const int right = context.ResultImageSize.x - radius;
    const int top = context.ResultImageSize.y - radius;
    BuildRoundCorners(context, {0, 0}, {radius, radius}, options);
    BuildRoundCorners(context, {0, top}, {radius, top}, options);
    BuildRoundCorners(context, {right, 0}, {right, radius}, options);
    BuildRoundCorners(context, {right, top}, {right, top}, options);
}

}  // namespace

void BorderGeneratorPixel::GenerateBorders(PuzzleGenerationContext& context) const {
    const PuzzleGenerateConfig& config = context.GenerateConfig;
    if (!config.isGeneratePerimeterBorder) return;
    const auto [width, height] = context.ResultImageSize;
    const int border = config.borderSize;
    // Four strips that do not overlap, so that each pixel of the frame is lowered once.
    ApplyPixelRect(context, {0, 0}, {width, border}, config.bumpValue);
    ApplyPixelRect(context, {0, border}, {border, height}, config.bumpValue);
    ApplyPixelRect(context, {border, height - border}, {width, height}, config.bumpValue);
    ApplyPixelRect(context, {width - border, border}, {width, height - border}, config.bumpValue);
    if (!config.isGenerateRoundCorner) return;

    GenerateRoundCorners(context, {.roundness = std::max(config.cornerRadius, config.borderSize),
                                   .border = config.borderSize,
                                   .bump = config.bumpValue});
}

}  // namespace jigsaw::inline tools
