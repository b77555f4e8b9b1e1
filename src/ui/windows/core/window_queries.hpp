// Searches in a tree of window objects. Those that go down look at the object itself and then at each
// sub-object with its subtree. `T` may be an interface.
#pragma once

#include <concepts>
#include <string_view>
#include <vector>

#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

struct AcceptAll {
    bool operator()(const auto&) const { return true; }
};

template <class T, class Filter = AcceptAll>
T* FindComponent(WindowObject& instance, Filter&& filter = {})
    requires std::predicate<Filter&, T&>
{
    if (T* candidate = dynamic_cast<T*>(&instance); candidate && filter(*candidate)) return candidate;
    for (std::size_t i = 0; WindowObject* child = instance.SubObjectAt(i); ++i) {
        if (T* found = FindComponent<T>(*child, filter)) return found;
    }
    return nullptr;
}

template <class T, std::invocable<T&> Visit>
void ForEachComponent(WindowObject& instance, Visit&& visit) {
    if (T* candidate = dynamic_cast<T*>(&instance)) visit(*candidate);
    instance.ForEachSubObject([&visit](WindowObject& child) { ForEachComponent<T>(child, visit); });
}

/// Appends every match to the caller's list, which it does not clear first.
template <class T, class Filter = AcceptAll>
    requires std::predicate<Filter&, T&>
void FindComponents(WindowObject& instance, std::vector<T*>& found, Filter&& filter = {}) {
    ForEachComponent<T>(instance, [&](T& candidate) {
        if (filter(candidate)) found.push_back(&candidate);
    });
}

template <class T, class Filter = AcceptAll>
    requires std::predicate<Filter&, T&>
std::vector<T*> FindComponents(WindowObject& instance, Filter&& filter = {}) {
    std::vector<T*> found;
    FindComponents<T>(instance, found, filter);
    return found;
}

/// The object itself, or the nearest above it.
template <class T, class Filter = AcceptAll>
T* FindComponentParent(WindowObject& instance, Filter&& filter = {}) {
    for (WindowObject* object = &instance; object; object = object->rootObject.Get()) {
        if (T* candidate = dynamic_cast<T*>(object); candidate && filter(*candidate)) return candidate;
    }
    return nullptr;
}

// The forms with a state hand it to a filter that is shared, so that a caller needs no closure per query.

template <class T, class State, class Filter>
    requires std::predicate<Filter&, const State&, T&>
T* FindComponent(WindowObject& instance, const State& state, Filter&& filter) {
    return FindComponent<T>(instance, [&](T& candidate) { return filter(state, candidate); });
}

template <class T, class State, class Filter>
    requires std::predicate<Filter&, const State&, T&>
void FindComponents(WindowObject& instance, const State& state, std::vector<T*>& found, Filter&& filter) {
    FindComponents<T>(instance, found, [&](T& candidate) { return filter(state, candidate); });
}

template <class T, class State, class Filter>
    requires std::predicate<Filter&, const State&, T&>
T* FindComponentParent(WindowObject& instance, const State& state, Filter&& filter) {
    return FindComponentParent<T>(instance, [&](T& candidate) { return filter(state, candidate); });
}

/// Stops at the first object with that unique id, whatever its type: true does not promise a `T`.
template <class T>
bool TryFindWithTagGeneric(WindowObject& instance, std::string_view tagId, T*& found) {
    WindowObject* first = FindComponent<WindowObject>(
        instance, [tagId](const WindowObject& object) { return object.GetUniqueId() == tagId; });
    found = dynamic_cast<T*>(first);
    return first != nullptr;
}

/// Appends every object with that unique id, of any type, to the caller's list.
inline void FindWithSearchId(WindowObject& instance, std::string_view tagId,
                             std::vector<WindowObject*>& found) {
    ForEachComponent<WindowObject>(instance, [&](WindowObject& object) {
        if (object.GetUniqueId() == tagId) found.push_back(&object);
    });
}

/// Every `T` with that unique id.
template <class T = WindowObject>
std::vector<T*> FindWithSearchId(WindowObject& instance, std::string_view tagId) {
    std::vector<T*> found;
    ForEachComponent<WindowObject>(instance, [&](WindowObject& object) {
        T* candidate = dynamic_cast<T*>(&object);
        if (candidate && object.GetUniqueId() == tagId) found.push_back(candidate);
    });
    return found;
}

/// Appends the modules of every component of the subtree, each component's in their order.
template <class T>
void FindModules(WindowObject& instance, std::vector<T*>& found) {
    ForEachComponent<WindowComponent>(instance, [&found](WindowComponent& component) {
        component.componentModules.ForEach<T>([&found](T& module) { found.push_back(&module); });
    });
}

template <class T>
std::vector<T*> FindModules(WindowObject& instance) {
    std::vector<T*> found;
    FindModules<T>(instance, found);
    return found;
}

/// Whether the object, or the window system, is gone.
bool IsNullOrDisposed(const WindowObject* object);

}  // namespace jigsaw::inline ui
