#pragma once

#include "engine/task/cancellation.hpp"
#include "ui/components/modules/list_draggable_module.hpp"

namespace jigsaw::inline ui {

/// A wheel that is turned by sideways swipes, and snaps to the nearest item when let go.
class CircleSwipeComponentModule final : public ListComponentDraggableModule {
public:
    static void Describe(Fields<CircleSwipeComponentModule>& fields);

    Handle<RectTransform> container;
    float snapDuration = 0.2f;
    /// Degrees to an item. At the end of each show the container's active children share the circle anew.
    float rotationAngle = 45;

    Callback<int> onSelectedPageChanged;

    int CurrentItemIndex() const { return _currentItemIndex; }
    /// Selects the first item, without turning.
    void UpdatePages();

    void OnInit() override;
    void OnShowEnd() override;
    void OnBeginDrag(PointerEventData&) override { _snapping.Cancel(); }
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

private:
    Task<> Snap(CancellationToken token);

    int _currentItemIndex = 0;
    CancellationSource _snapping;
};

}  // namespace jigsaw::inline ui
