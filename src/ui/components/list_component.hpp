#pragma once

#include <type_traits>
#include <vector>

#include "engine/resources/resource.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/component_module.hpp"

namespace jigsaw::inline ui {

/// Holds items spawned from templates through the window pools. It initialises an item, but showing it is up
/// to whoever fills the list. An item is the first window component on its root, and counts as a `T` when
/// that root has one.
class ListBaseComponent : public WindowComponent, public ILayoutController {
public:
    static void Describe(Fields<ListBaseComponent>& fields);

    /// The items' template.
    Resource source;
    /// Where items are placed; optional.
    Handle<RectTransform> customRoot;
    /// At the end of a fill. Unlike the two below it outlasts de-initialisation.
    Callback<> OnSetItemsCallback;

    /// After every change of the items.
    void SetOnElementsCallback(Callback<> callback) { _onElementsChanged = std::move(callback); }
    /// At once for every change of the layout. The modules hear of them once, late in the frame.
    void SetOnLayoutChangedCallback(Callback<> callback) { _onLayoutChanged = std::move(callback); }
    void ForceLayoutChange() { OnLayoutChanged(); }

    RectTransform& GetRoot() const { return customRoot ? *customRoot : Transform(); }
    int Count() const { return static_cast<int>(_items.size()); }
    const std::vector<Handle<WindowComponent>>& Items() const { return _items; }
    /// -1 when it is no item.
    int IndexOf(const WindowComponent* item) const;

    /// Null for an item of another type. Throws for an index out of range.
    template <class T = WindowComponent>
    T* GetItem(int index) const {
        return PartOf<T>(_items.at(index));
    }

    /// Calls `onItem(T&, int index)` for each item that is a T. It may add and remove items.
    template <class T = WindowComponent>
    void ForEach(std::invocable<T&, int> auto onItem) const {
        for (int i = 0; i < Count(); ++i) {
            if (T* item = GetItem<T>(i)) onItem(*item, i);
        }
    }

    /// Appends an instance of the template, and fails when that is no T. The result is empty
    /// when the list was de-initialised meanwhile.
    template <class T = WindowComponent>
    Task<Handle<T>> AddItem(Resource from) {
        co_return PartOf<T>(co_await Add(std::move(from), typeid(T), true));
    }

    /// Null for an item that cannot initialise at once; that one is appended when it has.
    template <class T = WindowComponent>
    T* AddItemSync(const Resource& from) {
        return PartOf<T>(AddNow(from, typeid(T)));
    }
    template <class T = WindowComponent>
    T* AddItemSync() {
        return AddItemSync<T>(source);
    }

    /// Past the end it does nothing.
    void RemoveAt(int index);
    /// From `to - 1` down to `from`, reported as one change. Without a window system it does nothing.
    void RemoveRange(int from, int to);
    void Clear() { RemoveRange(0, Count()); }

    // A fill reuses the items that are there, removes those too many and adds the missing ones in turn,
    // calling `onItem` with each and its index. While one is adding, any other is dropped.

    template <class T>
    using OnItem = std::type_identity_t<Callback<T&, int>>;

    template <class T = WindowComponent>
    Task<> SetItems(int count, Resource from, OnItem<T> onItem = {}, Callback<> onComplete = {}) {
        return FillCount({count, std::move(from), &typeid(T), Untyped<T>(onItem), std::move(onComplete)});
    }
    template <class T = WindowComponent>
    Task<> SetItems(int count, OnItem<T> onItem = {}, Callback<> onComplete = {}) {
        return SetItems<T>(count, source, std::move(onItem), std::move(onComplete));
    }

    /// Tells the modules and `OnSetItemsCallback` that a fill has ended. A fill by count does so itself; an
    /// owner that adds the items one by one calls it when it has added the last.
    void RaiseSetItems();

    /// One item for each element. It does not raise `OnSetItems`.
    template <class T, class Element>
    Task<> SetItems(std::vector<Element> elements,
                    std::type_identity_t<Callback<T&, const Element&, int>> onItem,
                    Callback<> onComplete = {}) {
        const int count = static_cast<int>(elements.size());
        const OnItem<T> withElement = [onItem, elements = std::move(elements)](T& item, int index) {
            onItem(item, elements[index], index);
        };
        return FillElements({count, source, &typeid(T), Untyped<T>(withElement), std::move(onComplete)});
    }

    void SetLayoutHorizontal() override { OnLayoutChanged(); }
    void SetLayoutVertical() override { OnLayoutChanged(); }

protected:
    ListBaseComponent() = default;

    virtual void OnLayoutChanged();
    virtual void OnElementsChanged();

    void OnInitInternal() override;
    void OnDeInitInternal() override;

private:
    struct Fill {
        int count;
        Resource source;
        const std::type_info* type;
        OnItem<WindowComponent> onItem;
        Callback<> onComplete;
    };

    template <class T>
    static T* PartOf(const Handle<WindowComponent>& item) {
        return item ? item->Object().GetComponent<T>() : nullptr;
    }

    template <class T>
    static OnItem<WindowComponent> Untyped(const OnItem<T>& onItem) {
        if (!onItem) return {};
        return [onItem](WindowComponent& item, int index) {
            onItem(item.Object().RequireComponent<T>(), index);
        };
    }

    void OnLateUpdate() override;

    Task<Handle<WindowComponent>> Add(Resource from, std::reference_wrapper<const std::type_info> type,
                                      bool async);
    Handle<WindowComponent> AddNow(const Resource& from, const std::type_info& type);
    void Release(const Handle<WindowComponent>& item);

    Task<> FillCount(Fill fill);
    Task<> FillElements(Fill fill);
    /// Answers how many items it found to reuse.
    int Reuse(const Fill& fill) const;
    Task<> Emit(int count, Fill fill);

    std::vector<Handle<WindowComponent>> _items;
    Callback<> _onElementsChanged;
    Callback<> _onLayoutChanged;
    bool _layoutHasChanged = false;
    bool _isLoadingRequest = false;
    /// Counts de-initialisations, so that an add under way does not reach into the list's next use.
    int _use = 0;
};

class ListComponent : public ListBaseComponent {};

class ListComponentModule : public ComponentModuleOf<ListBaseComponent> {
public:
    /// After every add, removal and clear.
    virtual void OnComponentsChanged() {}
    virtual void OnComponentAdded(WindowComponent&) {}
    virtual void OnComponentRemoved(WindowComponent&) {}
    /// A fill has ended: by count, or item by item as a list widget fills it.
    virtual void OnSetItems() {}
};

}  // namespace jigsaw::inline ui
