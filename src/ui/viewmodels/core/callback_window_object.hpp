#pragma once

#include <concepts>
#include <utility>

#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

/// A list of callbacks that belongs to one object, for a widget that offers callbacks of its own component.
/// A callback may be given the object, or a state of the caller's; either kind is removed by an equal pair.
template <class T>
class CallbackWindowObject {
public:
    explicit CallbackWindowObject(T& obj) : _obj(&obj) {}

    void Initialize() {}
    /// Drops every callback, as a pooled object must before its next use.
    void DeInitialize() { _callbackRegistries.Clear(); }

    void Invoke() const { _callbackRegistries.Invoke(); }

    void Add(const Callback<>& callback) { _callbackRegistries.Add(callback); }
    void Remove(const Callback<>& callback) { _callbackRegistries.Remove(callback); }

    void Add(const Callback<T*>& callback) { _callbackRegistries.Add(_obj, callback); }
    void Remove(const Callback<T*>& callback) { _callbackRegistries.Remove(_obj, callback); }

    template <std::equality_comparable State>
    void Add(State state, const std::type_identity_t<Callback<State>>& callback) {
        _callbackRegistries.Add(std::move(state), callback);
    }
    template <std::equality_comparable State>
    void Remove(State state, const std::type_identity_t<Callback<State>>& callback) {
        _callbackRegistries.Remove(std::move(state), callback);
    }

private:
    T* _obj;
    CallbackRegistries<> _callbackRegistries;
};

}  // namespace jigsaw::inline ui
