// Adds views to a `ListComponent`, with templates of their own at its ends and splitters between them. All
// of these become ordinary items of the list. None but a splitter is shown.
#pragma once

#include <concepts>
#include <ranges>
#include <utility>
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

struct ExtensionsListComponent {
    /// The template of the element at `index` of `viewModels`. A single item takes the left edge.
    template <std::ranges::sized_range TList>
    static const Resource& GetSource(const Resource& source, const TList& viewModels, int index,
                                     const OptionsListComponent& options) {
        return GetSourceAt(source, index, static_cast<int>(std::ranges::size(viewModels)), options);
    }

    /// Null for an item that cannot initialise at once.
    template <class T = WindowComponent, std::ranges::sized_range TList>
    static T* AddItemSync(ListBaseComponent& list, const TList& viewModels, int index, const Resource& source,
                          const OptionsListComponent& options) {
        const int count = static_cast<int>(std::ranges::size(viewModels));
        T* item = list.AddItemSync<T>(GetSourceAt(source, index, count, options));
        AddSplitter(list, index, count, options);
        return item;
    }

    /// This form leaves the splitter hidden too. The list is read before the first wait only.
    template <class T = WindowComponent, std::ranges::sized_range TList>
    static Task<Handle<T>> AddItemAsync(ListBaseComponent& list, const TList& viewModels, int index,
                                        Resource source, OptionsListComponent options) {
        return AddItemAsyncAt<T>(list, index, static_cast<int>(std::ranges::size(viewModels)),
                                 std::move(source), std::move(options));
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
        const int count = static_cast<int>(viewModels.size());
        T* item = list.AddItemSync<T>(GetSourceAt(source, index, count, options));
        if (item) onItemUpdate(*item, closure);
        AddSplitter(list, index, count, options);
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
    static const Resource& GetSourceAt(const Resource& source, int index, int count,
                                       const OptionsListComponent& options);
    static void AddSplitter(ListBaseComponent& list, int index, int count,
                            const OptionsListComponent& options);

    template <class T>
    static Task<Handle<T>> AddItemAsyncAt(ListBaseComponent& list, int index, int count, Resource source,
                                          OptionsListComponent options) {
        const Handle<T> item = co_await list.AddItem<T>(GetSourceAt(source, index, count, options));
        if (options.useSplitters && index != count - 1) co_await list.AddItem(options.sourceSplitter);
        co_return item;
    }
};

}  // namespace jigsaw::inline ui
