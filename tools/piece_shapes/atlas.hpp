#pragma once

#include <span>
#include <string>
#include <vector>

#include "piece_shapes/cuttings.hpp"

namespace jigsaw::inline tools {

/// All masks of a cutting in one texture, so that a board is drawn with one material.
struct MaskAtlas {
    /// Empty pixels around each mask, which keep the smaller mipmaps of neighbours apart.
    static constexpr int Gutter = 8;
    static constexpr int MaxSize = 4096;

    PngImage texture;
    /// The lower-left corner of each mask, by piece index.
    std::vector<Vector2Int> places;
};

/// Throws std::length_error when the masks do not fit one texture.
MaskAtlas PackMasks(const PuzzleImage& image);

/// The asset that tells the game where each piece lies in the picture and in the atlas.
std::string DescribeAtlas(const std::string& id, const PuzzleImage& image, const MaskAtlas& atlas);
/// The asset that lists the cuttings.
std::string DescribeCatalogue(std::span<const Cutting> cuttings);
/// The asset that lists the grid pictures.
std::string DescribeGrids(std::span<const Cutting> cuttings);

}  // namespace jigsaw::inline tools
