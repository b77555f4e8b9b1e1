// The geometric questions that a cutting answers. Positions are in picture units, from (0, 0) at the lower
// left to (1, 1) at the upper right, and a piece's position is the centre of its cell.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline puzzle {

/// The smallest and the largest own place among the pieces of a group.
struct GroupBindPositionBounds {
    Vector2 PosMin;
    Vector2 PosMax;
};

class IStrategyAdjacentIndexes {
public:
    virtual ~IStrategyAdjacentIndexes() = default;

    virtual std::vector<int> GetAdjacentIndexes(int indexPuzzle) const = 0;
    virtual bool IsBorderPuzzle(int indexPuzzle) const = 0;
    /// A corner.
    virtual bool IsLockedBorderPuzzle(int indexPuzzle) const = 0;
};

class IStrategyAlignedPosition {
public:
    virtual ~IStrategyAlignedPosition() = default;

    /// Where a piece comes to rest: within `viewportAlign`, unless that is all zero, and above all with its
    /// group, which reaches that far to either side of it, inside the picture. `strongBind` snaps it to a
    /// cell.
    virtual Vector2 GetAlignedPosition(Vector2 position, Vector2 deltaPosFromGroupMin,
                                       Vector2 deltaPosFromGroupMax, const Rect& viewportAlign,
                                       bool strongBind) const = 0;
    /// Keeps one cell inside the picture.
    virtual Vector2 ClampPosition(Vector2 position) const = 0;
};

/// Cells are numbered row by row from the lower left.
struct ModelAtlasGridData {
    static void Describe(Fields<ModelAtlasGridData>& fields);

    Vector2Int sizeGrid{1, 1};
    Vector2 sizeCellRelative{1, 1};
};

class StrategyAdjacentIndexesGrid final : public IStrategyAdjacentIndexes {
public:
    static void Describe(Fields<StrategyAdjacentIndexesGrid>& fields);
    explicit StrategyAdjacentIndexesGrid(ModelAtlasGridData modelAtlasGridData = {})
        : _modelAtlasGridData(modelAtlasGridData) {}

    /// Above, below, right, left.
    std::vector<int> GetAdjacentIndexes(int indexPuzzle) const override;
    bool IsBorderPuzzle(int indexPuzzle) const override;
    bool IsLockedBorderPuzzle(int indexPuzzle) const override;

private:
    /// The order in which neighbours are given.
    static constexpr std::array<Vector2Int, 4> _directions{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};

    Vector2Int CellOf(int index) const {
        return {index % _modelAtlasGridData.sizeGrid.x, index / _modelAtlasGridData.sizeGrid.x};
    }
    bool IsAtEdge(int index, int axis) const;

    ModelAtlasGridData _modelAtlasGridData;
};

class StrategyAlignedPositionGrid final : public IStrategyAlignedPosition {
public:
    static void Describe(Fields<StrategyAlignedPositionGrid>& fields);
    explicit StrategyAlignedPositionGrid(ModelAtlasGridData modelAtlasGridData = {})
        : _modelAtlasGridData(modelAtlasGridData) {}

    Vector2 GetAlignedPosition(Vector2 position, Vector2 deltaPosFromGroupMin, Vector2 deltaPosFromGroupMax,
                               const Rect& viewportAlign, bool strongBind) const override;
    Vector2 ClampPosition(Vector2 position) const override;

private:
    /// Between the first and the last cell centre; on a centre with `strongBind`.
    Vector2 ClampPositionToGrid(Vector2 position, bool strongBind) const;
    Rect ClampRectToGrid(const Rect& rect, bool strongBind) const;
    /// Where a piece may lie so that its group, reaching that far to either side, keeps between the first and
    /// the last cell centre.
    Rect GetBoundGrid(Vector2 deltaPosFromGroupMin, Vector2 deltaPosFromGroupMax) const;
    Vector2 GetMinPuzzlePosition() const { return ConvertToRelativePosition(Vector2Int{0, 0}); }
    Vector2 GetMaxPuzzlePosition() const {
        return ConvertToRelativePosition(_modelAtlasGridData.sizeGrid - Vector2Int{1, 1});
    }
    /// The centre of a cell.
    Vector2 ConvertToRelativePosition(Vector2Int cell) const;
    Vector2 ConvertToRelativePosition(Vector2 cell) const;

    ModelAtlasGridData _modelAtlasGridData;
};

}  // namespace jigsaw::inline puzzle
