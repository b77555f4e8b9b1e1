#pragma once

#include "engine/core/event.hpp"
#include "engine/input/pointer_events.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/component_module.hpp"

namespace jigsaw::inline engine {
class ScrollView;
}

namespace jigsaw::inline ui {

/// Reports drags of its component.
class DragComponentModule final : public WindowComponentModule,
                                  public IBeginDragHandler,
                                  public IDragHandler,
                                  public IEndDragHandler {
public:
    Event<PointerEventData&> onBeginDragCallback;
    Event<PointerEventData&> onDragCallback;
    Event<PointerEventData&> onEndDragCallback;

    /// Of the nearest canvas at or above its component; null when there is none.
    RectTransform* GetParentCanvasTransform() const;

    void OnBeginDrag(PointerEventData& event) override { onBeginDragCallback(event); }
    void OnDrag(PointerEventData& event) override { onDragCallback(event); }
    void OnEndDrag(PointerEventData& event) override { onEndDragCallback(event); }
};

/// Reports what is dropped on its component.
class DropComponentModule final : public WindowComponentModule, public IDropHandler {
public:
    Event<PointerEventData&> callback;

    void OnDrop(PointerEventData& event) override;
};

/// Has a drag that starts on the button scroll the view that the button lies in.
class ScrollViewDragComponentModule final : public ButtonComponentModule,
                                            public IInitializeDragHandler,
                                            public IBeginDragHandler,
                                            public IDragHandler,
                                            public IEndDragHandler {
public:
    void OnInitializeDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

private:
    /// Found at the press, since a list's item gets its place only when it is spawned.
    Handle<ScrollView> _scrollView;
};

}  // namespace jigsaw::inline ui
