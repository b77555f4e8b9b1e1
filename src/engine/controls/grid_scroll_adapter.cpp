/*
 * Turns a list of lines into a grid: to the base a holder is a whole group, and each group owns a
 * row of cells kept by slot. The base places a group before it binds it, so `OnHolderPlaced` moves
 * the cells that exist, and `BindHolder` adds, places and binds those that are lacking.
 * `MeasureCells` is the one source of the cells' shape, for the line size as well as for placing.
 * A cell's index is -1 while it shows nothing, and `Vacate` keeps to that.
 */
#include "engine/controls/grid_scroll_adapter.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {

// The test for a negative index is needed twice over: -1 / 3 is 0, so -1 would lead to the first
// group, and unused cells there hold -1 and would match.
ScrollCellViewHolder* GridScrollAdapterBase::CellShowing(int cellIndex) const {
    const auto* group = static_cast<ScrollGroupViewHolder*>(HolderShowing(cellIndex / ItemsPerLine()));
    if (!group || cellIndex < 0) return nullptr;
    const auto found =
        std::ranges::find(group->Cells, cellIndex, [](const auto& cell) { return cell->ItemIndex; });
    return found != group->Cells.end() ? found->get() : nullptr;
}

ScrollAdapterBase::LineShape GridScrollAdapterBase::MeasureLine() const {
    const CellShape cells = MeasureCells();
    return {cells.count, cells.length + Config().GroupPadding.Total(BaseParams().ScrollAxis())};
}

// The group starts without cells. `BindHolder` creates them once it knows how many the line needs.
std::unique_ptr<ScrollItemViewHolder> GridScrollAdapterBase::CreateHolder(int) {
    auto group = std::make_unique<ScrollGroupViewHolder>();
    group->Root = &SceneObject::Create("group", &Content().Object()).Transform();
    return group;
}

void GridScrollAdapterBase::BindHolder(ScrollItemViewHolder& holder) {
    auto& group = static_cast<ScrollGroupViewHolder&>(holder);
    const int first = group.ItemIndex * ItemsPerLine();
    // Asked anew for each cell, since binding one may change the count.
    const auto isUsed = [&](int slot) { return slot < ItemsPerLine() && first + slot < GetItemsCount(); };

    // Runs on past the used slots to the end of `Cells`, so that leftovers are switched off. With
    // 10 items at 3 a line, group 3 starts at 9, and its slots 1 and 2 get -1.
    for (int slot = 0; isUsed(slot) || slot < std::ssize(group.Cells); ++slot) {
        if (slot == std::ssize(group.Cells)) {
            group.Cells.push_back(CreateCell(*group.Root, first + slot));
            // This cell did not exist yet when `OnHolderPlaced` ran for the group.
            PlaceCell(group, slot, MeasureCells());
        }
        ScrollCellViewHolder& cell = *group.Cells[slot];
        const int index = isUsed(slot) ? first + slot : -1;
        // Cells that `RecycleHolder` has vacated already hold -1, so their hook does not run a
        // second time.
        if (cell.ItemIndex != index) Vacate(cell, index);
        cell.ItemIndex = index;
        cell.Root->Object().SetActive(index >= 0);
        if (index >= 0) BindCell(cell);
    }
}

void GridScrollAdapterBase::RecycleHolder(ScrollItemViewHolder& holder, int newIndex) {
    int next = newIndex * ItemsPerLine();
    const int end = std::min(next + ItemsPerLine(), GetItemsCount());
    for (const auto& cell : static_cast<ScrollGroupViewHolder&>(holder).Cells) {
        // Without the test of `newIndex`, -1 at 3 a line would give -3, which lies below `end`,
        // and cells would be told negative items.
        Vacate(*cell, newIndex >= 0 && next < end ? next++ : -1);
    }
}

void GridScrollAdapterBase::DestroyHolder(ScrollItemViewHolder& holder, bool isActive) {
    OnBeforeDestroyViewHolder(static_cast<ScrollGroupViewHolder&>(holder), isActive);
    DestroyRoot(holder);
}

void GridScrollAdapterBase::OnHolderPlaced(ScrollItemViewHolder& holder) const {
    const auto& group = static_cast<ScrollGroupViewHolder&>(holder);
    const CellShape shape = MeasureCells();
    for (int slot = 0; slot < std::ssize(group.Cells); ++slot) PlaceCell(group, slot, shape);
}

// Without a template just the count is filled in, and the lengths stay 0.
GridScrollAdapterBase::CellShape GridScrollAdapterBase::MeasureCells() const {
    const GridConfig& config = Config();
    if (!config.CellTemplate) return {.count = std::max(config.MaxCellsPerGroup, 1)};

    const Axis across = BaseParams().CrossAxis();
    const Vector2 natural = Max(config.CellTemplate.Get().Transform().Size(), Vector2::One);
    const float gap = config.SpacingInGroup;
    const float room = Along(Viewport().Size(), across) - BaseParams().ContentPadding.Total(across) -
                       config.GroupPadding.Total(across);

    CellShape shape{config.MaxCellsPerGroup, Along(natural, across),
                    Along(natural, BaseParams().ScrollAxis())};
    // One gap is added to the room because n cells have n - 1 gaps: room 320, width 100 and gap 10
    // give 330 / 110 = 3. The 0.01 keeps rounding from losing a cell that just fits.
    if (shape.count <= 0) shape.count = std::max(FloorToInt((room + gap) / (shape.width + gap) + 0.01f), 1);

    const float share = (room + gap) / shape.count - gap;
    // A viewport that has no width yet must not flatten the groups, or all of them would be visible.
    if (config.ExpandCells && share > 0) {
        // Must come before the width is overwritten, as it needs the old one.
        if (config.KeepCellAspect) shape.length *= share / shape.width;
        shape.width = share;
    }
    // Shares out the room that the cells leave: a share of 110 for 3 cells of 100 leaves 30, so an
    // alignment of 0.5 adds 15. Expanded cells leave none.
    shape.inset =
        config.GroupPadding.Start(across) + (share - shape.width) * shape.count * config.AlignmentInGroup;
    return shape;
}

void GridScrollAdapterBase::PlaceCell(const ScrollGroupViewHolder& group, int slot,
                                      const CellShape& shape) const {
    const Axis axis = BaseParams().ScrollAxis();
    const Padding& padding = Config().GroupPadding;
    // The length comes from the group's real size, not from `shape.length`, so cells follow a
    // group that was measured or resized.
    PlaceRect(*group.Cells[slot]->Root,
              {padding.Start(axis), Along(group.Root->Size(), axis) - padding.Total(axis)},
              {shape.inset + slot * (shape.width + Config().SpacingInGroup), shape.width});
}

// The hook runs while the cell still has its old index, and not at all for a cell that shows
// nothing.
void GridScrollAdapterBase::Vacate(ScrollCellViewHolder& cell, int newIndex) {
    if (cell.ItemIndex >= 0) RecycleCell(cell, newIndex);
    cell.ItemIndex = -1;
}

}  // namespace jigsaw::inline engine
