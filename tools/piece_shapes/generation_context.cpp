/*
 * Holds the pixels and pieces that the stages of one generation share. The constructor settles the
 * size of a piece, from which the image size and the pixel rows follow. Assigning or sharing a
 * pixel records the piece's index in it and widens that piece's rectangle under the piece's own
 * lock. Pieces are stored row by row, so a piece's index is also its place in the list.
 */
#include "piece_shapes/generation_context.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace jigsaw::inline tools {
namespace {

int CalculatePuzzleSize(const PuzzleConfig& config) {
    const auto [columns, rows] = config.sizePieces;
    if (columns < 1 || rows < 1) throw std::invalid_argument("A puzzle needs at least one piece");
    if (config.pieceSize > 0) return config.pieceSize;

    // The tighter direction decides, and odd sizes lose a pixel: 1000 by 700 for 4 by 3 pieces
    // gives min(250, 233) = 233, hence 232. A size of 1 would round down to 0, which is why
    // anything below 2 is refused.
    const int fitting = std::min(config.imageResolution.x / columns, config.imageResolution.y / rows);
    if (fitting < 2) throw std::invalid_argument("The picture is too small for so many pieces");
    return fitting - fitting % 2;
}

}  // namespace

Vector2Int GeneratePuzzlePieceInfo::Size() const {
    // An empty rectangle still has its extreme starting bounds, and subtracting those would
    // overflow an int.
    return IsEmpty() ? Vector2Int{} : Vector2Int{maxX - minX + 1, maxY - minY + 1};
}

void GeneratePuzzlePieceInfo::UpdateRect(int x, int y) {
    // The bounds start inverted, so the first pixel sets all four. Pixels (5, 7) and (3, 9) give x
    // from 3 to 5 and y from 7 to 9, a size of 3 by 3.
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

std::string GeneratePuzzlePieceInfo::ToString() const {
    return fmt::format("position = ({}, {}), size = ({}, {})", minX, minY, Size().x, Size().y);
}

// Members are initialised in the order of their declaration, and several read earlier ones:
// ResultImageSize needs PuzzleSize, and the lock array needs the length of _pieces. Reordering the
// declarations would break this.
PuzzleGenerationContext::PuzzleGenerationContext(const PuzzleConfig& puzzleConfig,
                                                 const PuzzleGenerateConfig& generateConfig)
    : GenerateConfig(generateConfig),
      CellSize(puzzleConfig.sizePieces),
      PuzzleSize(CalculatePuzzleSize(puzzleConfig)),
      ResultImageSize(CellSize * PuzzleSize),
      PixelCellIndexes(ResultImageSize.y, std::vector<PixelInfo>(ResultImageSize.x)),
      _pieces(CreateIndexes(CellSize)),
      _piecesLocks(std::make_unique<std::mutex[]>(_pieces.size())) {}

std::vector<GeneratePuzzlePieceInfo> PuzzleGenerationContext::CreateIndexes(Vector2Int size) {
    std::vector<GeneratePuzzlePieceInfo> pieces;
    for (int index = 0; index < size.x * size.y; ++index) {
        pieces.push_back({.Index = index, .GridPosition = GridIndex::IndexToPlace(index, size)});
    }
    return pieces;
}

bool PuzzleGenerationContext::IsValidCell(Vector2Int cell) const {
    return cell.x >= 0 && cell.x < CellSize.x && cell.y >= 0 && cell.y < CellSize.y;
}

const GeneratePuzzlePieceInfo* PuzzleGenerationContext::GetPieceInfo(Vector2Int cell) const {
    return IsValidCell(cell) ? &_pieces[cell.x + cell.y * CellSize.x] : nullptr;
}

PixelInfo& PuzzleGenerationContext::GetPixelInfo(int x, int y) {
    return const_cast<PixelInfo&>(std::as_const(*this).GetPixelInfo(x, y));
}

const PixelInfo& PuzzleGenerationContext::GetPixelInfo(int x, int y) const {
    if (x < 0 || x >= ResultImageSize.x || y < 0 || y >= ResultImageSize.y) {
        throw std::out_of_range(fmt::format("no pixel at ({}, {})", x, y));
    }
    return PixelCellIndexes[y][x];
}

void PuzzleGenerationContext::SetPixelIndex(PixelInfo& pixel, int x, int y, Vector2Int cell) {
    const GeneratePuzzlePieceInfo* piece = GetPieceInfo(cell);
    // Checked before anything is written, so a failed call leaves the pixel and the rectangles as
    // they were. That x and y belong to `pixel` is up to the caller.
    if (!piece) {
        const std::string message =
            fmt::format("argument out of range ({}, {}), for ({}, {})", cell.x, cell.y, x, y);
        fmt::print("{}\n", message);
        throw std::out_of_range("pieceCell: " + message);
    }
    pixel.Index = piece->Index;
    UpdateRect(piece->Index, x, y);
}

void PuzzleGenerationContext::AddSharedPixelIndex(int x, int y, Vector2Int cell) {
    // The pixel is looked up first, so a position outside the image throws even when the cell
    // would be ignored. A pixel holds one shared index, and a later call replaces it.
    PixelInfo& pixel = GetPixelInfo(x, y);
    const GeneratePuzzlePieceInfo* piece = GetPieceInfo(cell);
    if (!piece) return;
    pixel.AddShared(piece->Index);
    UpdateRect(piece->Index, x, y);
}

// Ranges next to each other, and pixels shared across a cut, widen the same piece from several threads.
void PuzzleGenerationContext::UpdateRect(int index, int x, int y) {
    // The lock covers the rectangle but not the pixel. PuzzleGenerateInfo reads without it, so
    // rectangles should be read once the writing threads are done.
    const std::scoped_lock lock(_piecesLocks[index]);
    _pieces[index].UpdateRect(x, y);
}

}  // namespace jigsaw::inline tools
