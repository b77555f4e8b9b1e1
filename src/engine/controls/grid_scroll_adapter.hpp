#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "engine/controls/scroll_adapter.hpp"

namespace jigsaw::inline engine {

/// The views of one cell. Its `ItemIndex` counts cells, and is -1 while it shows none.
class ScrollCellViewHolder : public ScrollItemViewHolder {};

/// One row of a vertical grid. Its `ItemIndex` counts groups.
class ScrollGroupViewHolder final : public ScrollItemViewHolder {
public:
    /// Every cell that the group has needed so far. Those in use come first.
    std::vector<std::unique_ptr<ScrollCellViewHolder>> Cells;
};

/// The part of `GridScrollAdapter` that does not depend on its types.
class GridScrollAdapterBase : public ScrollAdapterBase {
public:
    /// Follows the viewport's width unless the parameters fix it. Also good before `Init`.
    int CellsPerGroup() const { return MeasureCells().count; }

    /// By place among the visible groups.
    ScrollGroupViewHolder& GetItemViewHolder(int place) const {
        return static_cast<ScrollGroupViewHolder&>(VisibleHolder(place));
    }

protected:
    virtual void OnBeforeDestroyViewHolder(ScrollGroupViewHolder& /*group*/, bool /*isActive*/) {}

    ScrollCellViewHolder* CellShowing(int cellIndex) const;

private:
    template <std::derived_from<GridAdapterParams>, std::derived_from<ScrollCellViewHolder>>
    friend class GridScrollAdapter;

    /// Lengths are along the scroll axis, and widths across it.
    struct CellShape {
        int count = 1;
        float width = 0;
        float length = 0;
        /// Where the first cell starts in its group.
        float inset = 0;
    };

    virtual const GridConfig& Config() const = 0;
    virtual std::unique_ptr<ScrollCellViewHolder> CreateCell(RectTransform& group, int cellIndex) = 0;
    virtual void BindCell(ScrollCellViewHolder& cell) = 0;
    virtual void RecycleCell(ScrollCellViewHolder& cell, int newIndex) = 0;

    LineShape MeasureLine() const final;
    std::unique_ptr<ScrollItemViewHolder> CreateHolder(int index) final;
    void BindHolder(ScrollItemViewHolder& holder) final;
    void RecycleHolder(ScrollItemViewHolder& holder, int newIndex) final;
    void DestroyHolder(ScrollItemViewHolder& holder, bool isActive) final;
    void OnHolderPlaced(ScrollItemViewHolder& holder) const final;

    CellShape MeasureCells() const;
    void PlaceCell(const ScrollGroupViewHolder& group, int slot, const CellShape& shape) const;
    void Vacate(ScrollCellViewHolder& cell, int newIndex);
};

/// A recycling grid whose cells are copies of one template. A subclass binds its cells, and describes
/// `Params`.
template <std::derived_from<GridAdapterParams> TParams, std::derived_from<ScrollCellViewHolder> TCell>
class GridScrollAdapter : public GridScrollAdapterBase {
public:
    TParams Params;

    TCell* GetCellViewHolderIfVisible(int cellIndex) const {
        return static_cast<TCell*>(CellShowing(cellIndex));
    }

    /// Every cell of the group, in use or not.
    static std::vector<TCell*> CellsOf(const ScrollGroupViewHolder& group) {
        std::vector<TCell*> cells;
        for (const auto& cell : group.Cells) cells.push_back(static_cast<TCell*>(cell.get()));
        return cells;
    }

protected:
    virtual void OnCellViewHolderCreated(TCell& /*cell*/) {}
    /// Shows the item at `cell.ItemIndex`.
    virtual void UpdateCellViewHolder(TCell& cell) = 0;
    /// The cell still has its old index. The new one is -1 when it goes out of use.
    virtual void OnBeforeRecycleOrDisableCellViewHolder(TCell& /*cell*/, int /*newItemIndex*/) {}

private:
    ScrollAdapterParams& BaseParams() final { return Params; }
    const ScrollAdapterParams& BaseParams() const final { return Params; }
    const GridConfig& Config() const final { return Params.Grid; }

    std::unique_ptr<ScrollCellViewHolder> CreateCell(RectTransform& group, int cellIndex) final {
        auto cell = std::make_unique<TCell>();
        cell->Init(Params.Grid.CellTemplate.Get(), group, cellIndex);
        OnCellViewHolderCreated(*cell);
        return cell;
    }
    void BindCell(ScrollCellViewHolder& cell) final { UpdateCellViewHolder(static_cast<TCell&>(cell)); }
    void RecycleCell(ScrollCellViewHolder& cell, int newIndex) final {
        OnBeforeRecycleOrDisableCellViewHolder(static_cast<TCell&>(cell), newIndex);
    }
};

}  // namespace jigsaw::inline engine
