#pragma once

#include "engine/core/event.hpp"

namespace jigsaw::inline ui {

/// A widget that the player operates.
struct IInteractable {
    virtual ~IInteractable() = default;

    virtual bool IsInteractable() const = 0;
    virtual void SetInteractable(bool state) = 0;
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

}  // namespace jigsaw::inline ui
