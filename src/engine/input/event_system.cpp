/*
 * Turns each frame's touches, mouse and back key into calls on the handlers of scene objects.
 * Device events are pushed into the input queue; in the input phase the Dispatcher advances it and
 * follows each pointer through press, hover, drag and release. For each kind of event it walks up
 * from the object hit to the nearest one that handles it, so one press can have separate targets
 * for down, click and drag. Handlers may destroy objects or start captures at any point, so
 * targets are kept as handles and looked at again after calls. EventSystem is the public face of
 * the same Dispatcher.
 */
#include "engine/input/event_system.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_queue.hpp"
#include "engine/render/graphic.hpp"
#include "engine/render/raycast.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/frame_phase.hpp"

namespace jigsaw::inline engine {
namespace {

// A component can be a handler, a host that adds further handlers, or both. Those inactive or
// disabled are left out, so they neither receive events nor stop FindHandler on its way up.
std::vector<IPointerHandler*> HandlersOn(const SceneObject& object) {
    std::vector<IPointerHandler*> handlers;
    for (Component* component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<IPointerHandler*>(component)) handlers.push_back(handler);
        if (auto* host = dynamic_cast<IPointerHandlerHost*>(component))
            host->CollectPointerHandlers(handlers);
    }
    return handlers;
}

template <class Handler, class... Arguments>
void Send(Handle<SceneObject> target, void (Handler::*method)(Arguments&...), Arguments&... arguments) {
    if (!target) return;
    // The list holds bare pointers, so the target is tested before each one: an earlier handler
    // may have destroyed the object and its components. The arguments go by reference, and what a
    // handler changes in the event is seen by the next handler and by the dispatcher.
    for (IPointerHandler* candidate : HandlersOn(*target)) {
        if (!target) return;
        if (auto* handler = dynamic_cast<Handler*>(candidate))
            Guarded([&] { (handler->*method)(arguments...); });
    }
}

/// Follows each pointer from press to release, and calls the handlers.
class Dispatcher final : public Owner {
public:
    bool enabled = true;
    float dragThreshold = 10;
    std::vector<Handle<InputCapture>> captures;

    InputQueue& Queue() { return _queue; }
    SceneObject* Selected() const { return _selected.Get(); }

    void Select(SceneObject* object) {
        if (object == Selected()) return;
        // The new selection is stored before anyone is told. If OnDeselect selects something else,
        // or the object is destroyed, the test below fails and the outdated OnSelect is not sent.
        Send(std::exchange(_selected, object), &ISelectHandler::OnDeselect);
        if (object == Selected()) Send(_selected, &ISelectHandler::OnSelect);
    }

    SceneObject* ObjectAt(Vector2 position) {
        const InputCapture* capture = Capture();
        for (Graphic* graphic : RaycastAll(position)) {
            SceneObject& object = graphic->Object();
            // Under a capture, objects outside its view are passed over and do not block what lies
            // beneath them. Once the view is gone, nothing is hit.
            if (!capture || (capture->view && object.IsWithin(*capture->view))) return &object;
        }
        return nullptr;
    }

private:
    // What is remembered of one finger between frames. Finger 0 shares its entry with the mouse.
    struct Pointer {
        PointerEventData event;
        bool down = false;
        Handle<SceneObject> clickTarget;
        /// The object under the pointer and its ancestors, innermost first.
        std::vector<Handle<SceneObject>> entered;
    };

    InputCapture* Capture() {
        // A capture ends by being destroyed, which empties its handle; such entries are dropped
        // here. New ones are added at the back, so the last is the newest.
        std::erase_if(captures, [](const Handle<InputCapture>& capture) { return !capture; });
        return captures.empty() ? nullptr : captures.back().Get();
    }

    void Dispatch() {
        // Set before the queue advances, so that the frame taken next is marked by whether a
        // capture holds now.
        _queue.SetCaptured(Capture() != nullptr);
        _queue.Advance();
        InputFrame& frame = _queue.Frame();

        if (!enabled && !_queue.FrameIsCaptured()) {
            // This runs in every frame while switched off, but only the first releases a press,
            // since that clears `down`. A finger still held when the system is switched on again
            // is ignored until it presses anew.
            for (auto& [id, pointer] : _pointers) Cancel(pointer);
            return;
        }
        for (const Touch& touch : frame.touches) Follow(touch, frame.mouseHovers);
        if (frame.touches.empty()) FollowMouse(frame);
        // The capture is looked up again, as a handler above may have ended it. One that began
        // during this frame does not get the back key, because the frame was not captured when it
        // was taken.
        if (const InputCapture* capture = Capture(); capture && frame.back && _queue.FrameIsCaptured()) {
            capture->onBack();
        }
    }

    void Follow(const Touch& touch, bool mouseHovers) {
        Pointer& pointer = _pointers[touch.fingerId];
        if (touch.phase == TouchPhase::Began) return Press(pointer, touch);
        // The rest of a cancelled press, or of one that began while the system was off.
        if (!pointer.down) return;
        if (touch.phase == TouchPhase::Canceled) return Cancel(pointer);

        pointer.event.position = touch.position;
        pointer.event.delta = touch.deltaPosition;
        if (touch.phase == TouchPhase::Stationary) return;
        // Also done for a lift, so that Release judges by the object under the final position.
        Hover(pointer, ObjectAt(touch.position));
        if (touch.phase == TouchPhase::Moved) return Drag(pointer.event);
        Release(pointer);
        // A lifted finger is over nothing any more, while a mouse stays where it is and goes on
        // hovering.
        if (!mouseHovers || touch.fingerId != 0) Hover(pointer, nullptr);
    }

    /// With no button down the mouse hovers, also over what moves beneath it, and turns the wheel.
    void FollowMouse(InputFrame& frame) {
        Pointer& pointer = _pointers[0];
        pointer.event = {.position = frame.mousePosition};
        Hover(pointer, frame.mouseHovers ? ObjectAt(frame.mousePosition) : nullptr);
        if (frame.wheel == Vector2{}) return;
        if (SceneObject* target = EventSystem::FindHandler<IWheelHandler>(pointer.event.hit.Get())) {
            // Taken out of the frame, so later readers of it do not use the same notches again.
            // Without a handler they stay there.
            pointer.event.wheelDelta = std::exchange(frame.wheel, {});
            Send(target, &IWheelHandler::OnWheel, pointer.event);
        }
    }

    void Press(Pointer& pointer, const Touch& touch) {
        PointerEventData& event = pointer.event;
        event = {.pointerId = touch.fingerId,
                 .position = touch.position,
                 .pressPosition = touch.position,
                 .canClick = true};
        pointer.down = true;
        // Sets `hit` and sends the enter events before OnPointerDown.
        Hover(pointer, ObjectAt(touch.position));

        SceneObject* hit = event.hit.Get();
        if (const Canvas* canvas = hit ? Canvas::Of(*hit) : nullptr)
            event.pressCamera = canvas->WorldCamera();
        // Each target is found by its own walk. For a button in a scrolling list, the button can
        // get the press and the click while the list gets the drag.
        pointer.clickTarget = EventSystem::FindHandler<IPointerClickHandler>(hit);
        event.pressed = EventSystem::FindHandler<IPointerDownHandler>(hit);
        // An object that handles clicks but not presses still counts as pressed, so it can get
        // OnPointerUp.
        if (!event.pressed) event.pressed = pointer.clickTarget;
        event.dragged = EventSystem::FindHandler<IDragHandler>(hit);

        // A press where nothing can be selected clears the selection.
        Select(EventSystem::FindHandler<ISelectHandler>(hit));
        Send(event.pressed, &IPointerDownHandler::OnPointerDown, event);
        // Comes before the threshold is looked at, so a handler can still switch off
        // `useDragThreshold`.
        Send(event.dragged, &IInitializeDragHandler::OnInitializeDrag, event);
    }

    void Drag(PointerEventData& event) const {
        if (!event.dragged) return;
        if (!event.dragging) {
            // With a threshold of 10, a move from 100, 100 to 106, 107 is 9.2 long and may still
            // be a click; one to 106, 108 is 10 and begins the drag, which rules out the click.
            if (event.useDragThreshold && Distance(event.position, event.pressPosition) < dragThreshold)
                return;
            event.dragging = true;
            event.canClick = false;
            Send(event.dragged, &IBeginDragHandler::OnBeginDrag, event);
        }
        // The drag has taken over from the pressed object, which gets its OnPointerUp now and not
        // again at the release. Tested on each move, because ForwardDrag can change the dragged
        // object midway.
        if (event.pressed.Get() != event.dragged.Get()) {
            Send(event.pressed, &IPointerUpHandler::OnPointerUp, event);
            event.pressed = nullptr;
        }
        Send(event.dragged, &IDragHandler::OnDrag, event);
    }

    static void Release(Pointer& pointer) {
        PointerEventData& event = pointer.event;
        pointer.down = false;
        Send(event.pressed, &IPointerUpHandler::OnPointerUp, event);

        // A cancelled press counts as released over nothing: it drops and clicks nowhere, but the
        // pressed object still gets OnPointerUp and a drag under way still gets OnEndDrag.
        SceneObject* hit = event.canceled ? nullptr : event.hit.Get();
        if (event.dragging) {
            Send(EventSystem::FindHandler<IDropHandler>(hit), &IDropHandler::OnDrop, event);
            Send(event.dragged, &IEndDragHandler::OnEndDrag, event);
        } else if (event.canClick &&
                   EventSystem::FindHandler<IPointerClickHandler>(hit) == pointer.clickTarget.Get()) {
            Send(pointer.clickTarget, &IPointerClickHandler::OnPointerClick, event);
        }
    }

    static void Cancel(Pointer& pointer) {
        // Set before the release, which reads it, and visible to the handlers called from there.
        pointer.event.canceled = true;
        if (pointer.down) Release(pointer);
        Hover(pointer, nullptr);
    }

    static void Hover(Pointer& pointer, SceneObject* hit) {
        pointer.event.hit = hit;
        std::vector<Handle<SceneObject>> now;
        for (SceneObject* object = hit; object; object = object->Parent()) now.emplace_back(object);
        // Stored before any handler is called, so the pointer's record is already up to date if
        // one throws. Ancestors common to both lists hear nothing: from one button to another in
        // the same panel, the first gets an exit and the second an enter, but the panel gets
        // neither.
        const std::vector<Handle<SceneObject>> before = std::exchange(pointer.entered, now);

        for (const Handle<SceneObject>& object : before) {
            if (std::ranges::find(now, object) != now.end()) continue;
            Send(object, &IPointerExitHandler::OnPointerExit, pointer.event);
        }
        for (const Handle<SceneObject>& object : now) {
            if (std::ranges::find(before, object) != before.end()) continue;
            Send(object, &IPointerEnterHandler::OnPointerEnter, pointer.event);
        }
    }

    InputQueue& _queue = EngineLocal<InputQueue>();
    std::map<int, Pointer> _pointers;
    Handle<SceneObject> _selected;
    // Declared last, so all that Dispatch uses is built before the phase can call it.
    Subscription _inputPhase = OnFramePhase(FramePhase::Input, {this, &Dispatcher::Dispatch});
};

Dispatcher& TheDispatcher() {
    return EngineLocal<Dispatcher>();
}

}  // namespace

void PushDeviceEvent(DeviceEvent event) {
    // Goes through the dispatcher and not straight to the queue, because it is the dispatcher that
    // subscribes to the input phase and advances the queue.
    TheDispatcher().Queue().Push(std::move(event));
}

bool EventSystem::IsEnabled() {
    return TheDispatcher().enabled;
}
void EventSystem::SetEnabled(bool enabled) {
    TheDispatcher().enabled = enabled;
}

float EventSystem::DragThreshold() {
    return TheDispatcher().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    TheDispatcher().dragThreshold = pixels;
}

SceneObject* EventSystem::Selected() {
    return TheDispatcher().Selected();
}
void EventSystem::Select(SceneObject* object) {
    TheDispatcher().Select(object);
}

SceneObject* EventSystem::ObjectAt(Vector2 position) {
    return TheDispatcher().ObjectAt(position);
}

// Gives the object and not the handler, since Send then reaches all handlers of that kind on it.
SceneObject* EventSystem::FindHandler(SceneObject* from, bool (*matches)(IPointerHandler&)) {
    for (SceneObject* object = from; object; object = object->Parent()) {
        for (IPointerHandler* handler : HandlersOn(*object)) {
            if (matches(*handler)) return object;
        }
    }
    return nullptr;
}

void EventSystem::ForwardDrag(PointerEventData& event, SceneObject& target) {
    // Changed first, so that Drag and Release send the remaining OnDrag and OnEndDrag calls to the
    // new target.
    event.dragged = &target;
    Send(&target, &IInitializeDragHandler::OnInitializeDrag, event);
    Send(&target, &IBeginDragHandler::OnBeginDrag, event);
}

void EventSystem::ForwardWheel(PointerEventData& event, SceneObject& target) {
    Send(&target, &IWheelHandler::OnWheel, event);
}

InputCapture::InputCapture(SceneObject& view, Callback<> onBack) : view(&view), onBack(std::move(onBack)) {
    // Only a handle is kept, so the capture needs no removal when it ends: Capture drops the empty
    // entry.
    TheDispatcher().captures.emplace_back(this);
}

}  // namespace jigsaw::inline engine
