#include "piece_shapes/puzzle_generator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "piece_shapes/border_generator.hpp"
#include "piece_shapes/pixel_processor.hpp"

namespace jigsaw::inline tools {
namespace {

Color GenerateColor(const PixelInfo& pixel, int piece) {
    if (!pixel.IsPiecePixel(piece)) return Color::Clear;
    const float alpha = Clamp01(pixel.Alpha);
    return pixel.Index == piece ? Color{alpha, pixel.Bump, 0, 1} : Color{1 - alpha, 1 - pixel.Bump, 0, 1};
}

std::vector<Color> BuildPixels(const PuzzleGenerationContext& context, const GeneratePuzzlePieceInfo& piece) {
    if (piece.IsEmpty()) throw std::out_of_range(fmt::format("Piece {} has no pixels", piece.Index));
    std::vector<Color> pixels;
    pixels.reserve(static_cast<size_t>(piece.Size().x) * piece.Size().y);
    for (int y = piece.minY; y <= piece.maxY; ++y) {
        for (int x = piece.minX; x <= piece.maxX; ++x) {
            pixels.push_back(GenerateColor(context.GetPixelInfo(x, y), piece.Index));
        }
    }
    return pixels;
}

}  // namespace

PuzzleImage PuzzleGenerator::GeneratePuzzles(const PuzzleConfig& puzzleConfig,
                                             const PuzzleGenerateConfig& generateConfig,
                                             RandomSource random) const {
    PuzzleGenerationContext context(puzzleConfig, generateConfig);
    Shade(context, std::move(random));
    return GenerateResult(context);
}

void PuzzleGenerator::Shade(PuzzleGenerationContext& context, RandomSource random) const {
    const CurveGrid grid = _curveGenerator.GenerateCurveGrid(context.CellSize, context.PuzzleSize, random);
    PuzzlePixelProcessor(context, grid).ProcessPixels();
    GenerateBorders(context);
}

PuzzleImage PuzzleGenerator::GenerateResult(const PuzzleGenerationContext& context) {
    PuzzleImage image{context.CellSize, context.ResultImageSize, context.PuzzleSize};
    for (const GeneratePuzzlePieceInfo& piece : context.Pieces()) {
        auto pixels = BuildPixels(context, piece);
        image.Pieces.push_back({
            .Index = piece.Index,
            .PositionGrid = piece.GridPosition,
            .PlaceImage = piece.Position(),
            .Size = piece.Size(),
            .ItemOffset = piece.GridPosition * context.PuzzleSize - piece.Position(),
            .Pixels = std::move(pixels),
        });
    }
    return image;
}

}  // namespace jigsaw::inline tools
