// The layouts that a window or a page chooses from, and the components that go into their elements.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/windows/core/layout_preferences.hpp"
#include "ui/windows/core/window_layout.hpp"
#include "ui/windows/utilities/dirty_helper.hpp"

namespace jigsaw::inline ui {

/// How a component is searched by type. "Next" goes on after the last one found for that type, and "Strong"
/// takes no subclass.
enum class Algorithm { GetNextTypeAny, GetNextTypeStrong, GetFirstTypeAny, GetFirstTypeStrong };

/// One element and what goes into it. Those that a window does not write are derived.
struct LayoutComponentItem {
    static void Describe(Fields<LayoutComponentItem>& fields);

    /// The element's `tagId`.
    int tag = 0;
    Resource component;
    /// What code asks for it by: the tag, unless it is written or taken.
    int localTag = 0;
    /// The inner layout that has the element; empty for the item's own.
    Template<WindowLayout> windowLayout;

    Handle<WindowLayoutElement> element;
    Handle<WindowComponent> ComponentInstance;

    /// By the layout, the tags, the resource and the instance; the element follows from them.
    bool operator==(const LayoutComponentItem& other) const {
        return windowLayout == other.windowLayout && tag == other.tag && localTag == other.localTag &&
               component == other.component && ComponentInstance.Get() == other.ComponentInstance.Get();
    }
    std::size_t GetHashCode() const;
};

/// The layout for one kind of device.
struct LayoutItem {
    static void Describe(Fields<LayoutItem>& fields);

    WindowSystemTargets targets;
    /// A template of its own, spawned within the owner as the item loads.
    Template<WindowLayout> windowLayout;
    std::shared_ptr<const ContainerWindowLayoutPreferences> layoutPreferences;
    std::vector<LayoutComponentItem> components;
    /// Kept for the authoring tools, and 0 once the template is validated.
    int localTag = 0;

    Handle<WindowLayout> windowLayoutInstance;
    /// Not read.
    int loadingCount = 0;

    /// Of the validation, before its entries are checked.
    void Validate(DirtyHelper& helper) { helper.Set(localTag, 0); }

    /// Brings the layout and the components into `layoutedObject`, an `ILayoutedWindowObject`, as far as they
    /// are not there: a reused window is merely linked anew.
    Task<> LoadAsync(InitialParameters initialParameters, WindowObject& layoutedObject);

    /// Null when no entry has that local tag.
    const LayoutComponentItem* FindEntry(int localTagId) const;
    /// Also when its component did not load.
    bool HasLocalTagId(int localTagId) const { return FindEntry(localTagId) != nullptr; }
    /// The element that the entry of that local tag was placed in, in whichever of the layouts it lies.
    WindowLayoutElement* GetLayoutElement(int localTagId) const;

    /// Whether an entry has that local tag. `component` is its component if that is a `T`, else null.
    template <class T>
    bool GetLayoutComponent(T*& component, int localTagId) const {
        const LayoutComponentItem* entry = FindEntry(localTagId);
        component = entry ? dynamic_cast<T*>(entry->ComponentInstance.Get()) : nullptr;
        return entry != nullptr;
    }

    /// The first component after the entry `lastIndex` that is a `T`, or exactly one for the strong
    /// algorithms. Found, `lastIndex` becomes its entry's.
    template <class T>
    bool GetLayoutComponent(T*& component, int& lastIndex, Algorithm algorithm) const {
        const bool isStrong =
            algorithm == Algorithm::GetNextTypeStrong || algorithm == Algorithm::GetFirstTypeStrong;
        component = nullptr;
        for (int i = lastIndex + 1; i < std::ssize(components); ++i) {
            WindowComponent* found = components[i].ComponentInstance.Get();
            if (!found || (isStrong ? typeid(*found) != typeid(T) : !dynamic_cast<T*>(found))) continue;
            component = static_cast<T*>(found);
            lastIndex = i;
            return true;
        }
        return false;
    }

    /// The first `T` of the layout that passes the filter, or null.
    template <class T, class Filter = ExtensionsWindowObject::AcceptAlive>
    T* FindComponent(Filter&& filter = {}) const {
        return windowLayoutInstance ? ExtensionsWindowObject::FindComponent<T>(*windowLayoutInstance,
                                                                               std::forward<Filter>(filter))
                                    : nullptr;
    }
    /// The entry of that element of that layout, or null.
    LayoutComponentItem* GetLayoutComponentItemByTagId(int tag, const Template<WindowLayout>& windowLayout);
    /// The smallest from 1 up that no entry has.
    int GetNextTagId() const;
    int GetNextLocalTagId() const;

    /// Of its layout instance: 0 and null without one.
    int GetCanvasOrder() const { return windowLayoutInstance ? windowLayoutInstance->GetCanvasOrder() : 0; }
    Canvas* GetCanvas() const { return windowLayoutInstance ? windowLayoutInstance->GetCanvas() : nullptr; }

    /// With preferences of its own, the container's for the device go into its layout instance's scaler.
    void ApplyLayoutPreferences(const ContainerWindowLayoutPreferences* container) const;
    /// Makes `prefix` the tag prefix of the object and of every object below it.
    static void ApplyPrefix(WindowObject& windowObject, const std::string& prefix);

    /// Forgets the instances.
    void Unload();
    /// Releases everything that the window holds in the window system's resources.
    static void Unload(const WindowObject& windowInstance);

    /// Spawns the component's template within the element, which holds the resource, and initialises it.
    /// Null when the resource gives no component.
    static Task<Handle<WindowComponent>> LoadLayoutComponent(InitialParameters initialParameters,
                                                             WindowLayoutElement& layoutElement,
                                                             Resource componentSource);
};

/// A member of its owner, which is an `ILayoutedWindowObject` and an `ICanvasWindowObject`.
class Layouts {
public:
    static void Describe(Fields<Layouts>& fields);

    std::vector<LayoutItem> items;

    /// Takes the last item that fits the device, or else the first, unless one was forced.
    void SetActive();
    /// Forces that item.
    void SetActive(int index);
    /// Null without items.
    LayoutItem* GetActive();
    const LayoutItem* GetActive() const;

    /// For the owner's `ValidateEditor`. Throws for an entry that names no element, and for a layout written
    /// within the owner, which no item would load.
    void Validate(WindowObject& owner);

    /// Chooses the item, and brings its layout and components into the owner as far as they are not there.
    Task<> LoadAsync(InitialParameters initialParameters, WindowObject& owner);
    /// Takes the layout out of the owner again, and unloads.
    void DespawnLayout(WindowObject& owner);
    /// Forgets the instances of every item, the last first.
    void Unload();
    /// As its owner de-initialises: releases what the owner holds, and forgets the instances.
    void Unload(const WindowObject& owner);

private:
    int activeIndex = 0;
    bool forcedIndex = false;
};

/// For each type of component, keyed by the type, the entry of the active item that the last search "next"
/// of that type gave. Its owner forgets it whenever its layout goes.
using RequestedIndexes = std::unordered_map<std::type_index, int>;

/// A window object whose content comes from layouts. Everything is answered by the active item, and is null
/// before that is loaded. The layout that it holds as an `ILayoutInstance` is that item's.
class ILayoutedWindowObject : public ILayoutInstance {
public:
    virtual Layouts& GetLayouts() = 0;
    /// The owner's memory of the searches by type.
    virtual RequestedIndexes& GetRequestedIndexes() = 0;
    const Layouts& GetLayouts() const { return const_cast<ILayoutedWindowObject*>(this)->GetLayouts(); }

    WindowLayout* WindowLayoutInstance() const final;
    void SetWindowLayoutInstance(WindowLayout* instance) final;

    WindowLayoutElement* GetLayoutElement(int localTagId);
    int GetNextTagId(const LayoutItem& layoutItem) const { return layoutItem.GetNextTagId(); }
    int GetNextLocalTagId(const LayoutItem& layoutItem) const { return layoutItem.GetNextLocalTagId(); }

    /// Whether the active item has an entry of that local tag; `component` is its component if that is a
    /// `T`.
    template <class T>
    bool GetLayoutComponent(T*& component, int localTagId) {
        const LayoutItem* item = GetLayouts().GetActive();
        component = nullptr;
        return item && item->GetLayoutComponent(component, localTagId);
    }

    /// By type, in the active item: "next" goes on from the entry that the last such search of `T` gave;
    /// "first" searches from entry 0 on, and so never gives entry 0 itself, and remembers nothing.
    template <class T>
    bool GetLayoutComponent(T*& component, Algorithm algorithm) {
        using enum Algorithm;
        component = nullptr;
        const LayoutItem* item = GetLayouts().GetActive();
        if (!item) return false;
        if (algorithm == GetFirstTypeAny || algorithm == GetFirstTypeStrong) {
            int lastIndex = 0;
            return item->GetLayoutComponent(component, lastIndex, algorithm);
        }
        if (algorithm != GetNextTypeAny && algorithm != GetNextTypeStrong) return false;
        RequestedIndexes& requestedIndexes = GetRequestedIndexes();
        const auto remembered = requestedIndexes.find(typeid(T));
        int lastIndex = remembered != requestedIndexes.end() ? remembered->second : -1;
        const bool found = item->GetLayoutComponent(component, lastIndex, algorithm);
        requestedIndexes[typeid(T)] = lastIndex;
        return found;
    }

    // The same, answering the component alone.

    template <class T>
    T* GetLayoutComponent(int localTagId) {
        T* component = nullptr;
        GetLayoutComponent(component, localTagId);
        return component;
    }

    template <class T>
    T* GetLayoutComponent(Algorithm algorithm) {
        T* component = nullptr;
        GetLayoutComponent(component, algorithm);
        return component;
    }
};

}  // namespace jigsaw::inline ui
