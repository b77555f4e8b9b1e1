// Records with a variable set of typed parts: at most one component of each type, in the order first added.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/cast.hpp"
#include "engine/core/pools.hpp"

namespace jigsaw::inline events {

/// What both containers keep: the entries in the order first added, and a hash index over them, so that a
/// lookup, an addition or a removal asks one slot or a few. A removal leaves a hole, which keeps the
/// positions of the rest for a walk under way; the holes are closed when an addition finds as many as there
/// are entries.
class MapComponents {
public:
    struct Entry {
        /// Null for the hole that a removal leaves.
        const std::type_info* type;
        SharedObject component;
        std::size_t hash;
    };

    const Entry* Find(const std::type_info& type) const;
    void Set(const std::type_info& type, SharedObject component);
    void Remove(const std::type_info& type);
    /// Keeps the storage, for the next record that takes the map.
    void clear();

    /// The components, holes aside.
    std::size_t Count() const { return _entries.size() - _holes; }
    /// The range of `At`, holes included.
    std::size_t Positions() const { return _entries.size(); }
    const Entry& At(std::size_t position) const { return _entries[position]; }

    /// A line for each component: its type's name and, if `JIGSAW_TYPE` has registered it, its fields.
    std::string ToString() const;

private:
    /// The slot that holds `type`, or the empty one where it would go; the index must have a slot.
    std::size_t SlotOf(const std::type_info& type, std::size_t hash) const;
    /// Closes the holes and makes room for one more, if need be.
    void Reserve();
    void Index();

    std::vector<Entry> _entries;
    /// Open addressing with linear probing: 0 is an empty slot, else the entry's position plus one. At most
    /// half full, and its size a power of two.
    std::vector<std::uint32_t> _slots;
    std::size_t _holes = 0;
};

/// A live walk of the components of a record that are a `T`, in the order first added: each step reads the
/// record as it is then, so the walk sees what was added or removed since it began. It goes by position, so a
/// change during the walk is safe, though an addition that closes the holes of removals may make it pass over
/// a component. It must not outlive its record; a caller that changes the record as it goes walks
/// `ToVector()`.
template <class T>
class ComponentsView {
public:
    class Iterator {
    public:
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        /// The walk holds on to a shared map, which no other record is then given.
        Iterator(std::shared_ptr<const MapComponents> kept, const MapComponents* map)
            : _kept(std::move(kept)), _map(map) {
            Settle();
        }

        const std::shared_ptr<T>& operator*() const { return _current; }
        Iterator& operator++() {
            ++_index;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_current; }

    private:
        void Settle() {
            for (_current = nullptr; _map && _index < _map->Positions(); ++_index) {
                if ((_current = _map->At(_index).component.template As<T>())) return;
            }
        }

        std::shared_ptr<const MapComponents> _kept;
        const MapComponents* _map = nullptr;
        std::size_t _index = 0;
        std::shared_ptr<T> _current;
    };

    explicit ComponentsView(const MapComponents& map) : _map(&map) {}
    /// The map that the record holds when a walk begins; none, and so nothing to walk, before its first
    /// component.
    explicit ComponentsView(const std::shared_ptr<MapComponents>& slot) : _slot(&slot) {}

    Iterator begin() const { return _slot ? Iterator(*_slot, _slot->get()) : Iterator(nullptr, _map); }
    std::default_sentinel_t end() const { return {}; }
    bool IsEmpty() const { return begin() == end(); }

    /// What the walk would visit now, kept.
    std::vector<std::shared_ptr<T>> ToVector() const {
        std::vector<std::shared_ptr<T>> components;
        for (auto it = begin(); it != end(); ++it) components.push_back(*it);
        return components;
    }

private:
    const MapComponents* _map = nullptr;
    const std::shared_ptr<MapComponents>* _slot = nullptr;
};

/// The maps of the records of shared components, handed from one record to the next.
using PoolComponentsMap = Pool<MapComponents, PoolKind::Collection>;

/// What can be read of a record of shared components.
template <class TComponent>
class IContainerComponentsReadonly {
public:
    virtual ~IContainerComponentsReadonly() = default;

    /// Null when there is none.
    template <std::derived_from<TComponent> T>
    std::shared_ptr<T> GetComponent() const {
        const MapComponents::Entry* entry = Find(typeid(T));
        return entry ? entry->component.template As<T>() : nullptr;
    }

    /// False, and null, also for a component that was added as null.
    template <std::derived_from<TComponent> T>
    bool TryGetComponent(std::shared_ptr<T>& component) const {
        component = nullptr;
        if (!Holder()) return false;
        component = GetComponent<T>();
        return component != nullptr;
    }

    /// True also for a component that was added as null.
    template <std::derived_from<TComponent> T>
    bool HasComponent() const {
        return Find(typeid(T)) != nullptr;
    }

    /// Those whose real type is a `T`, which may be any base or interface.
    template <class T = TComponent>
    ComponentsView<T> GetComponents() const& {
        return ComponentsView<T>(Holder());
    }
    template <class T = TComponent>
    ComponentsView<T> GetComponents() const&& = delete;

protected:
    /// The entry filed under `type`; what `GetComponent` and `HasComponent` ask, so a record that files some
    /// components elsewhere overrides it.
    virtual const MapComponents::Entry* Find(const std::type_info& type) const = 0;
    /// The record's map, null while it has none.
    virtual const std::shared_ptr<MapComponents>& Holder() const = 0;
};

/// A record of shared components that can be changed.
template <class TComponent>
class IContainerComponents : public IContainerComponentsReadonly<TComponent> {
public:
    /// The record's map, to read; null until the first component, and again once disposed.
    virtual const MapComponents* ComponentsMap() const = 0;

    /// Files the component under `T`, in place of what was there.
    template <std::derived_from<TComponent> T>
    void AddComponent(std::shared_ptr<T> component) {
        Add(typeid(T), component);
    }

    template <std::derived_from<TComponent> T>
    void RemoveComponent() {
        Remove(typeid(T));
    }

    /// Removes every component and keeps the map.
    virtual void Clear() = 0;

protected:
    virtual void Add(const std::type_info& type, std::shared_ptr<TComponent> component) = 0;
    virtual void Remove(const std::type_info& type) = 0;
};

/// Holds shared components. Each is filed under the type that the call names, not under its real type. It
/// takes a map from `PoolComponentsMap` with its first component, and gives it back when it is disposed.
/// `TInterface` is the record's own interface, when it has one beyond the bag.
template <class TComponent, class TInterface = IContainerComponents<TComponent>>
class ContainerComponents : public TInterface {
public:
    ContainerComponents() = default;
    /// A copy would share the map, which the first of the two to be disposed would empty.
    ContainerComponents(const ContainerComponents&) = delete;
    ContainerComponents& operator=(const ContainerComponents&) = delete;

    const MapComponents* ComponentsMap() const override { return _componentsMap.get(); }
    /// The map itself; null until the first component, and again once disposed.
    MapComponents* GetComponentsMap() const { return _componentsMap.get(); }

    /// Takes the components of the other, in their order, in place of its own; only while it holds a map.
    void Replace(const IContainerComponents<TComponent>& components) {
        if (!_componentsMap) return;
        _componentsMap->clear();
        const MapComponents* source = components.ComponentsMap();
        for (std::size_t i = 0; source && i < source->Positions(); ++i) {
            if (const MapComponents::Entry& entry = source->At(i); entry.type)
                _componentsMap->Set(*entry.type, entry.component);
        }
    }

    void Clear() override {
        if (_componentsMap) _componentsMap->clear();
    }

    // The record's own interface may declare it too, which this then implements.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
    /// Empties the map and gives it back, so that the container is as new. Left to its owner.
    virtual void Dispose() {
        if (_componentsMap) PoolComponentsMap::RecycleIfRunning(_componentsMap);
    }
#pragma clang diagnostic pop

protected:
    const MapComponents::Entry* Find(const std::type_info& type) const override {
        return _componentsMap ? _componentsMap->Find(type) : nullptr;
    }
    const std::shared_ptr<MapComponents>& Holder() const override { return _componentsMap; }
    void Add(const std::type_info& type, std::shared_ptr<TComponent> component) override {
        if (!_componentsMap) _componentsMap = PoolComponentsMap::Spawn();
        _componentsMap->Set(type, component);
    }
    void Remove(const std::type_info& type) override {
        if (_componentsMap) _componentsMap->Remove(type);
    }

private:
    std::shared_ptr<MapComponents> _componentsMap;
};

/// A record of components held by value: each is stored, and handed out, as a copy.
template <class TComponent>
class IContainerComponentsStruct {
public:
    virtual ~IContainerComponentsStruct() = default;

    /// Files a copy under `T`, in place of what was there.
    template <std::derived_from<TComponent> T>
    void AddComponent(T component) {
        Add(typeid(T), SharedObject(std::make_shared<T>(std::move(component))));
    }

    template <std::derived_from<TComponent> T>
    void RemoveComponent() {
        Remove(typeid(T));
    }

    virtual void Clear() = 0;

    /// A default `T` when there is none.
    template <std::derived_from<TComponent> T>
    T GetComponent() const {
        return TryGetComponent<T>().value_or(T{});
    }

    template <std::derived_from<TComponent> T>
    std::optional<T> TryGetComponent() const {
        const MapComponents::Entry* entry = Map().Find(typeid(T));
        if (!entry) return std::nullopt;
        return *static_cast<const T*>(entry->component.Pointer().get());
    }

    template <std::derived_from<TComponent> T>
    bool HasComponent() const {
        return Map().Find(typeid(T)) != nullptr;
    }

    /// Those whose real type is a `T`, which may be any base or interface.
    template <class T = TComponent>
    ComponentsView<const T> GetComponents() const& {
        return ComponentsView<const T>(Map());
    }
    template <class T = TComponent>
    ComponentsView<const T> GetComponents() const&& = delete;

protected:
    virtual void Add(const std::type_info& type, SharedObject component) = 0;
    virtual void Remove(const std::type_info& type) = 0;
    virtual const MapComponents& Map() const = 0;
};

/// Holds components by value, and is a value itself. `TComponent` is an empty marker base, which leaves the
/// components aggregates: `context.AddComponent(ComponentContextTagId{.tagId = "animals"})`. `TInterface` is
/// the record's own interface, when it has one beyond the bag.
template <class TComponent, class TInterface = IContainerComponentsStruct<TComponent>>
class ContainerComponentsStruct : public TInterface {
public:
    void Clear() override { _componentsMap.clear(); }
    std::string ToString() const { return _componentsMap.ToString(); }

protected:
    // A stored value is never changed in place, so copies of the container can share it.
    void Add(const std::type_info& type, SharedObject component) override {
        _componentsMap.Set(type, std::move(component));
    }
    void Remove(const std::type_info& type) override { _componentsMap.Remove(type); }
    const MapComponents& Map() const override { return _componentsMap; }

private:
    MapComponents _componentsMap;
};

}  // namespace jigsaw::inline events
