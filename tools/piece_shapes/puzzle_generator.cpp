/*
 * Runs the stages that turn a configuration into piece masks: the curve grid, the shading of
 * pixels, the borders, and last the cutting out of each piece. The stages share one context, which
 * the earlier ones fill and the last only reads, so the result has to be generated after shading.
 */
#include "piece_shapes/puzzle_generator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace jigsaw::inline tools {
PuzzleImage PuzzleGenerator::GeneratePuzzles(const PuzzleConfig& puzzleConfig,
                                             const PuzzleGenerateConfig& generateConfig,
                                             RandomSource random) {
    PuzzleGenerationContext context(puzzleConfig, generateConfig);
    Shade(context, std::move(random));
    return GenerateResult(context);
}

void PuzzleGenerator::Shade(PuzzleGenerationContext& context, RandomSource random) {
    const CurveGrid grid = _curveGenerator.GenerateCurveGrid(context.CellSize, context.PuzzleSize, random);
    _puzzlePixelProcessor.ProcessPixels(context, grid, context.GenerateConfig);
    _borderGenerator.GenerateBorders(context);
}

PuzzleImage ResultPieceGenerator::GenerateResult(const PuzzleGenerationContext& context) const {
    // The context's names run the other way: its CellSize is the number of pieces across and down,
    // and its PuzzleSize the side of a cell in pixels.
    PuzzleImage image{context.CellSize, context.ResultImageSize, context.PuzzleSize};
    for (const GeneratePuzzlePieceInfo& piece : context.PuzzleGenerateInfo()) {
        auto pixels = BuildPixels(context, piece, piece.Position());
        // ItemOffset is the cell's corner less the rectangle's. For grid position (2, 1), cells of
        // 100 pixels and a rectangle from (180, 100), it is (200, 100) - (180, 100) = (20, 0).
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

std::vector<Color> ResultPieceGenerator::BuildPixels(const PuzzleGenerationContext& context,
                                                     const GeneratePuzzlePieceInfo& piece,
                                                     Vector2Int corner) const {
    // One piece without pixels ends the whole result, not just that piece.
    if (piece.IsEmpty()) throw std::out_of_range(fmt::format("Piece {} has no pixels", piece.Index));
    std::vector<Color> pixels;
    pixels.reserve(static_cast<size_t>(piece.Size().x) * piece.Size().y);
    for (int y = corner.y; y < corner.y + piece.Size().y; ++y) {
        for (int x = corner.x; x < corner.x + piece.Size().x; ++x)
            pixels.push_back(GenerateColor(context, piece, x, y));
    }
    return pixels;
}

Color ResultPieceGenerator::GenerateColor(const PuzzleGenerationContext& context,
                                          const GeneratePuzzlePieceInfo& piece, int x, int y) const {
    const PixelInfo& pixel = context.GetPixelInfo(x, y);
    if (!pixel.IsPiecePixel(piece.Index)) return Color::Clear;
    const float alpha = Clamp01(pixel.Alpha);
    // The two shares of a pixel add up to 1: with Alpha 0.75 the owner gets red 0.75 and the
    // neighbour 0.25.
    return pixel.Index == piece.Index ? Color{alpha, pixel.Bump, 0, 1}
                                      : Color{1 - alpha, 1 - pixel.Bump, 0, 1};
}

}  // namespace jigsaw::inline tools
