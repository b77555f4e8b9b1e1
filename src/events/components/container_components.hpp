// Records with a variable set of typed parts: at most one component of each type, in the order first added.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/reflect/cast.hpp"

namespace jigsaw::inline events {

/// What both containers keep. A record has a handful of components, so a list beats a hash table.
class ComponentsMap {
public:
    struct Entry {
        const std::type_info* type;
        SharedObject component;
    };

    const Entry* Find(const std::type_info& type) const;
    void Set(const std::type_info& type, SharedObject component);
    void Remove(const std::type_info& type);
    void Clear();

    /// The components whose real type is, or derives from, `T`.
    template <class T>
    std::vector<std::shared_ptr<T>> AllOf() const {
        std::vector<std::shared_ptr<T>> components;
        for (const Entry& entry : _entries) {
            if (auto component = entry.component.template As<T>()) components.push_back(std::move(component));
        }
        return components;
    }

    /// A line for each component: its type's name and, if `JIGSAW_TYPE` has registered it, its fields.
    std::string ToString() const;

private:
    std::vector<Entry> _entries;
};

/// Holds shared components. Each is filed under the type that the call names, not under its real type.
template <class TComponent>
class ContainerComponents {
public:
    virtual ~ContainerComponents() = default;

    template <std::derived_from<TComponent> T>
    void AddComponent(std::shared_ptr<T> component) {
        Add(typeid(T), component);
    }

    /// Null when there is none.
    template <std::derived_from<TComponent> T>
    std::shared_ptr<T> GetComponent() const {
        const ComponentsMap::Entry* entry = Find(typeid(T));
        return entry ? entry->component.template As<T>() : nullptr;
    }

    /// False, and null, also for a component that was added as null.
    template <std::derived_from<TComponent> T>
    bool TryGetComponent(std::shared_ptr<T>& component) const {
        component = GetComponent<T>();
        return component != nullptr;
    }

    /// True also for a component that was added as null.
    template <std::derived_from<TComponent> T>
    bool HasComponent() const {
        return Find(typeid(T)) != nullptr;
    }

    template <std::derived_from<TComponent> T>
    void RemoveComponent() {
        _componentsMap.Remove(typeid(T));
    }

    /// Those that are a `T`, which may be any base or interface.
    template <class T = TComponent>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        return _componentsMap.template AllOf<T>();
    }

    void Replace(const ContainerComponents& components) { _componentsMap = components._componentsMap; }
    void Clear() { _componentsMap.Clear(); }
    virtual void Dispose() { Clear(); }

protected:
    virtual const ComponentsMap::Entry* Find(const std::type_info& type) const {
        return _componentsMap.Find(type);
    }
    virtual void Add(const std::type_info& type, std::shared_ptr<TComponent> component) {
        _componentsMap.Set(type, component);
    }

private:
    ComponentsMap _componentsMap;
};

/// Holds components by value, and is a value itself. `TComponent` is an empty marker base, which leaves the
/// components aggregates: `context.AddComponent(ComponentContextTagId{.tagId = "animals"})`.
template <class TComponent>
class ContainerComponentsStruct {
public:
    template <std::derived_from<TComponent> T>
    void AddComponent(T component) {
        // Never changed in place, so copies of the container can share it.
        _componentsMap.Set(typeid(T), std::make_shared<T>(std::move(component)));
    }

    template <std::derived_from<TComponent> T>
    std::optional<T> TryGetComponent() const {
        const ComponentsMap::Entry* entry = _componentsMap.Find(typeid(T));
        if (!entry) return std::nullopt;
        return *static_cast<const T*>(entry->component.Pointer().get());
    }

    /// A default `T` when there is none.
    template <std::derived_from<TComponent> T>
    T GetComponent() const {
        return TryGetComponent<T>().value_or(T{});
    }

    template <std::derived_from<TComponent> T>
    bool HasComponent() const {
        return _componentsMap.Find(typeid(T)) != nullptr;
    }

    template <std::derived_from<TComponent> T>
    void RemoveComponent() {
        _componentsMap.Remove(typeid(T));
    }

    /// Those that are a `T`, which may be any base or interface.
    template <class T = TComponent>
    std::vector<std::shared_ptr<const T>> GetComponents() const {
        return _componentsMap.template AllOf<const T>();
    }

    void Clear() { _componentsMap.Clear(); }
    std::string ToString() const { return _componentsMap.ToString(); }

private:
    ComponentsMap _componentsMap;
};

}  // namespace jigsaw::inline events
