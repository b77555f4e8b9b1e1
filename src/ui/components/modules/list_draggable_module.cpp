/*
 * Passes each pointer release reported by the window system to `OnEndDrag` with a
 * default-constructed event, dragging or not.
 */
#include "ui/components/modules/list_draggable_module.hpp"

#include "ui/windows/core/input_gate.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

void ListComponentDraggableModule::OnInit() {
    _pointerUp = WindowSystem::onPointerUp.Subscribe([this] {
        PointerEventData event;
        OnEndDrag(event);
    });
}

}  // namespace jigsaw::inline ui
