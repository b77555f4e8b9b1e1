/*
 * Answers which cells of a regular grid are neighbours or lie at its edge, and where a piece may
 * come to rest on it. Both strategies work from the same two numbers, the count of cells and the
 * size of one. Alignment converts a position to cell units, clamps and perhaps rounds it there,
 * and converts it back to the centre of a cell.
 */
#include "puzzle/atlas/grid_strategies.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline puzzle {

void ModelAtlasGridData::Describe(Fields<ModelAtlasGridData>& fields) {
    fields("sizeGrid", &ModelAtlasGridData::sizeGrid);
    fields("sizeCellRelative", &ModelAtlasGridData::sizeCellRelative);
}

void StrategyAdjacentIndexesGrid::Describe(Fields<StrategyAdjacentIndexesGrid>& fields) {
    fields("modelAtlasGridData", &StrategyAdjacentIndexesGrid::_modelAtlasGridData);
}

std::vector<int> StrategyAdjacentIndexesGrid::GetAdjacentIndexes(int indexPuzzle) const {
    const RectInt grid{0, 0, _modelAtlasGridData.sizeGrid.x, _modelAtlasGridData.sizeGrid.y};
    std::vector<int> indexes;
    for (const Vector2Int direction : _directions) {
        const Vector2Int cell = CellOf(indexPuzzle) + direction;
        // The check must come before the number is worked out. In a grid 4 wide, the cell right of
        // 3 is (4, 0), which would be numbered 4, the first cell of the next row. Cell 5 of a 4 by
        // 3 grid gives 9, 1, 6, 4; cell 0 gives 4, 1.
        if (grid.Contains(cell)) indexes.push_back(cell.x + cell.y * grid.width);
    }
    return indexes;
}

bool StrategyAdjacentIndexesGrid::IsBorderPuzzle(int indexPuzzle) const {
    return IsAtEdge(indexPuzzle, 0) || IsAtEdge(indexPuzzle, 1);
}

bool StrategyAdjacentIndexesGrid::IsLockedBorderPuzzle(int indexPuzzle) const {
    return IsAtEdge(indexPuzzle, 0) && IsAtEdge(indexPuzzle, 1);
}

// Axis 0 is the column and axis 1 the row. In a grid of a single row each piece is at the edge of
// axis 1, so all are border pieces and the two ends count as corners.
bool StrategyAdjacentIndexesGrid::IsAtEdge(int index, int axis) const {
    const int coordinate = CellOf(index)[axis];
    return coordinate == 0 || coordinate == _modelAtlasGridData.sizeGrid[axis] - 1;
}

void StrategyAlignedPositionGrid::Describe(Fields<StrategyAlignedPositionGrid>& fields) {
    fields("modelAtlasGridData", &StrategyAlignedPositionGrid::_modelAtlasGridData);
}

Vector2 StrategyAlignedPositionGrid::GetAlignedPosition(Vector2 position, Vector2 deltaPosFromGroupMin,
                                                        Vector2 deltaPosFromGroupMax,
                                                        const Rect& viewportAlign, bool strongBind) const {
    Vector2 aligned = ClampPositionToGrid(position, strongBind);
    // A zero rectangle means no limit by the viewport; clamping to it would pull each piece to the
    // lower left cell.
    if (viewportAlign != Rect{}) {
        // The viewport's corners are snapped like the position, so that this clamp cannot push a
        // snapped piece off a cell centre.
        const Rect viewport = ClampRectToGrid(viewportAlign, strongBind);
        aligned = Clamp(aligned, viewport.Min(), viewport.Max());
    }
    // The group inside the picture has the last word, and of its bounds the lower one.
    const Rect bound = GetBoundGrid(deltaPosFromGroupMin, deltaPosFromGroupMax);
    return Clamp(aligned, bound.Min(), bound.Max());
}

Vector2 StrategyAlignedPositionGrid::ClampPosition(Vector2 position) const {
    const Vector2 half = _modelAtlasGridData.sizeCellRelative / 2;
    return Clamp(position, half, Vector2::One - half);
}

// Half a cell is taken off first, because positions are centres, and cell 0 has its centre at half
// a cell. With 4 cells of 0.25, 0.45 becomes (0.45 - 0.125) / 0.25 = 1.3; `strongBind` rounds that
// to 1 and gives 0.375, otherwise it comes back as 0.45. 0.98 becomes 3.42, is clamped to 3 and
// gives 0.875.
Vector2 StrategyAlignedPositionGrid::ClampPositionToGrid(Vector2 position, bool strongBind) const {
    const Vector2 size = _modelAtlasGridData.sizeCellRelative;
    Vector2 cell = Clamp(position - size / 2, Vector2::Zero, Vector2::One) / size;
    if (strongBind) cell = RoundToInt(cell);
    return ConvertToRelativePosition(
        Clamp(cell, Vector2::Zero, _modelAtlasGridData.sizeGrid - Vector2Int{1, 1}));
}

Rect StrategyAlignedPositionGrid::ClampRectToGrid(const Rect& rect, bool strongBind) const {
    const Vector2 min = ClampPositionToGrid(rect.Min(), strongBind);
    return Rect::FromPositionSize(min, ClampPositionToGrid(rect.Min() + rect.Size(), strongBind) - min);
}

// With 4 cells of 0.25 the centres run from 0.125 to 0.875; a group that reaches 0.25 to the left
// of the piece leaves it 0.375 to 0.875.
Rect StrategyAlignedPositionGrid::GetBoundGrid(Vector2 deltaPosFromGroupMin,
                                               Vector2 deltaPosFromGroupMax) const {
    const Vector2 min = GetMinPuzzlePosition() + deltaPosFromGroupMin;
    return Rect::FromPositionSize(min, GetMaxPuzzlePosition() - deltaPosFromGroupMax - min);
}

Vector2 StrategyAlignedPositionGrid::ConvertToRelativePosition(Vector2Int cell) const {
    return ConvertToRelativePosition(Vector2(cell));
}

// Takes fractions of a cell too, which positions without `strongBind` rely on.
Vector2 StrategyAlignedPositionGrid::ConvertToRelativePosition(Vector2 cell) const {
    return _modelAtlasGridData.sizeCellRelative / 2 + _modelAtlasGridData.sizeCellRelative * cell;
}

JIGSAW_TYPE(StrategyAdjacentIndexesGrid);
JIGSAW_TYPE(StrategyAlignedPositionGrid);

}  // namespace jigsaw::inline puzzle
