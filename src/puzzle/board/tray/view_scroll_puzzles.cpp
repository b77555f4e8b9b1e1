#include "puzzle/board/tray/view_scroll_puzzles.hpp"

#include "app/support/rect_layout.hpp"
#include "engine/input/pointer_events.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {

void ViewScrollItemPuzzle::Describe(Fields<ViewScrollItemPuzzle>& fields) {
    fields("viewPuzzle", &ViewScrollItemPuzzle::viewPuzzle).Required();
}

void ViewScrollItemPuzzle::UpdateContent(const ViewModelItemPuzzleScroll& itemViewModel, int itemIndex) {
    ViewModel = itemViewModel;
    ItemIndex = itemIndex;
    viewPuzzle->SetActive(!ViewModel.IsEmptyItem());
    if (ViewModel.IsEmptyItem()) return;

    const EcsEntity& piece = ViewModel.EntityPuzzle;
    viewPuzzle->SetViewModelPuzzleImage(piece.Get<ComponentPuzzleViewModelImage>().ViewModelPuzzleImage);
    viewPuzzle->SetRotationLocal({0, 0, piece.GetOrDefault<ComponentPuzzleRotation>().rotation});
}

void ViewScrollItemPuzzle::Clear() {
    ViewModel = {};
    ItemIndex = -1;
    EntityScrollItem = {};
}

void ViewHolderScrollItemPuzzle::CollectViews() {
    ViewItem = &Root->Object().RequireComponent<ViewScrollItemPuzzle>();
}

void ViewScrollPuzzles::Describe(Fields<ViewScrollPuzzles>& fields) {
    fields("params", &ViewScrollPuzzles::Params);
    fields("sizeViewPuzzleInMm", &ViewScrollPuzzles::_sizeViewPuzzleInMm);
}

void ViewScrollPuzzles::Initialize(const IParserPuzzleSize& parserPuzzleSize) {
    _targetSize = parserPuzzleSize.GetPuzzleSize(_sizeViewPuzzleInMm);
    Params.ContentSpacing = _targetSize.x * 0.5f;
    ResetItemSizes(_targetSize.x);
    Init();
}

void ViewScrollPuzzles::UpdateOrientation() {
    const Vector2 size = Transform().Size();
    Params.Orientation = size.x > size.y ? ScrollOrientation::Horizontal : ScrollOrientation::Vertical;
}

std::vector<ViewHolderScrollItemPuzzle*> ViewScrollPuzzles::GetVisibleViewHolders() const {
    std::vector<ViewHolderScrollItemPuzzle*> holders;
    for (int place = 0; place < VisibleItemsCount(); ++place) holders.push_back(&GetItemViewHolder(place));
    return holders;
}

ViewHolderScrollItemPuzzle* ViewScrollPuzzles::GetViewHolderClosest(Vector2 positionWorld) const {
    return GetViewHolderClosestTo(Viewport().InverseTransformPoint(positionWorld));
}

int ViewScrollPuzzles::FindPlaceIndexForPosition(Vector2 positionWorld) const {
    const ViewHolderScrollItemPuzzle* closest = GetViewHolderClosest(positionWorld);
    if (!closest || closest->ViewItem->ItemIndex < 0) return -1;
    const bool isLast = closest->ItemIndex == Data.Count() - 1;
    return isLast && positionWorld.x > GetWorldRect(*closest->Root).XMax() ? -1 : closest->ItemIndex;
}

bool ViewScrollPuzzles::IsScrollingPosition(Vector2 positionScreen) const {
    const Rect band = LocalToScreen(Viewport().Object()).TransformBounds(Viewport().LocalRect());
    const float across = Along(positionScreen, Params.CrossAxis());
    return Along(band.Min(), Params.CrossAxis()) <= across && across <= Along(band.Max(), Params.CrossAxis());
}

void ViewScrollPuzzles::SetDragEnabled(bool value) {
    if (std::exchange(Params.DragEnabled, value) && !value && IsDragging()) _forceEndDrag = true;
}

void ViewScrollPuzzles::OnBeginDrag(PointerEventData& event) {
    // The last drag may have ended by itself before it could be ended.
    if (!IsDragging()) _forceEndDrag = false;
    ScrollAdapter::OnBeginDrag(event);
}

void ViewScrollPuzzles::OnDrag(PointerEventData& event) {
    SetDragEnabled(IsScrollingPosition(event.position));
    if (std::exchange(_forceEndDrag, false)) {
        OnEndDrag(event);
        StopMovement();
    } else {
        ScrollAdapter::OnDrag(event);
    }
}

std::unique_ptr<ViewHolderScrollItemPuzzle> ViewScrollPuzzles::CreateViewHolder(int itemIndex) {
    auto holder = std::make_unique<ViewHolderScrollItemPuzzle>();
    holder->Init(Params.ItemTemplate.Get(), Content(), itemIndex);
    holder->ViewItem->viewPuzzle->SetSize(_targetSize);
    return holder;
}

void ViewScrollPuzzles::UpdateViewHolder(ViewHolderScrollItemPuzzle& holder) {
    if (holder.ItemIndex < 0 || holder.ItemIndex >= Data.Count()) return;
    if (!holder.ViewItem->EntityScrollItem) OnEnableViewItem(*holder.ViewItem, *this);
    holder.ViewItem->UpdateContent(Data[holder.ItemIndex], holder.ItemIndex);
}

void ViewScrollPuzzles::OnBeforeRecycleOrDisableViewHolder(ViewHolderScrollItemPuzzle& holder, int) {
    ReleaseItem(*holder.ViewItem);
}

void ViewScrollPuzzles::OnBeforeDestroyViewHolder(ViewHolderScrollItemPuzzle& holder, bool) {
    if (holder.ViewItem) ReleaseItem(*holder.ViewItem);
}

void ViewScrollPuzzles::ReleaseItem(ViewScrollItemPuzzle& item) {
    OnDisableViewItem(item, *this);
    item.Clear();
}

JIGSAW_TYPE(ViewScrollItemPuzzle);
JIGSAW_TYPE(ViewScrollPuzzles);

}  // namespace jigsaw::inline puzzle
