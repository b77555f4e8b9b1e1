/*
 * Decides whether a widget may be used at the moment, raises the callback of a wait for certain
 * widgets, and reports presses and releases of the pointer. The gate rests on state in the window
 * system instance: a lock, a single awaited widget or a list of them, and a list of containers.
 * `CanInteractWith` only answers, while `InteractWith` carries out a use and raises callbacks;
 * neither ends a wait, which stays until it is replaced or cancelled. The pointer part is filled
 * in by `UpdatePointer`, whose flags and position the getters hand out.
 */
#include "ui/windows/core/input_gate.hpp"

#include <algorithm>

#include "engine/core/engine_local.hpp"
#include "engine/input/input.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

// Held apart from the window system, so handlers can be added while there is no instance of it.
struct PointerEvents {
    Event<> onDown;
    Event<> onUp;
};

// Walks the tree depth first and goes on below a widget too, since it may hold others. The widgets
// found are appended to `interactablesSet`, which is not cleared first. Nothing below
// `objectExcept` is visited; null leaves nothing out.
void SetAllBelow(WindowObject& object, const WindowObject* objectExcept, bool value,
                 WindowSystem::Interactables& interactablesSet) {
    if (&object == objectExcept) return;
    object.ForEachSubObject([&](WindowObject& subObject) {
        if (auto* interactable = dynamic_cast<IInteractable*>(&subObject)) {
            interactablesSet.emplace_back(interactable);
            WindowSystem::SetObjectInteractable(subObject, value);
        }
        SetAllBelow(subObject, objectExcept, value, interactablesSet);
    });
}

}  // namespace

void WindowSystem::LockAllInteractables() {
    if (WindowSystem* system = InstanceWindowSystem()) system->_lockInteractables = true;
}

void WindowSystem::SetCallbackOnAnyInteractable(Callback<IInteractable&> callback) {
    if (WindowSystem* system = InstanceWindowSystem())
        system->_callbackOnAnyInteractable = std::move(callback);
}

// The single and the list form replace each other: each clears what the other had set, so the
// newest wait decides. Both also lift the lock, which would otherwise refuse the awaited widget as
// well. Without a window system the wait is dropped and `onComplete` is not called.
void WindowSystem::WaitInteractable(Callback<> onComplete, IInteractable& interactable,
                                    bool blockOtherInteractable) {
    WindowSystem* system = InstanceWindowSystem();
    if (!system) return;
    system->_blockOtherInteractable = blockOtherInteractable;
    system->_waitInteractableOnComplete = std::move(onComplete);
    system->_waitInteractable = &interactable;
    system->_waitInteractables.reset();
    system->_lockInteractables = false;
}

void WindowSystem::WaitInteractable(Callback<> onComplete, bool blockOtherInteractable,
                                    Interactables interactables) {
    WindowSystem* system = InstanceWindowSystem();
    if (!system) return;
    system->_waitInteractableOnComplete = std::move(onComplete);
    system->_waitInteractable = nullptr;
    system->_waitInteractables = std::move(interactables);
    system->_lockInteractables = false;
    system->_blockOtherInteractable = blockOtherInteractable;
}

// Adds to the list of the wait under way, or begins one. There is one callback for the whole list,
// so the last one given replaces those before it. The lock and the blocking flag stay as they are.
void WindowSystem::AddWaitInteractable(Callback<> onComplete, IInteractable& interactable) {
    WindowSystem* system = InstanceWindowSystem();
    if (!system) return;
    system->_waitInteractableOnComplete = std::move(onComplete);
    std::optional<Interactables>& list = system->_waitInteractables;
    (list ? *list : list.emplace()).emplace_back(&interactable);
}

void WindowSystem::CancelWaitInteractables() {
    WindowSystem* system = InstanceWindowSystem();
    if (!system) return;
    system->_blockOtherInteractable = false;
    system->_waitInteractable = nullptr;
    system->_waitInteractables.reset();
    system->_waitInteractableOnComplete = {};
    system->_lockInteractables = false;
}

// Uses the awaited widgets in the player's place, then ends the wait. The cancel has to come last,
// because it empties the callback that `InteractWith` raises. The callback runs once for each
// accepted use: a list of two shown components and a hidden one raises it twice, as long as no
// callback changes the wait or locks the gate.
void WindowSystem::RaiseAndCancelWaitInteractables() {
    const WindowSystem* system = InstanceWindowSystem();
    if (!system) return;
    // Copied: what the uses call may begin another wait.
    const Handle<IInteractable> single = system->_waitInteractable;
    const Interactables list = system->_waitInteractables.value_or(Interactables());
    if (single) InteractWith(*single);
    for (const Handle<IInteractable>& awaited : list) {
        // A listed widget counts only if it is a window component that is fully shown; others are
        // passed over without a call.
        const Handle<WindowComponent> component = awaited.As<WindowComponent>();
        if (component && component->GetState() == ObjectState::Shown) InteractWith(*awaited);
    }
    CancelWaitInteractables();
}

void WindowSystem::SetObjectInteractable(WindowObject& windowObject, bool value) {
    WindowSystem* system = InstanceWindowSystem();
    if (!system) return;
    std::vector<Handle<WindowObject>>& containers = system->_interactablesIgnoreContainers;
    // Removing the old entry first keeps an object from being listed twice, and the same pass
    // sweeps out handles that no longer point to anything.
    std::erase_if(containers, [&windowObject](const auto& container) {
        return !container || container == &windowObject;
    });
    if (!value) containers.emplace_back(&windowObject);
}

void WindowSystem::SetAllInteractableExcept(const WindowObject* objectExcept, bool value,
                                            Interactables& interactablesSet) {
    if (!HasInstance()) return;
    for (const WindowItem& item : GetCurrentOpened())
        SetAllBelow(*item.instance, objectExcept, value, interactablesSet);
}

// The order of the tests is the order of precedence: the lock, then the containers, then the list,
// then the single widget. Without a window system nothing is gated.
bool WindowSystem::CanInteractWith(const IInteractable& interactable) {
    const WindowSystem* system = InstanceWindowSystem();
    if (!system) return true;
    if (system->_lockInteractables) return false;

    // Climbs from the widget through its root objects, so an entry for a window also covers the
    // widgets inside it. A widget that is not a `WindowObject` skips the climb.
    for (const auto* object = dynamic_cast<const WindowObject*>(&interactable); object;
         object = object->rootObject.Get()) {
        if (std::ranges::count(system->_interactablesIgnoreContainers, object, &Handle<WindowObject>::Get) >
            0)
            return true;
    }

    if (const std::optional<Interactables>& list = system->_waitInteractables) {
        // An empty list differs from no list: a wait begun with no widgets refuses whatever gets
        // this far, while with neither a list nor a single widget all of it passes.
        if (list->empty()) return false;
        return !system->_blockOtherInteractable || list->front() == &interactable;
    }
    if (system->_waitInteractable)
        return !system->_blockOtherInteractable || system->_waitInteractable == &interactable;
    return true;
}

bool WindowSystem::InteractWith(IInteractable& interactable) {
    const WindowSystem* system = InstanceWindowSystem();
    if (!system) return true;
    // Told of every attempt, even one that is refused below. The lock and the wait are read only
    // afterwards, so a change made by this callback already decides the present use.
    system->_callbackOnAnyInteractable(interactable);
    if (system->_lockInteractables) return false;

    if (const std::optional<Interactables>& list = system->_waitInteractables) {
        if (std::ranges::count(*list, &interactable, &Handle<IInteractable>::Get) == 0) return false;
    } else if (system->_waitInteractable && system->_waitInteractable != &interactable) {
        return false;
    }
    system->_waitInteractableOnComplete();
    return true;
}

Event<>& WindowSystem::EventPointerDown() {
    return EngineLocal<PointerEvents>().onDown;
}

Event<>& WindowSystem::EventPointerUp() {
    return EngineLocal<PointerEvents>().onUp;
}

Vector2 WindowSystem::GetPointerPosition() {
    const WindowSystem* system = InstanceWindowSystem();
    return system ? system->pointerScreenPosition : Vector2();
}

bool WindowSystem::HasPointerDownThisFrame() {
    const WindowSystem* system = InstanceWindowSystem();
    return system && system->hasPointerDownThisFrame;
}

bool WindowSystem::HasPointerUpThisFrame() {
    const WindowSystem* system = InstanceWindowSystem();
    return system && system->hasPointerUpThisFrame;
}

// The flags hold until the next call, which clears them first. In a frame with both a press and a
// release, the press is reported first.
void WindowSystem::UpdatePointer() {
    hasPointerDownThisFrame = hasPointerUpThisFrame = false;
    // Position and flag are written before the event is raised, so a handler that asks the getters
    // sees the new values. The position is written here only on a press or release, not as the
    // pointer moves.
    const auto report = [this](Vector2 position, bool& flag, const Event<>& notification) {
        pointerScreenPosition = position;
        flag = true;
        notification();
    };

    constexpr MouseButton Buttons[]{MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    // Several buttons pressed in one frame make a single notification.
    if (std::ranges::any_of(Buttons, Input::WasMousePressed))
        report(Input::MousePosition(), hasPointerDownThisFrame, EventPointerDown());
    // The left button is also a touch, and goes up with the last touch that ends, so its release is
    // reported below with that touch. Counting it here too would give one release twice.
    if (Input::WasMouseReleased(MouseButton::Right) || Input::WasMouseReleased(MouseButton::Middle))
        report(Input::MousePosition(), hasPointerUpThisFrame, EventPointerUp());
    // Each ended touch is reported by itself: two that end in one frame raise the event twice, and
    // the position of the later one remains.
    for (const Touch& touch : Input::Touches()) {
        if (touch.IsOver()) report(touch.position, hasPointerUpThisFrame, EventPointerUp());
    }
}

}  // namespace jigsaw::inline ui
