#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/subscription.hpp"

namespace jigsaw::inline engine {

/// A view of something that ends once. Copies are cheap and may outlive it. The default one never ends.
class Lifetime {
public:
    bool HasEnded() const { return _state && _state->ended; }

    /// Whether its `Owner` has not only ended but is gone from memory.
    bool IsDestroyed() const { return _state && _state->destroyed; }

    /// Calls back when it ends, the latest registration first; at once if it already has.
    Subscription OnEnded(std::function<void()> callback) const;

    bool operator==(const Lifetime&) const = default;

private:
    friend class Owner;
    friend class CancellationSource;

    struct Flags {
        bool ended = false;
        bool destroyed = false;
    };
    struct State;

    static Lifetime Begin();
    void End() const;

    std::shared_ptr<Flags> _state;
};

/// The base of whatever handles point at and whatever tasks, tweens, timers and delegates belong to: when
/// its lifetime ends, they let go of it. A copy has a lifetime of its own.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) {}
    Owner& operator=(const Owner&) { return *this; }
    virtual ~Owner();

    const Lifetime& GetLifetime() const;
    bool IsAlive() const { return !_lifetime.HasEnded(); }

    /// Ends the lifetime ahead of the destructor, so that waiting tasks unwind while the object is whole.
    /// The scene and the container do this for what they own.
    void EndLifetime();
    /// Begins a new lifetime once the last has ended, for an object that its pool hands out again: what
    /// belonged to the last one stays let go.
    void RenewLifetime();

private:
    mutable Lifetime _lifetime;  // Begun on first use.
};

/// The lifetime of an `Owner`, also through one of its interfaces. For any other object, the endless one.
template <class T>
Lifetime LifetimeOf(const T* object) {
    const Owner* owner = nullptr;
    if constexpr (std::derived_from<T, Owner>) {
        owner = object;
    } else if constexpr (std::is_polymorphic_v<T>) {
        owner = dynamic_cast<const Owner*>(object);
    }
    return owner ? owner->GetLifetime() : Lifetime();
}

/// Runs an action on every way out of a scope, a cancelled task's included.
template <std::invocable Action>
class [[nodiscard]] Finally {
public:
    explicit Finally(Action action) : _action(std::move(action)) {}

    /// For an action that touches `owner` from a task: it is skipped if the owner's members are gone.
    Finally(const Owner* owner, Action action)
        : _lifetime(owner->GetLifetime()), _action(std::move(action)) {}

    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

    ~Finally() {
        if (!_dismissed && !_lifetime.IsDestroyed()) _action();
    }

    void Dismiss() { _dismissed = true; }

private:
    Lifetime _lifetime;
    Action _action;
    bool _dismissed = false;
};

}  // namespace jigsaw::inline engine
