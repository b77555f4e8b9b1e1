#pragma once

#include <array>
#include <string>

#include "piece_shapes/png_image.hpp"

namespace jigsaw::inline tools {

/// One way of cutting a square picture.
struct Cutting {
    /// Pieces across, and down.
    int side;
    /// The side of a cell in the masks, in pixels.
    int pieceSize;
    int seed;

    std::string Id() const;
    PuzzleConfig Puzzle() const { return {.sizePieces = {side, side}, .pieceSize = pieceSize}; }
    PuzzleGenerateConfig Shading() const;
    RandomSource Random() const { return SeededRandomSource(seed); }
    CurveGrid Curves() const;

    /// The inner cuts as white lines on nothing, to lay over a picture.
    PngImage DrawGrid() const;
};

/// Saved puzzles name these by id and expect the same pieces: add cuttings, but leave the seeds alone.
inline constexpr std::array<Cutting, 7> Cuttings{{
    {4, 360, 16},
    {6, 256, 36},
    {8, 208, 64},
    {10, 176, 100},
    {12, 152, 144},
    {15, 132, 225},
    {20, 112, 400},
}};

}  // namespace jigsaw::inline tools
