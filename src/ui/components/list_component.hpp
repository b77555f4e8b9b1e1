#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/pools.hpp"
#include "engine/resources/resource.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/component_module.hpp"

namespace jigsaw::inline ui {

// Closure records: what a list hands each item's callback beside the item. They carry the caller's own
// data, so that a callback captures nothing and can be made once and shared. The list writes `index`, the
// item's place, into its own copy of the record; a callback receives a copy of that.

struct IListClosureParameters {
    int index = 0;
};
/// Nothing but the place.
struct DefaultParameters : IListClosureParameters {};

/// With the element of a fill by elements that the item shows.
template <class TItem>
struct IListItemClosureParameters : IListClosureParameters {
    TItem data{};
};
/// The record owns its copy of the elements, since the fill may outlast the caller's array.
template <class TItem>
struct IListItemArrayClosureParameters : IListItemClosureParameters<TItem> {
    std::vector<TItem> arr;
};
template <class TItem>
struct IListItemListClosureParameters : IListItemClosureParameters<TItem> {
    std::vector<TItem> arr;
};
/// `_temp` holds, from `_offset` on, the elements that need new items: a sequence is walked only once.
template <class TItem>
struct IListItemIEnumerableClosureParameters : IListItemClosureParameters<TItem> {
    std::function<std::optional<TItem>()> arr;
    int _offset = 0;
    std::shared_ptr<std::vector<TItem>> _temp;
};

template <class TItem>
struct DefaultItemParameters : IListItemClosureParameters<TItem> {};
template <class TItem>
struct DefaultItemArrayParameters : IListItemArrayClosureParameters<TItem> {};
template <class TItem>
struct DefaultItemListParameters : IListItemListClosureParameters<TItem> {};
template <class TItem>
struct DefaultItemIEnumerableParameters : IListItemIEnumerableClosureParameters<TItem> {};

/// How many items of one run of additions have been handled. Borrowed from its pool for the run.
class EmitLoaded {
public:
    int loaded = 0;
};

/// Holds items spawned from templates through the window pools. It initialises an item, but showing it is up
/// to whoever fills the list. An item is the first window component on its root, and counts as a `T` when
/// that root has one.
class ListBaseComponent : public WindowComponent, public ILayoutController {
public:
    static void Describe(Fields<ListBaseComponent>& fields);

    /// A fill's step for each item. The item is null where the list was de-initialised before it came.
    template <class T, class TClosure>
    using OnItem = std::type_identity_t<Callback<T*, TClosure>>;
    template <class TClosure>
    using OnComplete = std::type_identity_t<Callback<TClosure>>;

    /// The items' template.
    Resource source;
    /// Where items are placed; optional.
    Handle<RectTransform> customRoot;
    /// After every change of the items.
    Callback<> OnElementsChangedCallback;
    /// At the end of a fill by count. Unlike the two beside it it outlasts de-initialisation.
    Callback<> OnSetItemsCallback;
    /// At once for every change of the layout. The modules hear of them once, late in the frame.
    Callback<> onLayoutChangedCallback;

    void SetOnElementsCallback(Callback<> callback) { OnElementsChangedCallback = std::move(callback); }
    void SetOnLayoutChangedCallback(Callback<> callback) { onLayoutChangedCallback = std::move(callback); }
    void ForceLayoutChange() { OnLayoutChanged(); }

    RectTransform& GetRoot() const { return customRoot ? *customRoot : Transform(); }
    /// The items and splitters in display order; an item's index is its place here. Only the list's own steps
    /// change it, which keep its modules and pools in step.
    std::vector<Handle<WindowComponent>> items;

    int Count() const { return static_cast<int>(items.size()); }
    /// -1 when it is no item.
    int IndexOf(const WindowComponent* item) const;

    /// Null for an item of another type. Throws for an index out of range.
    template <class T = WindowComponent>
    T* GetItem(int index) const {
        return PartOf<T>(items.at(index));
    }

    /// Calls `onItem(T&, closure)` for each item that is a T, with `closure.index` its place. It may add
    /// and remove items: the count is read again after each call.
    template <class T, std::derived_from<IListClosureParameters> TClosure>
    void ForEach(std::invocable<T&, TClosure> auto onItem, TClosure closure) const {
        for (int i = 0; i < Count(); ++i) {
            closure.index = i;
            if (T* item = GetItem<T>(i)) onItem(*item, closure);
        }
    }
    template <class T = WindowComponent>
    void ForEach(std::invocable<T&, DefaultParameters> auto onItem) const {
        ForEach<T>(std::move(onItem), DefaultParameters{});
    }

    /// Appends an instance of the template, and fails when that is no T. The result is empty
    /// when the list was de-initialised meanwhile.
    template <class T = WindowComponent>
    Task<Handle<T>> AddItem(Resource from) {
        co_return PartOf<T>(co_await Add(std::move(from), typeid(T), true));
    }

    /// Null for an item that cannot initialise at once; that one is appended when it has. Null too, and
    /// nothing added, when the list has been de-initialised and not initialised again.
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

    // A fill reuses the items that are there, removes those too many and adds the missing ones in turn, and
    // hands each to `onItem` with the record. While one is adding, any other is dropped.

    template <class T, std::derived_from<IListClosureParameters> TClosure>
    Task<> SetItems(int count, Resource from, OnItem<T, TClosure> onItem, TClosure closure,
                    OnComplete<TClosure> onComplete = {}) {
        return FillCount(count, Erased<T, TClosure>(std::move(from), onItem, std::move(closure), onComplete));
    }
    template <class T, std::derived_from<IListClosureParameters> TClosure>
    Task<> SetItems(int count, OnItem<T, TClosure> onItem, TClosure closure,
                    OnComplete<TClosure> onComplete = {}) {
        return SetItems<T>(count, source, std::move(onItem), std::move(closure), std::move(onComplete));
    }
    template <class T = WindowComponent>
    Task<> SetItems(int count, OnItem<T, DefaultParameters> onItem = {},
                    OnComplete<DefaultParameters> onComplete = {}) {
        return SetItems<T>(count, source, std::move(onItem), DefaultParameters{}, std::move(onComplete));
    }

    /// Tells the modules and `OnSetItemsCallback` that a fill has ended. A fill by count does so itself; an
    /// owner that adds the items one by one calls it when it has added the last.
    void RaiseSetItems();

    // One item for each element, which `closure.data` carries to it. These fills raise no `OnSetItems`,
    // and need an `onItem` for the items that are there already.

    template <class T, class TItem, std::derived_from<IListItemArrayClosureParameters<TItem>> TClosure>
    Task<> SetItems(std::span<const TItem> list, OnItem<T, TClosure> onItem, TClosure closure,
                    OnComplete<TClosure> onComplete = {}) {
        closure.arr.assign(list.begin(), list.end());
        return FillElementsAt<T>(std::move(onItem), std::move(closure), std::move(onComplete));
    }
    template <class T, class TItem>
    Task<> SetItems(std::span<const TItem> list, OnItem<T, DefaultItemArrayParameters<TItem>> onItem,
                    OnComplete<DefaultItemArrayParameters<TItem>> onComplete = {}) {
        return SetItems<T, TItem>(list, std::move(onItem), DefaultItemArrayParameters<TItem>{},
                                  std::move(onComplete));
    }
    template <class T, class TItem, std::derived_from<IListItemListClosureParameters<TItem>> TClosure>
    Task<> SetItems(std::vector<TItem> list, OnItem<T, TClosure> onItem, TClosure closure,
                    OnComplete<TClosure> onComplete = {}) {
        closure.arr = std::move(list);
        return FillElementsAt<T>(std::move(onItem), std::move(closure), std::move(onComplete));
    }
    template <class T, class TItem>
    Task<> SetItems(std::vector<TItem> list, OnItem<T, DefaultItemListParameters<TItem>> onItem,
                    OnComplete<DefaultItemListParameters<TItem>> onComplete = {}) {
        return SetItems<T, TItem>(std::move(list), std::move(onItem), DefaultItemListParameters<TItem>{},
                                  std::move(onComplete));
    }
    /// `list` answers the next element, or none past the last.
    template <class T, class TItem, std::derived_from<IListItemIEnumerableClosureParameters<TItem>> TClosure>
    Task<> SetItems(std::function<std::optional<TItem>()> list, OnItem<T, TClosure> onItem, TClosure closure,
                    OnComplete<TClosure> onComplete = {});
    template <class T, class TItem>
    Task<> SetItems(std::function<std::optional<TItem>()> list,
                    OnItem<T, DefaultItemIEnumerableParameters<TItem>> onItem,
                    OnComplete<DefaultItemIEnumerableParameters<TItem>> onComplete = {}) {
        return SetItems<T, TItem>(std::move(list), std::move(onItem),
                                  DefaultItemIEnumerableParameters<TItem>{}, std::move(onComplete));
    }

    void NotifyModulesComponentAdded(WindowComponent& component);
    void NotifyModulesComponentRemoved(WindowComponent& component);

    void SetLayoutHorizontal() override { OnLayoutChanged(); }
    void SetLayoutVertical() override { OnLayoutChanged(); }

protected:
    ListBaseComponent() = default;

    virtual void OnLayoutChanged();
    virtual void OnElementsChanged();

    void OnInitInternal() override;
    void OnDeInitInternal() override;

private:
    /// A fill with its types erased. It owns its copy of the caller's record, `data`, and each step
    /// converts that back; `onClosure` prepares the record for each new item.
    struct Fill {
        Resource source;
        const std::type_info* type = nullptr;
        std::shared_ptr<IListClosureParameters> data;
        std::function<void(WindowComponent*, IListClosureParameters&)> onItem;
        std::function<void(IListClosureParameters&)> onComplete;
        std::function<void(IListClosureParameters&)> onClosure;
    };

    /// The state of one run of additions.
    struct EmitClosure : IListClosureParameters {
        int requiredCount = 0;
        Fill fill;
        std::shared_ptr<EmitLoaded> loadedCounter;
    };

    template <class T>
    static T* PartOf(const Handle<WindowComponent>& item) {
        return item ? item->Object().GetComponent<T>() : nullptr;
    }

    template <class T, class TClosure>
    static Fill Erased(Resource from, const OnItem<T, TClosure>& onItem, TClosure closure,
                       const OnComplete<TClosure>& onComplete) {
        Fill fill{std::move(from), &typeid(T), std::make_shared<TClosure>(std::move(closure)), {}, {}, {}};
        if (onItem) {
            fill.onItem = [onItem](WindowComponent* item, IListClosureParameters& data) {
                onItem(item ? &item->Object().RequireComponent<T>() : nullptr, static_cast<TClosure&>(data));
            };
        }
        if (onComplete) {
            fill.onComplete = [onComplete](IListClosureParameters& data) {
                onComplete(static_cast<TClosure&>(data));
            };
        }
        return fill;
    }

    /// The array and list fills: each new item takes the element at its place.
    template <class T, class TClosure>
    Task<> FillElementsAt(OnItem<T, TClosure> onItem, TClosure closure, OnComplete<TClosure> onComplete) {
        const int count = static_cast<int>(closure.arr.size());
        Fill fill = Erased<T, TClosure>(source, onItem, std::move(closure), onComplete);
        const auto element = [](IListClosureParameters& data, int index) {
            auto& typed = static_cast<TClosure&>(data);
            typed.index = index;
            typed.data = typed.arr.at(index);
        };
        fill.onClosure = [element](IListClosureParameters& data) { element(data, data.index); };
        return FillElements(std::move(fill), count, element);
    }

    void OnLateUpdate() override;

    Task<Handle<WindowComponent>> Add(Resource from, std::reference_wrapper<const std::type_info> type,
                                      bool async);
    Task<Handle<WindowComponent>> SpawnListInstance(Handle<SceneObject> loaded, Resource from,
                                                    std::reference_wrapper<const std::type_info> type);
    Handle<WindowComponent> AddNow(const Resource& from, const std::type_info& type);
    void Release(const Handle<WindowComponent>& item);
    /// Hands an item that is there already to `onItem`, which an element fill must have.
    void Reuse(const Fill& fill, int index) const;
    void ResetInstance();
    void ValidateEditorRectChangedInternal();

    Task<> FillCount(int count, Fill fill);
    /// `element(data, i)` makes the record that of element i.
    Task<> FillElements(Fill fill, int count, std::function<void(IListClosureParameters&, int)> element);
    /// Ends an element fill after the walk: adds the `missing` items, or removes those past `count`.
    Task<> EndElements(Fill fill, int count, int missing);
    Task<> Emit(int count, Fill fill);

    /// The templates used, each registered with the pools once.
    std::vector<Handle<SceneObject>> _loadedAssets;
    bool _layoutHasChanged = false;
    bool _isLoadingRequest = false;
    /// Counts de-initialisations, so that an add under way does not reach into the list's next use.
    int _use = 0;
    /// From a de-initialisation to the next initialisation: its state then reads as never initialised, but an
    /// add, even a synchronous one, gives nothing.
    bool _deInitialized = false;
};

template <class T, class TItem, std::derived_from<IListItemIEnumerableClosureParameters<TItem>> TClosure>
Task<> ListBaseComponent::SetItems(std::function<std::optional<TItem>()> list, OnItem<T, TClosure> onItem,
                                   TClosure closure, OnComplete<TClosure> onComplete) {
    if (_isLoadingRequest) co_return;
    closure.arr = std::move(list);
    auto temp = PoolList<TItem>::Spawn();
    closure._temp = temp;
    Fill fill = Erased<T, TClosure>(source, onItem, std::move(closure), onComplete);
    auto& data = static_cast<TClosure&>(*fill.data);
    int count = 0;
    for (std::optional<TItem> element = data.arr(); element; element = data.arr(), ++count) {
        data.index = count;
        data.data = std::move(*element);
        if (count < Count())
            Reuse(fill, count);
        else
            temp->push_back(data.data);
    }
    data._offset = Count();
    fill.onClosure = [](IListClosureParameters& record) {
        auto& typed = static_cast<TClosure&>(record);
        typed.data = typed._temp->at(typed.index - typed._offset);
    };
    const int missing = static_cast<int>(temp->size());
    co_await EndElements(std::move(fill), count, missing);
    PoolList<TItem>::Recycle(temp);
}

class ListComponent : public ListBaseComponent {};

/// The base of the modules made for a list, which it keeps in `listComponent`: empty when its component is
/// none.
class ListComponentModule : public ComponentModuleOf<ListComponentModule, ListBaseComponent> {
public:
    Handle<ListBaseComponent> listComponent;
    static constexpr auto Component = &ListComponentModule::listComponent;

    /// After every add, removal and clear.
    virtual void OnComponentsChanged() {}
    virtual void OnComponentAdded(WindowComponent&) {}
    virtual void OnComponentRemoved(WindowComponent&) {}
    /// A fill has ended: by count, or item by item as a list widget fills it.
    virtual void OnSetItems() {}
};

}  // namespace jigsaw::inline ui
