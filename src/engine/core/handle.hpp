#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <typeinfo>

#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

[[noreturn]] void ThrowEmptyHandle(const std::type_info& handleType);

/// A weak reference to an `Owner`, also through one of its interfaces. Once the object's lifetime has ended
/// the handle tests false, and following it throws `NullError`.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* object) : _object(object), _lifetime(LifetimeOf(object)) {
        static_assert(std::is_polymorphic_v<U>, "Only an Owner can be held by a handle");
    }

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Handle(const Handle<U>& other) : _object(other.Get()), _lifetime(other.GetLifetime()) {}

    /// The object, or null when there is none any more.
    T* Get() const { return _lifetime.HasEnded() ? nullptr : _object; }
    const Lifetime& GetLifetime() const { return _lifetime; }

    /// The same object as a `U`; empty when it is not one.
    template <class U>
    Handle<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return *operator->(); }

    T* operator->() const {
        if (T* object = Get()) return object;
        ThrowEmptyHandle(typeid(T*));
    }

    /// Handles keep their identity after the object is gone, so they can still be found in a list or a map.
    bool operator==(const Handle& other) const = default;
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    friend struct std::hash<Handle>;

    T* _object = nullptr;
    Lifetime _lifetime;
};

template <class T>
Handle(T*) -> Handle<T>;

}  // namespace jigsaw::inline engine

template <class T>
struct std::hash<jigsaw::Handle<T>> {
    std::size_t operator()(const jigsaw::Handle<T>& handle) const { return std::hash<T*>()(handle._object); }
};
