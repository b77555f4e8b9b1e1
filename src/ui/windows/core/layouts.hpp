// The layouts that a window or a page chooses from, and the components that go into their elements.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "ui/windows/core/layout_preferences.hpp"
#include "ui/windows/core/window_layout.hpp"

namespace jigsaw::inline ui {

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
};

/// The layout for one kind of device.
struct LayoutItem {
    static void Describe(Fields<LayoutItem>& fields);

    WindowSystemTargets targets;
    /// The layout is either a template of its own, or a node within the window's.
    Template<WindowLayout> windowLayout;
    Handle<WindowLayout> node;
    std::shared_ptr<const ContainerWindowLayoutPreferences> layoutPreferences;
    std::vector<LayoutComponentItem> components;

    Handle<WindowLayout> windowLayoutInstance;

    /// Null when no entry has that local tag.
    const LayoutComponentItem* FindEntry(int localTagId) const;
    /// Also when its component did not load.
    bool HasLocalTagId(int localTagId) const { return FindEntry(localTagId) != nullptr; }
    /// The entry of that element of that layout, or null.
    LayoutComponentItem* GetLayoutComponentItemByTagId(int tag, const Template<WindowLayout>& windowLayout);
    /// The smallest from 1 up that no entry has.
    int GetNextTagId() const;
    int GetNextLocalTagId() const;

    /// Forgets the instances.
    void Unload();

    /// Spawns the component's template within the element, which holds the resource, and initialises it.
    /// Null when the resource gives no component.
    static Task<Handle<WindowComponent>> LoadLayoutComponent(InitialParameters initialParameters,
                                                             WindowLayoutElement& layoutElement,
                                                             Resource componentSource);
};

/// How a component is searched by type. "Next" goes on after the last one found for that type, and "Strong"
/// takes no subclass.
enum class Algorithm { GetNextTypeAny, GetNextTypeStrong, GetFirstTypeAny, GetFirstTypeStrong };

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

    /// For the owner's `ValidateEditor`. Without items, a layout written within the owner becomes one.
    /// Throws for an entry that names no element.
    void Validate(WindowObject& owner);

    /// Chooses the item, and brings its layout and components into the owner as far as they are not there.
    Task<> LoadAsync(InitialParameters initialParameters, WindowObject& owner);
    /// Takes the layout out of the owner again, and unloads.
    void DespawnLayout(WindowObject& owner);
    /// Releases what the owner holds, and forgets the instances and the searches.
    void Unload(const WindowObject& owner);

    using IsOfType = bool (*)(const WindowComponent&);
    WindowComponent* Search(const std::type_info& type, IsOfType isOfType, Algorithm algorithm);

private:
    int _activeIndex = 0;
    bool _forcedIndex = false;
    std::unordered_map<std::type_index, int> _requestedIndexes;
};

/// A window object whose content comes from layouts. Everything is answered by the active item, and is null
/// before that is loaded. The layout that it holds as an `ILayoutInstance` is that item's.
class ILayoutedWindowObject : public ILayoutInstance {
public:
    virtual Layouts& GetLayouts() = 0;
    const Layouts& GetLayouts() const { return const_cast<ILayoutedWindowObject*>(this)->GetLayouts(); }

    WindowLayout* WindowLayoutInstance() const final;
    void SetWindowLayoutInstance(WindowLayout* instance) final;

    WindowLayoutElement* GetLayoutElement(int localTagId);

    /// Null also when the component is no `T`.
    template <class T>
    T* GetLayoutComponent(int localTagId) {
        return dynamic_cast<T*>(ComponentByLocalTag(localTagId));
    }

    template <class T>
    T* GetLayoutComponent(Algorithm algorithm) {
        const auto isT = [](const WindowComponent& found) {
            return dynamic_cast<const T*>(&found) != nullptr;
        };
        return dynamic_cast<T*>(GetLayouts().Search(typeid(T), isT, algorithm));
    }

private:
    WindowComponent* ComponentByLocalTag(int localTagId);
};

}  // namespace jigsaw::inline ui
