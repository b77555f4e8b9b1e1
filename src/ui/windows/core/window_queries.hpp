// Searches in a tree of window objects. Those that go down look at the object itself and then at each
// sub-object with its whole subtree, before the next sub-object. `T` may be an interface.
#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// Walks a tree one object at a time, the object before its sub-objects, as far as its caller asks.
///
/// The guarded walk reads each sub-object list by index as it goes, dropping dead entries with a report, so
/// the lists may change between two steps. The plain walk takes each list as it stands when it goes into it,
/// at the step after the one that gave its object, passes dead entries by, and throws std::logic_error at the
/// step after a list it is going through has changed.
class WindowObjectWalk {
public:
    WindowObjectWalk(WindowObject& root, bool guarded) : _root(&root), _guarded(guarded) {}

    /// Null at the end.
    WindowObject* Next();

private:
    struct Frame {
        Handle<WindowObject> object;
        int index = 0;
        // What the plain walk saw of the list as it went in.
        bool entered = false;
        std::vector<Handle<WindowObject>> seen;
    };

    Handle<WindowObject> _root;
    bool _guarded;
    bool _started = false;
    std::vector<Frame> _frames;
};

/// A sequence that computes nothing until it is walked, and each step of which advances the walk. Every
/// `begin` starts a walk of its own.
///
/// `Pick(object, out)` appends what one object gives to the sequence.
template <class T, class Pick>
class WindowObjectSequence {
public:
    WindowObjectSequence(WindowObject& root, bool guarded, Pick pick)
        : _root(&root), _guarded(guarded), _pick(std::move(pick)) {}

    class Iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(WindowObject& root, bool guarded, const Pick* pick)
            : _walk(std::make_unique<WindowObjectWalk>(root, guarded)), _pick(pick) {
            Advance();
        }

        T* operator*() const { return _picked[_position]; }
        Iterator& operator++() {
            if (++_position == _picked.size()) Advance();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_walk; }

    private:
        void Advance() {
            _picked.clear();
            _position = 0;
            while (_picked.empty()) {
                WindowObject* object = _walk->Next();
                if (!object) {
                    _walk.reset();
                    return;
                }
                (*_pick)(*object, _picked);
            }
        }

        std::unique_ptr<WindowObjectWalk> _walk;
        const Pick* _pick = nullptr;
        std::vector<T*> _picked;
        std::size_t _position = 0;
    };

    /// Empty once the root is gone.
    Iterator begin() const { return _root ? Iterator(*_root, _guarded, &_pick) : Iterator(); }
    std::default_sentinel_t end() const { return {}; }

private:
    Handle<WindowObject> _root;
    bool _guarded;
    Pick _pick;
};

/// The queries over a tree of window objects.
///
/// A filter is either `filter(candidate)` or, in the forms with a state, `filter(state, candidate)`, so that
/// a caller may share one predicate and hand the data in the state. Without a filter of its own, a form
/// without a state takes only live objects, and a form with a state any object that is a `T`. What a filter
/// throws reaches the caller. The list forms append to the caller's list and never clear it first.
struct ExtensionsWindowObject {
    /// The filter of the forms without a state when the caller gives none.
    struct AcceptAlive {
        bool operator()(const auto& candidate) const {
            const auto* object = dynamic_cast<const WindowObject*>(&candidate);
            return object && object->IsAlive();
        }
    };

    /// The filter that a form with a state is given for none at all.
    struct AcceptAny {
        bool operator()(const auto&, const auto&) const { return true; }
    };

    // The first match, in the guarded walk.

    template <class T, class Filter = AcceptAlive>
        requires std::predicate<Filter&, T&>
    static T* FindComponent(WindowObject& instance, Filter&& filter = {}) {
        return FindComponent<T>(instance, filter, AdaptFilter{});
    }

    template <class T, class State, class Filter>
        requires std::predicate<Filter&, const State&, T&>
    static T* FindComponent(WindowObject& instance, const State& state, Filter&& filter) {
        if (T* candidate = dynamic_cast<T*>(&instance); candidate && filter(state, *candidate))
            return candidate;
        for (int i = 0; i < static_cast<int>(instance.subObjects.size()); ++i) {
            if (!instance.CheckSubObject(instance.subObjects, i)) continue;
            T* found = FindComponent<T>(*instance.subObjects[i], state, filter);
            if (found && IsAlive(*found)) return found;
        }
        return nullptr;
    }

    // Every match, in the guarded walk.

    template <class T, class Filter = AcceptAlive>
        requires std::predicate<Filter&, T&>
    static void FindComponents(WindowObject& instance, std::vector<T*>& found, Filter&& filter = {}) {
        FindComponents<T>(instance, filter, found, AdaptFilter{});
    }

    template <class T, class State, class Filter>
        requires std::predicate<Filter&, const State&, T&>
    static void FindComponents(WindowObject& instance, const State& state, std::vector<T*>& found,
                               Filter&& filter) {
        if (T* candidate = dynamic_cast<T*>(&instance); candidate && filter(state, *candidate)) {
            found.push_back(candidate);
        }
        for (int i = 0; i < static_cast<int>(instance.subObjects.size()); ++i) {
            if (instance.CheckSubObject(instance.subObjects, i)) {
                FindComponents<T>(*instance.subObjects[i], state, found, filter);
            }
        }
    }

    /// Lazy: a caller may stop early, and the tree may change between two steps.
    template <class T, class Filter = AcceptAlive>
        requires std::predicate<Filter&, T&>
    static auto FindComponents(WindowObject& instance, Filter filter = {}) {
        return FindComponents<T>(instance, std::move(filter), AdaptFilter{});
    }

    template <class T, class State, class Filter>
        requires std::predicate<Filter&, const State&, T&>
    static auto FindComponents(WindowObject& instance, State state, Filter filter) {
        auto pick = [state = std::move(state), filter = std::move(filter)](WindowObject& object,
                                                                           std::vector<T*>& out) {
            if (T* candidate = dynamic_cast<T*>(&object); candidate && filter(state, *candidate)) {
                out.push_back(candidate);
            }
        };
        return WindowObjectSequence<T, decltype(pick)>(instance, true, std::move(pick));
    }

    // The object itself, or the nearest above it; never one below it.

    template <class T, class Filter = AcceptAlive>
        requires std::predicate<Filter&, T&>
    static T* FindComponentParent(WindowObject& instance, Filter&& filter = {}) {
        return FindComponentParent<T>(instance, filter, AdaptFilter{});
    }

    template <class T, class State, class Filter>
        requires std::predicate<Filter&, const State&, T&>
    static T* FindComponentParent(WindowObject& instance, const State& state, Filter&& filter) {
        if (T* candidate = dynamic_cast<T*>(&instance); candidate && filter(state, *candidate))
            return candidate;
        WindowObject* root = instance.rootObject.Get();
        if (!root) return nullptr;
        T* found = FindComponentParent<T>(*root, state, filter);
        return found && IsAlive(*found) ? found : nullptr;
    }

    // By unique id, in the plain walk.

    /// Stops at the first object with that id, whatever its type: true then leaves `componentViewWidget`
    /// null if that object is no `T`.
    template <class T>
    static bool TryFindWithTagGeneric(WindowObject& instance, std::string_view tagId,
                                      T*& componentViewWidget) {
        componentViewWidget = nullptr;
        if (instance.GetUniqueId() == tagId) {
            componentViewWidget = dynamic_cast<T*>(&instance);
            return true;
        }
        for (const Handle<WindowObject>& subObject : instance.subObjects) {
            if (subObject && TryFindWithTagGeneric(*subObject, tagId, componentViewWidget)) return true;
        }
        return false;
    }

    /// Every object with that id, of any type.
    static void FindWithSearchId(WindowObject& instance, std::string_view tagId,
                                 std::vector<WindowObject*>& componentViewWidgets) {
        if (instance.GetUniqueId() == tagId) componentViewWidgets.push_back(&instance);
        for (const Handle<WindowObject>& subObject : instance.subObjects) {
            if (subObject) FindWithSearchId(*subObject, tagId, componentViewWidgets);
        }
    }

    /// Lazy: every `T` with that id; the walk goes on below the objects of other types.
    template <class T>
    static auto FindWithSearchId(WindowObject& instance, std::string_view tagId) {
        auto pick = [tagId = std::string(tagId)](WindowObject& object, std::vector<T*>& out) {
            if (object.GetUniqueId() != tagId) return;
            if (T* candidate = dynamic_cast<T*>(&object)) out.push_back(candidate);
        };
        return WindowObjectSequence<T, decltype(pick)>(instance, false, std::move(pick));
    }

private:
    /// Runs a form without a state as the form with one, the caller's filter being the state.
    struct AdaptFilter {
        template <class Filter, class T>
        bool operator()(Filter& filter, T& candidate) const {
            return filter(candidate);
        }
    };

    template <class T>
    static bool IsAlive(const T& found) {
        const auto* object = dynamic_cast<const WindowObject*>(&found);
        return !object || object->IsAlive();
    }
};

/// The queries of the extensions: modules of a subtree, and whether an object is gone.
namespace extensions {

struct ExtensionsWindowObject {
    // Modules, in the plain walk: a component's own in their order, then those of its subtree.

    template <class T>
    static void FindModules(WindowObject& windowObject, std::vector<T*>& modules) {
        PickModules<T>(windowObject, modules);
        for (const Handle<WindowObject>& subObject : windowObject.subObjects) {
            if (subObject) FindModules<T>(*subObject, modules);
        }
    }

    /// Lazy.
    template <class T>
    static auto FindModules(WindowObject& windowObject) {
        auto pick = [](WindowObject& object, std::vector<T*>& out) { PickModules<T>(object, out); };
        return WindowObjectSequence<T, decltype(pick)>(windowObject, false, pick);
    }

    /// Whether the window system, or the object, is gone, or the object's destruction has begun.
    static bool IsNullOrDisposed(const WindowObject* windowObject);

private:
    template <class T>
    static void PickModules(WindowObject& object, std::vector<T*>& out) {
        if (const auto* component = dynamic_cast<const WindowComponent*>(&object)) {
            component->componentModules.ForEach<T>([&out](T& module) { out.push_back(&module); });
        }
    }
};

}  // namespace extensions

}  // namespace jigsaw::inline ui
