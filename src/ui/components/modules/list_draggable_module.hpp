#pragma once

#include "engine/input/pointer_events.hpp"
#include "ui/components/list_component.hpp"

namespace jigsaw::inline ui {

/// The base of list modules that take drags. Any release of a pointer ends their drag, wherever it happens.
class ListComponentDraggableModule : public ListComponentModule,
                                     public IBeginDragHandler,
                                     public IDragHandler,
                                     public IEndDragHandler {
public:
    void OnInit() override;
    void OnDeInit() override { _pointerUp.Dispose(); }

private:
    Subscription _pointerUp;
};

}  // namespace jigsaw::inline ui
