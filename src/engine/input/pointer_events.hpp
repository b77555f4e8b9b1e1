#pragma once

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline engine {

class Camera;
class SceneObject;

/// One pointer, from its press to its release. All handlers of that press get the same record.
struct PointerEventData {
    /// The touch's `fingerId`; 0 for the mouse.
    int pointerId = 0;
    /// Screen pixels from the bottom left corner.
    Vector2 position;
    /// The movement in this frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// Notches, as `Input::WheelDelta`. Set only for `IWheelHandler`.
    Vector2 wheelDelta;

    /// The topmost object under the pointer.
    Handle<SceneObject> hit;
    /// The object that took the press, and will get the release.
    Handle<SceneObject> pressed;
    /// The object that gets the drag, once the pointer has moved far enough.
    Handle<SceneObject> dragged;
    /// The camera of what the press hit, for converting positions; none for an overlay canvas.
    Handle<Camera> pressCamera;

    bool dragging = false;
    /// Cleared when a drag begins. A handler may clear it to swallow the click.
    bool canClick = false;
    /// `OnInitializeDrag` may clear it to have the drag begin with the first movement, as a slider does.
    bool useDragThreshold = true;
    /// The press was taken away (focus lost, input switched off) and not released by the player.
    bool canceled = false;
};

/// The base of the handler interfaces. An event goes to the object under the pointer, or to its nearest
/// ancestor that handles it; there every enabled component that implements the interface is called.
struct IPointerHandler {
    virtual ~IPointerHandler() = default;
};

struct IPointerDownHandler : virtual IPointerHandler {
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

/// Goes to the object that took the press, wherever the pointer is; early, when another object takes the
/// drag.
struct IPointerUpHandler : virtual IPointerHandler {
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

/// A press and a release on the same object, with no drag between them.
struct IPointerClickHandler : virtual IPointerHandler {
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

/// Enter and exit go to the object under the pointer and to all of its ancestors.
struct IPointerEnterHandler : virtual IPointerHandler {
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

struct IPointerExitHandler : virtual IPointerHandler {
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

/// Called at the press, on the object that would get the drag.
struct IInitializeDragHandler : virtual IPointerHandler {
    virtual void OnInitializeDrag(PointerEventData& event) = 0;
};

struct IBeginDragHandler : virtual IPointerHandler {
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

/// Makes its object the target of drags: the other drag interfaces are called only beside this one.
struct IDragHandler : virtual IPointerHandler {
    virtual void OnDrag(PointerEventData& event) = 0;
};

struct IEndDragHandler : virtual IPointerHandler {
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

/// A drag was released over this object. `event.dragged` gets its `OnEndDrag` afterwards.
struct IDropHandler : virtual IPointerHandler {
    virtual void OnDrop(PointerEventData& event) = 0;
};

struct IWheelHandler : virtual IPointerHandler {
    virtual void OnWheel(PointerEventData& event) = 0;
};

/// A press selects the nearest object that has this interface, and deselects the one before.
struct ISelectHandler : virtual IPointerHandler {
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

/// A component whose modules, plain objects that it owns, take the pointer events of its scene object.
struct IPointerHandlerHost {
    virtual ~IPointerHandlerHost() = default;

    /// Appends the modules, which must stay alive until the end of the frame.
    virtual void CollectPointerHandlers(std::vector<IPointerHandler*>& handlers) = 0;
};

}  // namespace jigsaw::inline engine
