/*
 * Packs the masks of a puzzle's pieces into one texture and writes the YAML that describes the
 * pieces, the cuttings and their grids. PackMasks picks a width, lays the masks out on shelves and
 * copies their pixels; DescribeAtlas needs that result together with the same image, since it
 * turns the places into fractions of the texture. Places are stored by position in the image's
 * list and read by the piece's Index, so the two have to agree.
 */
#include "piece_shapes/atlas.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace jigsaw::inline tools {
namespace {

constexpr Color Flat{0, 0.5f, 0, 1};

/// Positions closer than this share of a cell count as equal: far above rounding, far below a pixel.
constexpr double ToleranceInCells = 0.002;

/// Sizes that halve evenly keep the masks in place in the first mipmaps.
int RoundUpForMipmaps(int size) {
    // The next multiple of 32, which halves evenly five times: 33 gives 64, and 64 stays 64.
    return (size + 31) / 32 * 32;
}

std::string Pair(Vector2Int value) {
    return fmt::format("[{}, {}]", value.x, value.y);
}

std::string Ratio(Vector2Int value, Vector2Int whole) {
    // Nine significant digits are enough to restore any 32-bit float. The brackets are left to the
    // caller, because maskUV joins two ratios in one list.
    return fmt::format("{:.9g}, {:.9g}", static_cast<double>(value.x) / whole.x,
                       static_cast<double>(value.y) / whole.y);
}

}  // namespace

MaskAtlas PackMasks(const PuzzleImage& image) {
    constexpr int Gutter = MaskAtlas::Gutter;
    double area = 0;
    int widest = 0;
    for (const PuzzlePiece& piece : image.Pieces) {
        area += (piece.Size.x + Gutter) * (piece.Size.y + Gutter);
        widest = std::max(widest, piece.Size.x + 2 * Gutter);
    }
    // Aims at a square, with five percent to spare for the gaps on the shelves. The texture is at
    // least as wide as the widest mask with a gutter on both sides, so a mask fits at the start of
    // a shelf whatever its width.
    const int width = RoundUpForMipmaps(std::max(widest, static_cast<int>(std::sqrt(area) * 1.05)));

    // Shelves, filled with the tallest masks first.
    std::vector<int> order(image.Pieces.size());
    std::iota(order.begin(), order.end(), 0);
    // The index breaks ties between equal heights, which keeps the layout the same from run to
    // run.
    std::ranges::sort(order, {}, [&](int index) { return std::pair(-image.Pieces[index].Size.y, index); });
    std::vector<Vector2Int> places(order.size());
    Vector2Int next{Gutter, Gutter};
    int top = 0;
    for (const int index : order) {
        const Vector2Int size = image.Pieces[index].Size;
        // Masks of 30x20, 20x10 and 10x10 get a width of 64. The first goes to (8, 8) and lifts
        // top to 36. The second would reach 74 with its gutter, so it opens a shelf at (8, 36),
        // and the third fits beside it at (36, 36). That leaves top at 54 and the height at 64.
        if (next.x + size.x + Gutter > width) next = {Gutter, top};
        places[index] = next;
        next.x += size.x + Gutter;
        top = std::max(top, next.y + size.y + Gutter);
    }
    const int height = RoundUpForMipmaps(top);
    // The limit is itself a multiple of 32, so the rounding cannot push a size that fits beyond
    // it.
    if (std::max(width, height) > MaskAtlas::MaxSize) {
        throw std::length_error(fmt::format("The masks need a texture of {} x {}", width, height));
    }

    PngImage texture({width, height}, PngImage::Format::Rgb, Flat);
    for (const PuzzlePiece& piece : image.Pieces) {
        const Vector2Int place = places[piece.Index];
        for (int y = 0; y < piece.Size.y; ++y) {
            for (int x = 0; x < piece.Size.x; ++x) {
                // What is not the piece stays flat: filtering would draw a black relief into its rim.
                const Color color = piece.Pixels[x + y * piece.Size.x];
                if (color.a > 0) texture.Set(place.x + x, place.y + y, color);
            }
        }
    }
    return {std::move(texture), std::move(places)};
}

std::string DescribeAtlas(const std::string& id, const PuzzleImage& image, const MaskAtlas& atlas) {
    const Vector2Int cell{image.PieceSize, image.PieceSize};
    const std::string cellRelative = Ratio(cell, image.Resolution);

    // Doubled braces print as single ones. The text has to end with the puzzles key, as the
    // entries added below are indented to be its items. The tolerance changes from a share of a
    // cell to a share of the whole row: 10 columns give 0.000200.
    std::string text =
        fmt::format(R"(id: {id}
_strategyAlignedPosition:
  type: StrategyAlignedPositionGrid
  modelAtlasGridData: {{sizeGrid: {grid}, sizeCellRelative: [{cell}]}}
_strategyAdjacentIndexes:
  type: StrategyAdjacentIndexesGrid
  modelAtlasGridData: {{sizeGrid: {grid}, sizeCellRelative: [{cell}]}}
modelStaticData:
  resourcesTextures: [cuttings/{id}/masks]
  imageSize: {resolution}
  tolerancePositions: {tolerance:.6f}
  sizePuzzle: {grid}
  puzzles:
)",
                    fmt::arg("id", id), fmt::arg("grid", Pair(image.PuzzleSize)),
                    fmt::arg("cell", cellRelative), fmt::arg("resolution", Pair(image.Resolution)),
                    fmt::arg("tolerance", ToleranceInCells / image.PuzzleSize.x));

    for (const PuzzlePiece& piece : image.Pieces) {
        const Vector2Int place = atlas.places[piece.Index];
        const Vector2Int textureSize = atlas.texture.Size();
        const auto field = [&](std::string_view name, const std::string& value) {
            text += fmt::format("      {}: {}\n", name, value);
        };
        const auto ratio = [](Vector2Int value, Vector2Int whole) { return "[" + Ratio(value, whole) + "]"; };

        text += fmt::format("    - index: {}\n", piece.Index);
        field("atlasTextureIndex", "0");
        field("maskUV", fmt::format("[{}, {}]", Ratio(place, textureSize), Ratio(piece.Size, textureSize)));
        field("imageSizePxPx", Pair(piece.Size));
        field("offsetImage", Pair(piece.ItemOffset));
        field("pixelRect", fmt::format("[{}, {}, {}, {}]", piece.PlaceImage.x, piece.PlaceImage.y,
                                       piece.Size.x, piece.Size.y));
        field("cellSizePx", Pair(cell));
        field("sizeCellRelative", ratio(cell, image.Resolution));
        // The centre of the cell, doubled above and below the line to stay in whole numbers:
        // column 0 of 4 gives 1/8, or 0.125.
        field("positionRelative", ratio(piece.PositionGrid * 2 + Vector2Int{1, 1}, image.PuzzleSize * 2));
        field("relativePuzzleSize", ratio(piece.Size, cell));
        field("relativePuzzleOffset", ratio(piece.ItemOffset, piece.Size));
    }
    return text;
}

std::string DescribeCatalogue(std::span<const Cutting> cuttings) {
    std::string text = "typeCutting: {value: classic}\natlases:\n";
    for (const Cutting& cutting : cuttings) {
        // Named as data, so that reading the catalogue at launch does not read every atlas to learn its kind.
        text += fmt::format(
            "  - {{id: {0}, modelAtlas: {{address: cuttings/{0}/atlas, objectType: DataAsset}}, imageSize: "
            "[{1}, {1}], SizePieces: [{2}, {2}]}}\n",
            cutting.Id(), cutting.side * cutting.pieceSize, cutting.side);
    }
    return text;
}

std::string DescribeGrids(std::span<const Cutting> cuttings) {
    std::string text = "resources:\n";
    for (const Cutting& cutting : cuttings) {
        // The path starts with the same cuttings/ folder and id that DescribeAtlas and
        // DescribeCatalogue write, so the three have to change together.
        text += fmt::format("  - {{cuttingId: {0}, resource: cuttings/{0}/grid}}\n", cutting.Id());
    }
    return text;
}

}  // namespace jigsaw::inline tools
