/*
 * Forwards pointer events from a component: drops go to registered callbacks, and drags that begin
 * on a button go to the scroll view around it. The scroll view is looked up when a drag is
 * initialised, and the later steps of that drag rely on it.
 */
#include "ui/components/modules/drag_modules.hpp"

#include "engine/controls/scroll_view.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(DragComponentModule);
JIGSAW_TYPE(DropComponentModule);
JIGSAW_TYPE(ScrollViewDragComponentModule);

RectTransform* DragComponentModule::GetParentCanvasTransform() const {
    const Canvas* canvas = Canvas::Of(windowComponent->Object());
    return canvas ? &canvas->Transform() : nullptr;
}

void DropComponentModule::OnDrop(PointerEventData& event) {
    if (event.dragged) _callback(event);
}

void ScrollViewDragComponentModule::OnInitializeDrag(PointerEventData& event) {
    // Looked up anew for each drag, so a button moved under another parent scrolls the right view.
    // Without a scroll view the whole drag is ignored.
    _scrollView = windowComponent->Object().GetComponentInParent<ScrollView>();
    if (_scrollView) _scrollView->OnInitializeDrag(event);
}

void ScrollViewDragComponentModule::OnBeginDrag(PointerEventData& event) {
    if (_scrollView) _scrollView->OnBeginDrag(event);
}

void ScrollViewDragComponentModule::OnDrag(PointerEventData& event) {
    if (_scrollView) _scrollView->OnDrag(event);
}

void ScrollViewDragComponentModule::OnEndDrag(PointerEventData& event) {
    if (_scrollView) _scrollView->OnEndDrag(event);
}

}  // namespace jigsaw::inline ui
