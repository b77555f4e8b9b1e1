#pragma once

#include "engine/core/event.hpp"
#include "engine/input/pointer_events.hpp"
#include "ui/components/button_component.hpp"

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
    using OnPointer = Callback<PointerEventData&>;

    void SetDragCallback(const OnPointer& callback) { Replace(_onDragCallback, callback); }
    void SetBeginDragCallback(const OnPointer& callback) { Replace(_onBeginDragCallback, callback); }
    void SetEndDragCallback(const OnPointer& callback) { Replace(_onEndDragCallback, callback); }
    void AddDragCallback(const OnPointer& callback) { _onDragCallback += callback; }
    void AddBeginDragCallback(const OnPointer& callback) { _onBeginDragCallback += callback; }
    void AddEndDragCallback(const OnPointer& callback) { _onEndDragCallback += callback; }
    void RemoveDragCallback(const OnPointer& callback) { _onDragCallback -= callback; }
    void RemoveBeginDragCallback(const OnPointer& callback) { _onBeginDragCallback -= callback; }
    void RemoveEndDragCallback(const OnPointer& callback) { _onEndDragCallback -= callback; }
    void RemoveAllDragCallbacks() { _onDragCallback.Clear(); }
    void RemoveAllBeginDragCallbacks() { _onBeginDragCallback.Clear(); }
    void RemoveAllEndDragCallbacks() { _onEndDragCallback.Clear(); }

    /// Of the nearest canvas at or above its component; null when there is none.
    RectTransform* GetParentCanvasTransform() const;

    void OnBeginDrag(PointerEventData& event) override { _onBeginDragCallback(event); }
    void OnDrag(PointerEventData& event) override { _onDragCallback(event); }
    void OnEndDrag(PointerEventData& event) override { _onEndDragCallback(event); }

private:
    static void Replace(Event<PointerEventData&>& kind, const OnPointer& callback) {
        kind.Clear();
        kind += callback;
    }

    Event<PointerEventData&> _onDragCallback;
    Event<PointerEventData&> _onBeginDragCallback;
    Event<PointerEventData&> _onEndDragCallback;
};

/// Reports what is dropped on its component.
class DropComponentModule final : public WindowComponentModule, public IDropHandler {
public:
    using OnPointer = Callback<PointerEventData&>;

    void SetCallback(const OnPointer& callback) {
        RemoveAllCallbacks();
        _callback += callback;
    }
    void AddCallback(const OnPointer& callback) { _callback += callback; }
    void RemoveCallback(const OnPointer& callback) { _callback -= callback; }
    void RemoveAllCallbacks() { _callback.Clear(); }

    /// Only what drops something that was dragged.
    void OnDrop(PointerEventData& event) override;

private:
    Event<PointerEventData&> _callback;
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
