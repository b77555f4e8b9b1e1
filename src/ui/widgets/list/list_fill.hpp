// Adds views to a `ListComponent`, with templates of their own at its ends and splitters between them. All
// of these become ordinary items of the list. None but a splitter is shown.
#pragma once

#include <concepts>
#include <vector>

#include "ui/components/list_component.hpp"

namespace jigsaw::inline ui {

struct OptionsListComponent {
    static void Describe(Fields<OptionsListComponent>& fields);

    bool useSplitters = false;
    bool useCustomEdges = false;
    Resource sourceSplitter;
    Resource sourceLeftEdge;
    Resource sourceRightEdge;
};

/// Which of how many items.
struct PlaceInList {
    int index = 0;
    int count = 0;

    bool IsLast() const { return index == count - 1; }
};

struct ExtensionsListComponent {
    /// A single item takes the left edge.
    static const Resource& GetSource(const Resource& source, PlaceInList place,
                                     const OptionsListComponent& options);

    /// Null for an item that cannot initialise at once.
    template <class T = WindowComponent>
    static T* AddItemSync(ListBaseComponent& list, PlaceInList place, const Resource& source,
                          const OptionsListComponent& options) {
        T* item = list.AddItemSync<T>(GetSource(source, place, options));
        AddSplitter(list, place, options);
        return item;
    }

    /// This form leaves the splitter hidden too.
    template <class T = WindowComponent>
    static Task<Handle<T>> AddItemAsync(ListBaseComponent& list, PlaceInList place, Resource source,
                                        OptionsListComponent options) {
        const Handle<T> item = co_await list.AddItem<T>(GetSource(source, place, options));
        if (options.useSplitters && !place.IsLast()) co_await list.AddItem(options.sourceSplitter);
        co_return item;
    }

    /// The record of the element at `index`, which the list's own fills hand over too.
    template <class TModel>
    static DefaultItemListParameters<TModel> GetClosure(const std::vector<TModel>& viewModels, int index) {
        DefaultItemListParameters<TModel> closure;
        closure.index = index;
        closure.data = viewModels.at(index);
        closure.arr = viewModels;
        return closure;
    }

    /// Appends the view of one element and calls `onItemUpdate(T&, DefaultItemListParameters)` on it, when
    /// there is one.
    template <class T, class TModel, class OnItemUpdate>
        requires std::invocable<OnItemUpdate, T&, DefaultItemListParameters<TModel>>
    static T* AddItem(ListBaseComponent& list, const std::vector<TModel>& viewModels, int index,
                      const Resource& source, OnItemUpdate onItemUpdate,
                      const OptionsListComponent& options = {}) {
        const DefaultItemListParameters<TModel> closure = GetClosure(viewModels, index);
        const PlaceInList place{index, static_cast<int>(viewModels.size())};
        T* item = list.AddItemSync<T>(GetSource(source, place, options));
        if (item) onItemUpdate(*item, closure);
        AddSplitter(list, place, options);
        return item;
    }

    /// Appends a view from the list's own template for each element, and calls `onItemUpdate` on it.
    /// Unlike the list's own `SetItems` it reuses nothing: clear the list first.
    template <class T, class TModel, class OnItemUpdate>
    static void SetItems(ListBaseComponent& list, const std::vector<TModel>& viewModels,
                         OnItemUpdate onItemUpdate, const OptionsListComponent& options = {}) {
        const Resource source = list.source;
        for (int index = 0; index < std::ssize(viewModels); ++index)
            AddItem<T>(list, viewModels, index, source, onItemUpdate, options);
    }

private:
    static void AddSplitter(ListBaseComponent& list, PlaceInList place, const OptionsListComponent& options);
};

}  // namespace jigsaw::inline ui
