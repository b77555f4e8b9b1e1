#pragma once

#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace jigsaw::inline tools {

struct PuzzleConfig {
    Vector2Int sizePieces;
    Vector2Int imageResolution;
    /// In pixels. When 0, the largest even size at which the pieces fit `imageResolution`.
    int pieceSize = 0;
};

/// How pixels are shaded. Distances are in pixels.
struct PuzzleGenerateConfig {
    /// For whoever makes the random source; the generator itself does not read it.
    int seed = -1;
    /// The number of pixel ranges worked on at once.
    int threadSplit = 3;
    /// How far from a cut the coverage reaches 1.
    float alphaDist = 0.707f;

    bool isGenerateBevel = true;
    /// Points away from the light.
    Vector2 bumpOffset{-2, 2};
    float bumpDistance = 2;
    float bumpScale = 1;

    /// The width of the outer frame, and the radius of the corners that the pixel pass rounds.
    int borderSize = 20;
    /// Kept with the others for whoever tunes the frame; the generator does not read it.
    float borderAlphaOffset = 0.4f;
    bool isGenerateRoundCorner = false;
    /// The radius of the corners that the frame stage rounds.
    int cornerRadius = 40;

    /// Whether `ColorOverlay` marks the inner cuts, `curveBorderSize` to either side.
    bool isGenerateBorder = false;
    float curveBorderSize = 5;

    /// Whether the frame stage runs, which lowers the frame's relief by `bumpValue`.
    bool isGeneratePerimeterBorder = false;
    float bumpValue = 0.25f;
};

struct PixelInfo {
    /// The piece that owns the pixel, and how much of it.
    int Index = 0;
    float Alpha = 0;
    /// The relief; 0.5 is flat.
    float Bump = 0.5f;
    float ColorOverlay = 0;

    /// Gives the rest of the pixel to a neighbour.
    void AddShared(int index) { _sharedIndex = index; }
    bool IsPiecePixel(int index) const { return index == Index || index == _sharedIndex; }
    bool operator==(const PixelInfo&) const = default;

private:
    int _sharedIndex = -1;
};

/// A piece and the rectangle, bounds included, of the pixels that it owns or shares.
struct GeneratePuzzlePieceInfo {
    int Index = 0;
    Vector2Int GridPosition;
    int minX = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int minY = std::numeric_limits<int>::max();
    int maxY = std::numeric_limits<int>::min();

    bool IsEmpty() const { return minX > maxX; }
    Vector2Int Position() const { return {minX, minY}; }
    Vector2Int Size() const;
    void UpdateRect(int x, int y);
    std::string ToString() const;
};

struct GridIndex {
    /// The column and row of a piece. Indexes run row by row from the bottom.
    static Vector2Int IndexToPlace(int index, Vector2Int gridSize) {
        return {index % gridSize.x, index / gridSize.x};
    }
};

/// What the stages of one generation work on. Threads may write to different pixels at once, and widen the
/// same piece's rectangle: each piece has a lock of its own.
class PuzzleGenerationContext {
public:
    /// Throws std::invalid_argument when the configuration leaves no pixels.
    PuzzleGenerationContext(const PuzzleConfig& puzzleConfig, const PuzzleGenerateConfig& generateConfig);

    const PuzzleGenerateConfig GenerateConfig;
    /// Pieces across and down.
    const Vector2Int CellSize;
    /// The side of a piece in pixels.
    const int PuzzleSize;
    const Vector2Int ResultImageSize;

    /// Rows of pixels, from the bottom: [y][x].
    std::vector<std::vector<PixelInfo>> PixelCellIndexes;

    /// Throws std::out_of_range outside the image.
    PixelInfo& GetPixelInfo(int x, int y);
    const PixelInfo& GetPixelInfo(int x, int y) const;

    bool IsValidCell(Vector2Int cell) const;
    /// Null outside the grid.
    const GeneratePuzzlePieceInfo* GetPieceInfo(Vector2Int cell) const;
    /// By piece index.
    const std::vector<GeneratePuzzlePieceInfo>& PuzzleGenerateInfo() const { return _pieces; }

    /// Gives the pixel to the piece of that cell, and widens the piece's rectangle. Throws std::out_of_range
    /// for a cell outside the grid.
    void SetPixelIndex(PixelInfo& pixel, int x, int y, Vector2Int cell);
    /// Shares the pixel with the piece of that cell, and widens the piece's rectangle. Ignores a cell outside
    /// the grid.
    void AddSharedPixelIndex(int x, int y, Vector2Int cell);

private:
    /// The pieces, row by row from the bottom, each with an empty rectangle.
    static std::vector<GeneratePuzzlePieceInfo> CreateIndexes(Vector2Int size);
    void UpdateRect(int index, int x, int y);

    std::vector<GeneratePuzzlePieceInfo> _pieces;
    std::unique_ptr<std::mutex[]> _piecesLocks;
};

}  // namespace jigsaw::inline tools
