#pragma once

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "piece_shapes/bezier.hpp"

namespace jigsaw::inline tools {

/// One of a cell's four sides. Paths run towards larger x or larger y, which the signs rely on.
struct CellCurveSide {
    /// The step to the neighbour across this side.
    Vector2Int Direction;
    /// The sign of CurveSideInfo::Side for points inside the cell.
    int SignSide = 0;
    /// Owned by the grid, and shared with the neighbour.
    const QuadraticBezierPath* Curve = nullptr;

    /// Whether the point is on the cell's side of the path, or on it.
    bool PlainContains(Vector2 point) const;
};

struct NearestCellSide {
    const CellCurveSide* side = nullptr;
    float sqrDistance = 0;
};

struct CellCurveGrid {
    using SideFilter = std::function<bool(const CellCurveSide&)>;

    Vector2Int Index;
    std::array<CellCurveSide, 4> Sides{{{{0, 1}, +1}, {{0, -1}, -1}, {{1, 0}, -1}, {{-1, 0}, +1}}};

    CellCurveSide* GetBySide(Vector2Int direction);
    void SetupCurve(const QuadraticBezierPath& path, Vector2Int direction);
    /// No side when the filter accepts none.
    NearestCellSide FindNearestCurve(Vector2 point, const SideFilter& filter = {}) const;
};

struct CellInfo {
    Vector2Int CellIndex;
    CellCurveSide NearestSide;
    float SqrDistance = 0;
};

/// The cut lines of a whole picture, in pixels with row 0 at the bottom.
class CurveGrid {
public:
    CurveGrid(Vector2Int size, int cellSize);
    CurveGrid(CurveGrid&&) = default;

    /// The path between the cells (line - 1, row) and (line, row).
    void AddVerticalBorder(QuadraticBezierPath path, int row, int line);
    /// The path between the cells (column, line - 1) and (column, line).
    void AddHorizontalBorder(QuadraticBezierPath path, int line, int column);

    /// Null outside the grid.
    const CellCurveGrid* GetCell(Vector2Int index) const;
    /// The piece that holds a point, tabs considered. Throws std::out_of_range outside the grid.
    CellInfo FindCellInfo(Vector2 point) const;
    /// The cell's side nearest to the point, of all four.
    NearestCellSide GetNearestCurve(const CellCurveGrid& cell, Vector2 point) const;
    /// The horizontal paths, then the vertical ones.
    std::vector<const QuadraticBezierPath*> AllCurves() const;

private:
    bool Contains(Vector2Int index) const;
    void SetupSide(Vector2Int index, Vector2Int direction, const QuadraticBezierPath& path);

    Vector2Int _size;
    int _cellSize;
    std::deque<QuadraticBezierPath> _rows;
    std::deque<QuadraticBezierPath> _columns;
    std::vector<CellCurveGrid> _grid;
};

}  // namespace jigsaw::inline tools
