#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

/// What delegates of every signature share: whom they call, and whether that receiver is still there.
class DelegateBase {
public:
    /// False when empty, and once an `Owner` receiver has ended.
    explicit operator bool() const { return _target && !_target->lifetime.HasEnded(); }
    /// True once an `Owner` receiver has ended; an empty delegate has not.
    bool HasEnded() const { return _target && _target->lifetime.HasEnded(); }

    /// Agrees with equality: delegates that call the same hash alike. 0 for an empty one.
    std::size_t Hash() const { return _target ? _target->Hash() : 0; }

protected:
    friend class EventBase;

    struct Target {
        virtual ~Target() = default;
        virtual bool CallsTheSameAs(const Target&) const { return false; }
        virtual std::size_t Hash() const { return std::hash<const void*>{}(this); }
        Lifetime lifetime;
    };

    bool Equals(const DelegateBase& other) const;
    [[noreturn]] static void ThrowEmpty();

    std::shared_ptr<Target> _target;
};

template <class Signature>
class Delegate;

/// A callback that can be compared, and that falls silent when its receiver dies.
///
///     Delegate<void(int)> a{this, &Label::OnCoins};            // equals any other made from the same two
///     Delegate<void(int)> b{this, [this](int) { Refresh(); }}; // equals only its own copies
///     Delegate<void(int)> c = [](int coins) { Print(coins); }; // has no receiver
///
/// Calling an empty or silent delegate does nothing; if it owes a result, it throws `NullError`.
template <class Result, class... Args>
class Delegate<Result(Args...)> : public DelegateBase {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Function>
        requires(!std::same_as<Function, Delegate> && std::is_invocable_r_v<Result, Function&, Args...>)
    Delegate(Function function) {
        if constexpr (std::is_constructible_v<bool, Function> && !std::is_empty_v<Function>) {
            if (!static_cast<bool>(function)) return;
        }
        _target = std::make_shared<Holder<Function>>(std::move(function));
    }

    template <class Receiver, class Method, class Class>
        requires std::is_invocable_r_v<Result, Method Class::*, Receiver*, Args...>
    Delegate(Receiver* receiver, Method Class::* method) {
        using Object = std::conditional_t<std::is_const_v<Receiver>, const Class, Class>;
        using Call = MethodCall<Object, Method Class::*>;
        _target = std::make_shared<Holder<Call>>(Call{receiver, method});
        _target->lifetime = LifetimeOf(receiver);
    }

    template <class Function>
        requires(!std::is_member_pointer_v<Function> && std::is_invocable_r_v<Result, Function&, Args...>)
    Delegate(const Owner* owner, Function function) {
        _target = std::make_shared<Holder<Function>>(std::move(function));
        _target->lifetime = owner->GetLifetime();
    }

    Result operator()(Args... args) const {
        if (*this) {
            // Held for the call, which may overwrite or destroy this delegate.
            const std::shared_ptr<Target> target = _target;
            return static_cast<Callable&>(*target).Call(std::forward<Args>(args)...);
        }
        if constexpr (!std::is_void_v<Result>) ThrowEmpty();
    }

    bool operator==(const Delegate& other) const { return Equals(other); }

private:
    template <class...>
    friend class Event;

    struct Callable : Target {
        virtual Result Call(Args&&... args) = 0;
    };

    template <class Object, class Method>
    struct MethodCall {
        Object* receiver;
        Method method;

        decltype(auto) operator()(Args&&... args) const {
            return (receiver->*method)(std::forward<Args>(args)...);
        }
        bool operator==(const MethodCall&) const = default;
        std::size_t Hash() const { return std::hash<const void*>{}(receiver); }
    };

    template <class Function>
    struct Holder final : Callable {
        explicit Holder(Function function) : function(std::move(function)) {}

        Result Call(Args&&... args) override {
            return static_cast<Result>(function(std::forward<Args>(args)...));
        }

        bool CallsTheSameAs(const Target& other) const override {
            if constexpr (std::equality_comparable<Function>) {
                const auto* holder = dynamic_cast<const Holder*>(&other);
                return holder && holder->function == function;
            }
            return false;
        }

        std::size_t Hash() const override {
            if constexpr (requires { function.Hash(); })
                return function.Hash();
            else if constexpr (requires { std::hash<Function>{}(function); })
                return std::hash<Function>{}(function);
            else if constexpr (std::equality_comparable<Function>)
                return 1;
            else
                return Target::Hash();
        }

        Function function;
    };
};

/// The commonest delegate. `Callback<>` takes nothing.
template <class... Args>
using Callback = Delegate<void(Args...)>;

}  // namespace jigsaw::inline engine
