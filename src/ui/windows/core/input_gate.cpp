#include "ui/windows/core/input_gate.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/engine_local.hpp"
#include "engine/input/input.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

struct Wait {
    Callback<> onComplete;
    Handle<IInteractable> single;
    /// An empty list is a wait that nothing can end.
    std::optional<InputGate::Interactables> list;
    bool blockOthers = false;
};

struct Gate {
    bool isLocked = false;
    Wait wait;
    Callback<IInteractable&> onAnyInteractable;
    std::vector<Handle<WindowObject>> ignoreContainers;
};

struct Pointer {
    Event<> onDown;
    Event<> onUp;
    Vector2 position;
    bool wentDown = false;
    bool wentUp = false;
};

void Begin(Wait wait) {
    Gate& gate = EngineLocal<Gate>();
    gate.wait = std::move(wait);
    gate.isLocked = false;
}

bool IsInIgnoredContainer(const Gate& gate, const IInteractable& interactable) {
    for (auto* object = dynamic_cast<const WindowObject*>(&interactable); object;
         object = object->rootObject.Get()) {
        if (std::ranges::count(gate.ignoreContainers, object, &Handle<WindowObject>::Get) > 0) return true;
    }
    return false;
}

void SetAllBelow(WindowObject& object, const WindowObject* objectExcept, bool value,
                 InputGate::Interactables& found) {
    if (&object == objectExcept) return;
    object.ForEachSubObject([&](WindowObject& child) {
        if (auto* interactable = dynamic_cast<IInteractable*>(&child)) {
            found.emplace_back(interactable);
            InputGate::SetObjectInteractable(child, value);
        }
        SetAllBelow(child, objectExcept, value, found);
    });
}

}  // namespace

void InputGate::LockAllInteractables() {
    EngineLocal<Gate>().isLocked = true;
}

void InputGate::SetCallbackOnAnyInteractable(Callback<IInteractable&> callback) {
    EngineLocal<Gate>().onAnyInteractable = std::move(callback);
}

void InputGate::WaitInteractable(Callback<> onComplete, IInteractable& interactable, bool blockOthers) {
    Begin({.onComplete = std::move(onComplete), .single = &interactable, .blockOthers = blockOthers});
}

void InputGate::WaitInteractable(Callback<> onComplete, bool blockOthers, Interactables interactables) {
    Begin(
        {.onComplete = std::move(onComplete), .list = std::move(interactables), .blockOthers = blockOthers});
}

void InputGate::AddWaitInteractable(Callback<> onComplete, IInteractable& interactable) {
    Wait& wait = EngineLocal<Gate>().wait;
    wait.onComplete = std::move(onComplete);
    (wait.list ? *wait.list : wait.list.emplace()).emplace_back(&interactable);
}

void InputGate::CancelWaitInteractables() {
    Begin({});
}

void InputGate::RaiseAndCancelWaitInteractables() {
    const Wait wait = EngineLocal<Gate>().wait;
    if (wait.single) InteractWith(*wait.single);
    for (const Handle<IInteractable>& awaited : wait.list.value_or(Interactables())) {
        const Handle<WindowComponent> component = awaited.As<WindowComponent>();
        if (component && component->GetState() == ObjectState::Shown) InteractWith(*awaited);
    }
    CancelWaitInteractables();
}

void InputGate::SetObjectInteractable(WindowObject& object, bool value) {
    std::vector<Handle<WindowObject>>& containers = EngineLocal<Gate>().ignoreContainers;
    std::erase_if(containers,
                  [&object](const auto& container) { return !container || container == &object; });
    if (!value) containers.emplace_back(&object);
}

InputGate::Interactables InputGate::SetAllInteractableExcept(const WindowObject* objectExcept, bool value) {
    Interactables found;
    for (const WindowItem& item : WindowSystem::GetCurrentOpened())
        SetAllBelow(*item.instance, objectExcept, value, found);
    return found;
}

bool InputGate::CanInteractWith(const IInteractable& interactable) {
    const Gate& gate = EngineLocal<Gate>();
    if (gate.isLocked) return false;
    if (IsInIgnoredContainer(gate, interactable)) return true;

    const Wait& wait = gate.wait;
    if (wait.list) return !wait.list->empty() && (!wait.blockOthers || wait.list->front() == &interactable);
    return !wait.single || !wait.blockOthers || wait.single == &interactable;
}

bool InputGate::InteractWith(IInteractable& interactable) {
    const Gate& gate = EngineLocal<Gate>();
    gate.onAnyInteractable(interactable);
    if (gate.isLocked) return false;

    const Wait& wait = gate.wait;
    const bool isAwaited =
        wait.list ? std::ranges::count(*wait.list, &interactable, &Handle<IInteractable>::Get) > 0
                  : !wait.single || wait.single == &interactable;
    if (isAwaited) wait.onComplete();
    return isAwaited;
}

Event<>& PointerState::EventPointerDown() {
    return EngineLocal<Pointer>().onDown;
}

Event<>& PointerState::EventPointerUp() {
    return EngineLocal<Pointer>().onUp;
}

Vector2 PointerState::GetPointerPosition() {
    return EngineLocal<Pointer>().position;
}

bool PointerState::HasPointerDownThisFrame() {
    return EngineLocal<Pointer>().wentDown;
}

bool PointerState::HasPointerUpThisFrame() {
    return EngineLocal<Pointer>().wentUp;
}

void PointerState::UpdatePointer() {
    Pointer& pointer = EngineLocal<Pointer>();
    pointer.wentDown = pointer.wentUp = false;
    const auto report = [&pointer](Vector2 position, bool& flag, const Event<>& event) {
        pointer.position = position;
        flag = true;
        event();
    };

    constexpr MouseButton Buttons[]{MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    if (std::ranges::any_of(Buttons, Input::WasMousePressed))
        report(Input::MousePosition(), pointer.wentDown, pointer.onDown);
    if (std::ranges::any_of(Buttons, Input::WasMouseReleased))
        report(Input::MousePosition(), pointer.wentUp, pointer.onUp);
    for (const Touch& touch : Input::Touches()) {
        if (touch.IsOver()) report(touch.position, pointer.wentUp, pointer.onUp);
    }
}

}  // namespace jigsaw::inline ui
