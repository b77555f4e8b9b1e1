/*
 * Shows the tray's pieces in a recycling list built on the engine's scroll adapter. The adapter
 * asks for a holder, which is copied from the item template, filled from Data at its index, and
 * released before it is recycled, disabled or destroyed. Creation and release raise the enable and
 * disable events, through which others attach an entity to the view and take it away again.
 * Initialize has to run before views are made, as it sets the cell size they are given. A drag of
 * the list can be cut short by a flag that the next drag step picks up.
 */
#include "puzzle/board/tray/view_scroll_puzzles.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/support/rect_layout.hpp"
#include "engine/input/pointer_events.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "puzzle/pieces/piece.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline puzzle {

void ViewScrollItemPuzzle::Describe(Fields<ViewScrollItemPuzzle>& fields) {
    fields("rectLayout", &ViewScrollItemPuzzle::rectLayout).Required();
    fields("viewPuzzle", &ViewScrollItemPuzzle::viewPuzzle).Required();
}

bool ViewScrollItemPuzzle::Active() const {
    return IsActiveAndEnabled();
}

void ViewScrollItemPuzzle::UpdateContent(std::shared_ptr<ViewModelItemPuzzleScroll> itemViewModel,
                                         int itemIndex) {
    ViewModel = std::move(itemViewModel);
    ItemIndex = itemIndex;
    // Only the picture is hidden; the cell itself stays in the list, which is what makes the gap
    // visible.
    if (!ViewModel || ViewModel->IsEmptyItem()) {
        viewPuzzle->SetActive(false);
        return;
    }
    // From here on the piece must carry the image component. The rotation is optional: without
    // that component its default is used.
    const EcsEntity& piece = ViewModel->EntityPuzzle;
    viewPuzzle->SetActive(true);
    viewPuzzle->SetViewModelPuzzleImage(piece.Get<ComponentPuzzleViewModelImage>().ViewModelPuzzleImage);
    // Again, so that the new picture takes the cell's size too.
    viewPuzzle->SetSize(viewPuzzle->Size());
    viewPuzzle->SetRotationLocal({0, 0, piece.GetOrDefault<ComponentPuzzleRotation>().rotation});
}

// Only forgets the entity and does not destroy it, so the disable event must be raised first. The
// empty handle also marks the view as needing a new entity when it is used again.
void ViewScrollItemPuzzle::Clear() {
    ViewModel = nullptr;
    ItemIndex = -1;
    EntityScrollItem = {};
}

// CreateViewHolder uses ViewItem straight after Init, so the view has to be found by then.
void ViewHolderScrollItemPuzzle::CollectViews() {
    ViewItem = &Root->Object().RequireComponent<ViewScrollItemPuzzle>();
}

void ConfigViewScrollPuzzle::Describe(Fields<ConfigViewScrollPuzzle>& fields) {
    fields("sizeViewPuzzleInMm", &ConfigViewScrollPuzzle::sizeViewPuzzleInMm);
}

void ViewScrollPuzzles::Describe(Fields<ViewScrollPuzzles>& fields) {
    fields("rectLayout", &ViewScrollPuzzles::rectLayout).Required();
    fields("configViewScrollPuzzle", &ViewScrollPuzzles::configViewScrollPuzzle);
    fields("params", &ViewScrollPuzzles::Params);
}

void ViewScrollPuzzles::Initialize(const IParserPuzzleSize& parserPuzzleSize) {
    const Vector2 size = parserPuzzleSize.GetPuzzleSize(configViewScrollPuzzle.sizeViewPuzzleInMm);
    _targetSize = size;
    // The width sets both the spacing and the item length, whichever way the list runs: 80 units
    // wide gives items of 80 with gaps of 40. Both are set before Init starts the list.
    Params.ContentSpacing = size.x * 0.5f;
    SetItemsSize(size.x);
    Init();
}

void ViewScrollPuzzles::SetItemsSize(float targetSize) {
    ResetItemSizes(targetSize);
}

void ViewScrollPuzzles::UpdateOrientation() {
    const Vector2 size = rectLayout->Size();
    // The comparison is strict, so a square layout counts as vertical.
    Params.Orientation = size.x > size.y ? ScrollOrientation::Horizontal : ScrollOrientation::Vertical;
}

std::shared_ptr<ViewModelItemPuzzleScroll> ViewScrollPuzzles::FindByPuzzle(EcsEntity entity) const {
    // Compares the piece held by each shown item. The placeholder holds none, so searching for an
    // empty entity finds the placeholder if it is shown.
    const auto found = std::ranges::find(Data, entity, &ViewModelItemPuzzleScroll::EntityPuzzle);
    return found == Data.end() ? nullptr : *found;
}

int ViewScrollPuzzles::GetIndexOfPuzzle(EcsEntity entity) const {
    const std::shared_ptr<ViewModelItemPuzzleScroll> item = FindByPuzzle(entity);
    return item ? Data.ActualIndexOfItem(item) : -1;
}

void ViewScrollPuzzles::RemovePuzzle(EcsEntity entity) {
    Data.RemoveAll([entity](const auto& item) { return item->EntityPuzzle == entity; });
}

void ViewScrollPuzzles::Clear() {
    Data.Clear();
    Data.ApplyItems();
}

std::vector<ViewHolderScrollItemPuzzle*> ViewScrollPuzzles::GetVisibleViewHolders() const {
    // The pointers are borrowed from the adapter, which owns the holders; they should not be kept
    // across changes to the list.
    std::vector<ViewHolderScrollItemPuzzle*> holders;
    for (int place = 0; place < VisibleItemsCount(); ++place) holders.push_back(&GetItemViewHolder(place));
    return holders;
}

std::vector<ViewHolderScrollItemPuzzle*> ViewScrollPuzzles::GetAllBufferedViewHolders() const {
    std::vector<ViewHolderScrollItemPuzzle*> holders;
    for (int place = 0; place < BufferedRecyclableItemsCount(); ++place)
        holders.push_back(&GetBufferedItemViewHolder(place));
    return holders;
}

std::vector<ViewHolderScrollItemPuzzle*> ViewScrollPuzzles::GetAllCreatedViewHolders() const {
    std::vector<ViewHolderScrollItemPuzzle*> holders = GetVisibleViewHolders();
    std::ranges::copy(GetAllBufferedViewHolders(), std::back_inserter(holders));
    return holders;
}

bool ViewScrollPuzzles::IsScrollingPosition(const PointerEventData& event) const {
    const Vector2 point = ScreenToWorldPoint(event.pressCamera.Get(), event.position);
    const Rect viewport = ExtensionsRectLayout::GetWorldRect(Viewport());
    // Only the axis across the scroll direction counts. In a horizontal list whose viewport starts
    // at y 100 and is 50 high, a point at y 150 is inside and one at 151 is not, whatever its x.
    switch (Params.Orientation) {
        case ScrollOrientation::Horizontal:
            return viewport.YMin() <= point.y && point.y <= viewport.YMin() + viewport.height;
        case ScrollOrientation::Vertical:
            return viewport.XMin() <= point.x && point.x <= viewport.XMin() + viewport.width;
    }
    // Reached only when the orientation is neither of the two values handled above.
    throw std::out_of_range(
        fmt::format("A list cannot lie in orientation {}", static_cast<int>(Params.Orientation)));
}

void ViewScrollPuzzles::SetDragEnabled(bool value) {
    // The exchange yields the previous value, so the flag is raised only by a change from on to
    // off during a drag, not by repeated calls with false. Switching back on does not lower it:
    // the interrupted drag still ends at its next step.
    if (std::exchange(Params.DragEnabled, value) && !value && IsDragging()) _forceEndDrag = true;
}

void ViewScrollPuzzles::OnDrag(PointerEventData& event) {
    // Checked before the flag is read, so a pointer that has just left the band ends the drag in
    // this same step.
    SetDragEnabled(IsScrollingPosition(event));
    if (std::exchange(_forceEndDrag, false)) {
        OnEndDrag(event);
        // Ending a drag may leave the list coasting, so it is halted as well.
        StopMovement();
    } else {
        ScrollAdapter::OnDrag(event);
    }
}

std::unique_ptr<ViewHolderScrollItemPuzzle> ViewScrollPuzzles::CreateViewHolder(int itemIndex) {
    auto holder = std::make_unique<ViewHolderScrollItemPuzzle>();
    holder->Init(Params.ItemTemplate.Get(), Content(), itemIndex);
    // The size is given once per created view. Later updates only apply the view's own size again,
    // so a recycled view keeps this one.
    holder->ViewItem->viewPuzzle->SetSize(_targetSize);
    OnEnableViewItem(*holder->ViewItem, *this);
    return holder;
}

void ViewScrollPuzzles::UpdateViewHolder(ViewHolderScrollItemPuzzle& holder) {
    // An index beyond the data leaves the view as it was: with 3 items shown, 0 to 2 pass.
    if (holder.ItemIndex < 0 || holder.ItemIndex >= Data.Count()) return;
    // A recycled view lost its entity when it was released, so the event is raised again for it. A
    // view that already got one at creation is skipped and does not receive a second.
    if (!holder.ViewItem->EntityScrollItem) OnEnableViewItem(*holder.ViewItem, *this);
    holder.ViewItem->UpdateContent(Data[holder.ItemIndex], holder.ItemIndex);
}

void ViewScrollPuzzles::OnBeforeRecycleOrDisableViewHolder(ViewHolderScrollItemPuzzle& holder, int) {
    ReleaseItem(*holder.ViewItem);
}

void ViewScrollPuzzles::OnBeforeDestroyViewHolder(ViewHolderScrollItemPuzzle& holder, bool) {
    // The view may be missing if the holder never collected it. A view that was recycled earlier
    // can be released a second time here, so handlers of the disable event must accept one without
    // an entity.
    if (holder.ViewItem) ReleaseItem(*holder.ViewItem);
}

void ViewScrollPuzzles::Dispose() {
    // Read before the base class is disposed, because the template is needed afterwards to find
    // its copies in the pools.
    const SceneObject* const itemTemplate = Params.ItemTemplate ? &Params.ItemTemplate.Get() : nullptr;
    ScrollAdapter::Dispose();
    WindowSystemPools* pools = WindowSystem::GetPools();
    if (itemTemplate && pools) pools->RemoveCachedItems(itemTemplate->Transform());
}

void ViewScrollPuzzles::ReleaseItem(ViewScrollItemPuzzle& item) {
    // The handlers still need the view's entity, so the event comes before the clearing.
    OnDisableViewItem(item, *this);
    item.Clear();
}

JIGSAW_TYPE(ViewScrollItemPuzzle);
JIGSAW_TYPE(ViewScrollPuzzles);

}  // namespace jigsaw::inline puzzle
