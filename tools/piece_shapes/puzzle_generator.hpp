#pragma once

#include <vector>

#include "piece_shapes/curve_generator.hpp"
#include "piece_shapes/generation_context.hpp"

namespace jigsaw::inline tools {

/// Red is coverage and green relief. Alpha is 1 for the pixels that a piece owns or shares.
struct MaskColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

struct PuzzlePiece {
    int Index = 0;
    Vector2Int PositionGrid;
    /// The lower-left corner and the size of the piece's rectangle in the whole picture.
    Vector2Int PlaceImage;
    Vector2Int Size;
    /// Where the corner of the piece's cell lies inside that rectangle.
    Vector2Int ItemOffset;
    /// Row by row from the bottom.
    std::vector<MaskColor> Pixels;
};

struct PuzzleImage {
    /// Pieces across and down.
    Vector2Int PuzzleSize;
    Vector2Int Resolution;
    int PieceSize = 0;
    std::vector<PuzzlePiece> Pieces;
};

/// Cuts a picture's area into masks, one to a piece. An error in any stage is thrown.
class PuzzleGenerator {
public:
    PuzzleImage GeneratePuzzles(const PuzzleConfig& puzzleConfig, const PuzzleGenerateConfig& generateConfig,
                                RandomSource random) const;

    /// The stages before GenerateResult, for a caller that wants to look at the pixels' records.
    void Shade(PuzzleGenerationContext& context, RandomSource random) const;
    static PuzzleImage GenerateResult(const PuzzleGenerationContext& context);

private:
    GeneratorCurveGrid _curveGenerator;
};

}  // namespace jigsaw::inline tools
