#include "piece_shapes/border_generator.hpp"

#include <algorithm>
#include <cmath>

namespace jigsaw::inline tools {
namespace {

void LowerFrame(PuzzleGenerationContext& context) {
    const auto [width, height] = context.ResultImageSize;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (std::min({x, y, width - 1 - x, height - 1 - y}) >= context.GenerateConfig.borderSize)
                continue;
            float& bump = context.GetPixelInfo(x, y).Bump;
            bump = std::max(bump - context.GenerateConfig.bumpValue, 0.0f);
        }
    }
}

void RoundCorner(PuzzleGenerationContext& context, Vector2Int from, Vector2Int center, int radius) {
    const PuzzleGenerateConfig& config = context.GenerateConfig;
    const auto outer = static_cast<float>(radius);
    const auto inner = static_cast<float>(radius - config.borderSize - 1);
    for (int y = from.y; y < from.y + radius; ++y) {
        for (int x = from.x; x < from.x + radius; ++x) {
            const auto distance = static_cast<float>(std::hypot(x - center.x, y - center.y));
            const float inFrame = Clamp01(distance - inner);
            PixelInfo& pixel = context.GetPixelInfo(x, y);
            pixel.Alpha = Clamp01(outer - distance);
            pixel.Bump = pixel.Alpha * std::lerp(0.5f, config.bumpValue, inFrame);
        }
    }
}

}  // namespace

void BorderGeneratorPixel::GenerateBorders(PuzzleGenerationContext& context) const {
    const PuzzleGenerateConfig& config = context.GenerateConfig;
    if (!config.isGeneratePerimeterBorder) return;
    LowerFrame(context);
    if (!config.isGenerateRoundCorner) return;

    const int radius = std::max(config.cornerRadius, config.borderSize);
    const int right = context.ResultImageSize.x - radius;
    const int top = context.ResultImageSize.y - radius;
    RoundCorner(context, {0, 0}, {radius, radius}, radius);
    RoundCorner(context, {0, top}, {radius, top}, radius);
    RoundCorner(context, {right, 0}, {right, radius}, radius);
    RoundCorner(context, {right, top}, {right, top}, radius);
}

}  // namespace jigsaw::inline tools
