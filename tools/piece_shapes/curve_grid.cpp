/*
 * Stores the cut lines of a picture and finds the piece that holds a point. Each added path is
 * kept once in a deque, and the cells on both sides of it point to that one copy. A lookup starts
 * from the plain square under the point, lets the cell's four sides correct that guess, and then
 * measures the nearest side. All four sides of a cell need a curve before the cell is queried.
 */
#include "piece_shapes/curve_grid.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "piece_shapes/nearest.hpp"

namespace jigsaw::inline tools {

bool CellCurveSide::PlainContains(Vector2 point) const {
    // Most points are clear of the path's box on the inner side, and need no solving.
    const auto& [min, max] = Curve->Bounds();
    if ((Direction.x > 0 && point.x < min.x) || (Direction.x < 0 && point.x > max.x) ||
        (Direction.y > 0 && point.y < min.y) || (Direction.y < 0 && point.y > max.y)) {
        return true;
    }
    // A point exactly on the path gives 0 and so counts as inside for the cells on both sides.
    return SideOf(*Curve, point).Side * static_cast<float>(SignSide) >= 0;
}

CellCurveSide* CellCurveGrid::GetBySide(Vector2Int direction) {
    const auto side = std::ranges::find(Sides, direction, &CellCurveSide::Direction);
    return side == Sides.end() ? nullptr : &*side;
}

void CellCurveGrid::SetupCurve(const QuadraticBezierPath& path, Vector2Int direction) {
    if (CellCurveSide* side = GetBySide(direction)) side->Curve = &path;
}

NearestCellSide CellCurveGrid::FindNearestCurve(Vector2 point, const SideFilter& filter) const {
    const auto [side, sqrDistance] = FindNearest(
        Sides,
        [&](const CellCurveSide& side) {
            // An infinite bound makes FindNearest skip the side without measuring it. The bound is
            // computed more than once per side, so a filter has to give the same answer each time.
            if (filter && !filter(side)) return Infinity;
            return side.Curve->Bounds().SqrDistance(point);
        },
        [&](const CellCurveSide& side) { return side.Curve->GetSqrDistance(point); });
    return {side, sqrDistance};
}

CurveGrid::CurveGrid(Vector2Int size, int cellSize) : _size(size), _cellSize(cellSize) {
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) _grid.push_back({.Index = {x, y}});
    }
}

void CurveGrid::AddVerticalBorder(QuadraticBezierPath path, int row, int line) {
    // Appending to a deque leaves its elements where they are, and so does moving the whole deque,
    // so the pointers held by the cells survive further borders and a move of the grid. A vector
    // would break them when it grows.
    const QuadraticBezierPath& stored = _columns.emplace_back(std::move(path));
    SetupSide({line - 1, row}, {1, 0}, stored);
    SetupSide({line, row}, {-1, 0}, stored);
}

void CurveGrid::AddHorizontalBorder(QuadraticBezierPath path, int line, int column) {
    const QuadraticBezierPath& stored = _rows.emplace_back(std::move(path));
    SetupSide({column, line - 1}, {0, 1}, stored);
    SetupSide({column, line}, {0, -1}, stored);
}

const CellCurveGrid* CurveGrid::GetCell(Vector2Int index) const {
    return Contains(index) ? &_grid[index.x + index.y * _size.x] : nullptr;
}

CellInfo CurveGrid::FindCellInfo(Vector2 point) const {
    const auto require = [&](Vector2Int index) -> const CellCurveGrid& {
        if (const CellCurveGrid* cell = GetCell(index)) return *cell;
        throw std::out_of_range(fmt::format("cant find cell for ({}, {})", point.x, point.y));
    };
    const auto indexOf = [&](float coordinate, int count) {
        const float index = coordinate / static_cast<float>(_cellSize);
        // The range is tested before the cast, which also turns NaN into -1. The cast truncates
        // towards zero: with cells of 100 pixels, 250 gives 2 and -50 gives 0, while a coordinate
        // on the far rim gives `count` and is refused.
        return index > -1 && index < static_cast<float>(count) ? static_cast<int>(index) : -1;
    };

    const CellCurveGrid* cell = &require({indexOf(point.x, _size.x), indexOf(point.y, _size.y)});
    for (const CellCurveSide& side : cell->Sides) {
        // A failed test means that the point lies beyond this cut, for example on a neighbour's
        // tab that reaches into the square. The first such side decides, and only one step is
        // taken, without testing the new cell's sides.
        if (side.PlainContains(point)) continue;
        cell = &require(cell->Index + side.Direction);
        break;
    }
    const auto [side, sqrDistance] = GetNearestCurve(*cell, point);
    // The side is copied, but its Curve still points into this grid, so the result must not be
    // used after the grid is gone.
    return {cell->Index, *side, sqrDistance};
}

NearestCellSide CurveGrid::GetNearestCurve(const CellCurveGrid& cell, Vector2 point) const {
    return cell.FindNearestCurve(point);
}

std::vector<const QuadraticBezierPath*> CurveGrid::AllCurves() const {
    std::vector<const QuadraticBezierPath*> curves;
    for (const QuadraticBezierPath& path : _rows) curves.push_back(&path);
    for (const QuadraticBezierPath& path : _columns) curves.push_back(&path);
    return curves;
}

bool CurveGrid::Contains(Vector2Int index) const {
    return index.x >= 0 && index.x < _size.x && index.y >= 0 && index.y < _size.y;
}

void CurveGrid::SetupSide(Vector2Int index, Vector2Int direction, const QuadraticBezierPath& path) {
    // Rim paths have a cell on one side only; the call for the other side ends here without
    // effect.
    if (Contains(index)) _grid[index.x + index.y * _size.x].SetupCurve(path, direction);
}

}  // namespace jigsaw::inline tools
