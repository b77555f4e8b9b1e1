#pragma once

#include <vector>

#include "engine/core/color.hpp"
#include "piece_shapes/border_generator.hpp"
#include "piece_shapes/curve_generator.hpp"
#include "piece_shapes/generation_context.hpp"
#include "piece_shapes/pixel_processor.hpp"

namespace jigsaw::inline tools {

struct PuzzlePiece {
    int Index = 0;
    Vector2Int PositionGrid;
    /// The lower-left corner and the size of the piece's rectangle in the whole picture.
    Vector2Int PlaceImage;
    Vector2Int Size;
    /// Where the corner of the piece's cell lies inside that rectangle.
    Vector2Int ItemOffset;
    /// Row by row from the bottom. Red is coverage and green relief; what the piece neither owns nor shares
    /// is clear.
    std::vector<Color> Pixels;
};

struct PuzzleImage {
    /// Pieces across and down.
    Vector2Int PuzzleSize;
    Vector2Int Resolution;
    int PieceSize = 0;
    std::vector<PuzzlePiece> Pieces;
};

/// Cuts the shaded pixels into one image per piece.
class ResultPieceGenerator {
public:
    PuzzleImage GenerateResult(const PuzzleGenerationContext& context) const;
    /// The piece's rectangle from `corner` on, row by row. Throws std::out_of_range for a piece of no pixels.
    std::vector<Color> BuildPixels(const PuzzleGenerationContext& context,
                                   const GeneratePuzzlePieceInfo& piece, Vector2Int corner) const;
    /// Red is coverage and green relief, mirrored for the piece that shares the pixel; clear for any other.
    Color GenerateColor(const PuzzleGenerationContext& context, const GeneratePuzzlePieceInfo& piece, int x,
                        int y) const;
};

/// Cuts a picture's area into masks, one to a piece. An error in any stage is thrown.
class PuzzleGenerator {
public:
    PuzzleImage GeneratePuzzles(const PuzzleConfig& puzzleConfig, const PuzzleGenerateConfig& generateConfig,
                                RandomSource random);

    /// The stages before the result, for a caller that wants to look at the pixels' records.
    void Shade(PuzzleGenerationContext& context, RandomSource random);
    PuzzleImage GenerateResult(const PuzzleGenerationContext& context) const {
        return _resultProcessor.GenerateResult(context);
    }

private:
    GeneratorCurveGrid _curveGenerator;
    PuzzlePixelProcessor _puzzlePixelProcessor;
    ResultPieceGenerator _resultProcessor;
    BorderGeneratorPixel _borderGenerator;
};

}  // namespace jigsaw::inline tools
