#pragma once

#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline ui {

class WindowObject;

/// A widget that the player operates.
struct IInteractable {
    virtual ~IInteractable() = default;

    virtual bool IsInteractable() const = 0;
    virtual void SetInteractable(bool state) = 0;
};

/// Decides which widgets may answer the player: all, none, or those that a tutorial waits for. A widget asks
/// `CanInteractWith` before it answers, and reports with `InteractWith`.
class InputGate {
public:
    using Interactables = std::vector<Handle<IInteractable>>;

    /// Until a wait begins or is cancelled.
    static void LockAllInteractables();
    static void SetCallbackOnAnyInteractable(Callback<IInteractable&> callback);

    /// `onComplete` is called for each use of what is awaited, until the wait is cancelled.
    static void WaitInteractable(Callback<> onComplete, IInteractable& interactable, bool blockOthers);
    /// While blocking, only the first of the list may answer.
    static void WaitInteractable(Callback<> onComplete, bool blockOthers, Interactables interactables);
    static void AddWaitInteractable(Callback<> onComplete, IInteractable& interactable);
    static void CancelWaitInteractables();
    /// As if the player had used what is awaited.
    static void RaiseAndCancelWaitInteractables();

    /// False takes the object and everything within it out of the reach of waits; true puts it back.
    static void SetObjectInteractable(WindowObject& object, bool value);
    /// The same for each interactable of the open windows that is not below `objectExcept`. Gives them.
    static Interactables SetAllInteractableExcept(const WindowObject* objectExcept, bool value);

    static bool CanInteractWith(const IInteractable& interactable);
    /// Answers whether the use counts for the wait.
    static bool InteractWith(IInteractable& interactable);
};

/// One of the pointer's notifications. Each engine keeps its own, so this is a handle to the running
/// engine's event: `WindowSystem::onPointerUp += handler`, `WindowSystem::onPointerUp.Subscribe(handler)`.
class PointerNotification {
public:
    using Handler = Event<>::Handler;

    explicit constexpr PointerNotification(Event<>& (*event)()) : _event(event) {}

    Subscription Subscribe(const Handler& handler) const { return _event().Subscribe(handler); }
    void operator+=(const Handler& handler) const { _event() += handler; }
    void operator-=(const Handler& handler) const { _event() -= handler; }
    void Clear() const { _event().Clear(); }

private:
    Event<>& (*_event)();
};

/// Presses and releases anywhere on the screen, as the window system saw them in its last update.
class PointerState {
    static Event<>& EventPointerDown();
    static Event<>& EventPointerUp();

public:
    /// Once in a frame in which a mouse button went down.
    static constexpr PointerNotification onPointerDown{&EventPointerDown};
    /// Once in a frame in which a mouse button went up, and once more for each touch that ended.
    static constexpr PointerNotification onPointerUp{&EventPointerUp};

    static Vector2 GetPointerPosition();
    static bool HasPointerDownThisFrame();
    static bool HasPointerUpThisFrame();

protected:
    static void UpdatePointer();
};

}  // namespace jigsaw::inline ui
