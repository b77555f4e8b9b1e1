#pragma once

#include <memory>
#include <string_view>

#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/list/list_item_source.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline ui {

struct IConfigProviderList {
    virtual ~IConfigProviderList() = default;
};

struct ConfigViewModelLists final : ConfigViewModelEntries<IConfigProviderList> {
    static void Describe(Fields<ConfigViewModelLists>& fields);

    /// In the configuration of an item: the template of its view.
    std::shared_ptr<const IConfigListItemSource> customListItemSource;
};

/// Where the lists and scroll views of a view model get their items, by key.
class ComponentViewModelList final : public ComponentViewModelKeyed {
public:
    /// The context that the providers are asked with.
    void OnSpawn(ContextPtr context) { Context = std::move(context); }

    /// A provider given by reference is a service that outlives the view model.
    void AddItemsProvider(std::string_view key, IProviderViewModelsList& provider);
    void AddItemsProvider(std::string_view key, std::shared_ptr<IProviderViewModelsList> provider);
    void AddItemsProvider(std::string_view key, IProviderViewModelsListDynamicFetch& provider);
    /// For a key without a provider. They serve one fill, since the widget disposes what it has shown.
    void AddItems(std::string_view key, ViewModelList items) { _mapLists.SetValue(key, std::move(items)); }

    // Both append, and leave out an item that could not be built. An unknown key has no items.
    void GetItems(std::string_view key, IViewModelWidget& viewModelParent, ViewModelList& list,
                  ParamsListItemsGet params) const;
    void GetItems(std::string_view key, int indexStart, int count, ViewModelList& list,
                  IViewModelWidget& viewModelParent) const;

    void Dispose() override;

private:
    ContainerMapKey<std::shared_ptr<IProviderViewModelsList>> _map;
    ContainerMapKey<IProviderViewModelsListDynamicFetch*> _mapProviderIndex;
    ContainerMapKey<ViewModelList> _mapLists;
};

struct OptionsHandlerList : OptionsHandler<ComponentViewModelList, IConfigProviderList> {};

class IHandlerAddList : public IHandlerAdd<OptionsHandlerList> {
public:
    /// True when it took the entry.
    bool TryAddList(const OptionsHandlerList& options) { return TryAdd(options); }
};

/// Disposes them in order, and leaves the list empty.
void DisposeItems(ViewModelList& items);

struct WidgetKindList {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSharedProviders(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
