/*
 * Turns the list entries of a configuration into item sources on a view model, each under its key,
 * and answers the widgets' requests for items. `BuilderViewModelLists` offers an entry to a chain
 * of handlers, and the handler for its class registers a provider in `ComponentViewModelList`.
 * `GetItems` asks that provider later, so the items of a static list are built at each fill and
 * not along with their parent. Whole lists and index ranges are served from separate maps.
 */
#include "ui/widgets/list/component_view_model_list.hpp"

#include <utility>

#include "engine/reflect/fields.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/widgets/list/list_selection.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelLists* IConfigViewModelWidget::ConfigLists() const {
    return GetSection<ConfigViewModelLists>();
}
namespace {

struct ConfigProviderListByType final : IConfigProviderList, ConfigNamedType {};
struct ConfigListProviderDynamicFetch final : IConfigProviderList, ConfigNamedType {};

struct ConfigListStaticItems {
    static void Describe(Fields<ConfigListStaticItems>& fields) {
        fields("items", &ConfigListStaticItems::items).ShortForm();
    }

    std::vector<ConfigViewModelAssetPtr> items;
};

struct ConfigListStatic final : IConfigProviderList {
    static void Describe(Fields<ConfigListStatic>& fields) {
        fields("config", &ConfigListStatic::config).ShortForm().Required();
        fields("infoType", &ConfigListStatic::infoType);
    }

    std::shared_ptr<const ConfigListStaticItems> config;
    InfoType infoType{"ProviderListStatic"};
};

JIGSAW_TYPE(ConfigProviderListByType);
JIGSAW_TYPE(ConfigListProviderDynamicFetch);
JIGSAW_TYPE(ConfigListStaticItems);
JIGSAW_TYPE(ConfigListStatic);
// Each entry class named here has a handler of its own further down, so a new kind of entry needs
// a name in this table and a handler in `BindChain`.
JIGSAW_WIDGET_SECTION(ConfigViewModelLists, "configLists", {"", "ConfigProviderListByType"},
                      {"dynamic", "ConfigListProviderDynamicFetch"}, {"static", "ConfigListStatic"});

class ProviderListStatic final : public IProviderListStatic {
public:
    explicit ProviderListStatic(IBuilderViewModelWidget& builder) : _builder(builder) {}

    void ProvideList(ViewModelList& list, const std::vector<ConfigViewModelPtr>& configs,
                     IViewModelWidget& viewModelParent) override {
        // Appends one result per configuration, in order. A null result goes in as well, and
        // `ComponentViewModelList::GetItems` removes it afterwards.
        for (const ConfigViewModelPtr& config : configs)
            list.push_back(_builder.Build(MakeContext(), config, &viewModelParent));
    }

private:
    IBuilderViewModelWidget& _builder;
};

// Adapts a fixed set of configurations to the provider interface that `_map` holds. It shares
// ownership of the configuration, so the items stay available for as long as the provider does.
class ProviderListViewModelsFromStatic final : public IProviderViewModelsList {
public:
    ProviderListViewModelsFromStatic(IProviderListStatic& provider,
                                     std::shared_ptr<const ConfigListStaticItems> config)
        : _provider(provider), _config(std::move(config)) {}

    void GetList(const IContextViewModel&, IViewModelWidget& viewModelParent, ViewModelList& list,
                 ParamsListItemsGet) override {
        // Builds new view models on every call. They cannot be kept for reuse, because the widget
        // disposes the ones it has shown.
        _provider.ProvideList(list, {_config->items.begin(), _config->items.end()}, viewModelParent);
    }

private:
    IProviderListStatic& _provider;
    std::shared_ptr<const ConfigListStaticItems> _config;
};

struct HandlerAddListByProvider final
    : HandlerAddByProvider<IHandlerAddList, ConfigProviderListByType, IProviderViewModelsList> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderViewModelsList& provider, const ConfigProviderListByType&,
             const Options& options) override {
        options.component.AddItemsProvider(options.key, provider);
        // Ties the provider's change notices to this key and view model. The other two handlers
        // register their provider without such a subscription.
        options.component.AddChangeSubscription(options.key, provider, options.viewModel);
    }
};

struct HandlerAddListByProviderDynamicFetch final
    : HandlerAddByProvider<IHandlerAddList, ConfigListProviderDynamicFetch,
                           IProviderViewModelsListDynamicFetch> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderViewModelsListDynamicFetch& provider, const ConfigListProviderDynamicFetch&,
             const Options& options) override {
        options.component.AddItemsProvider(options.key, provider);
    }
};

struct HandlerAddListStatic final
    : HandlerAddByProvider<IHandlerAddList, ConfigListStatic, IProviderListStatic> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderListStatic& provider, const ConfigListStatic& entry, const Options& options) override {
        // The adapter is made for this entry alone, so it goes in as an owned pointer, while the
        // shared `provider` behind it is only referred to.
        options.component.AddItemsProvider(
            options.key, std::make_shared<ProviderListViewModelsFromStatic>(provider, entry.config));
    }
};

class BuilderViewModelLists final
    : public SubBuilderWidgetKind<ConfigViewModelLists, IHandlerAddList, &IHandlerAddList::TryAddList> {
public:
    using SubBuilderWidgetKind::SubBuilderWidgetKind;

    /// The chain for one entry.
    bool TryAddList(const OptionsHandlerList& options) { return TryAddByHandlers(options); }

private:
    void Prepare(ComponentViewModelList& component, const ConfigViewModelLists&,
                 IViewModelWidget& viewModel) override {
        // Both forms of `GetItems` dereference `Context` when they ask a provider, so it must be
        // set before the first fill.
        component.OnSpawn(viewModel.Context());
        GetOrCreateComponent<ComponentViewModelListSelection>(viewModel);
    }

    bool TryAddEntry(const OptionsHandlerList& options) override { return TryAddList(options); }
};

}  // namespace

void ConfigViewModelLists::Describe(Fields<ConfigViewModelLists>& fields) {
    fields("customListItemSource", &ConfigViewModelLists::customListItemSource);
}

void ComponentViewModelList::AddItemsProvider(std::string_view key, IProviderViewModelsList& provider) {
    // Wrapped so that services and owned providers can share one map and one pointer type.
    AddItemsProvider(key, Borrowed(provider));
}

void ComponentViewModelList::AddItemsProvider(std::string_view key,
                                              std::shared_ptr<IProviderViewModelsList> provider) {
    _map.SetValue(key, std::move(provider));
}

void ComponentViewModelList::AddItemsProvider(std::string_view key,
                                              IProviderViewModelsListDynamicFetch& provider) {
    // Kept apart from `_map`: a key registered here is found by the index form of `GetItems` only,
    // and the whole-list form does not see it.
    _mapProviderIndex.SetValue(key, &provider);
}

void ComponentViewModelList::GetItems(std::string_view key, IViewModelWidget& viewModelParent,
                                      ViewModelList& list, ParamsListItemsGet params) const {
    // A provider takes precedence over items given through `AddItems` under the same key.
    if (const auto provider = _map.GetValue(key)) {
        provider->GetList(*Context, viewModelParent, list, params);
    } else if (const ViewModelList* items = _mapLists.TryGetValue(key)) {
        // Copies the pointers, so the stored list and the caller refer to the same view models.
        list.insert(list.end(), items->begin(), items->end());
    }
    // Done before the caller counts the items, so that positions and edges fit what is shown: of 4
    // configurations with one that failed, 3 items remain and the last has index 2.
    std::erase(list, nullptr);
}

void ComponentViewModelList::GetItems(std::string_view key, int indexStart, int count, ViewModelList& list,
                                      IViewModelWidget& viewModelParent) const {
    if (auto* provider = _mapProviderIndex.GetValue(key))
        provider->GetList(indexStart, count, *Context, list, viewModelParent);
    // A range can therefore come back shorter than `count`: with 10 asked for and 2 of them null,
    // 8 are appended.
    std::erase(list, nullptr);
}

void ComponentViewModelList::Dispose() {
    _map.Dispose();
    _mapProviderIndex.Dispose();
    _mapLists.Dispose();
    ComponentViewModelKeyed::Dispose();
}

void DisposeItems(ViewModelList& items) {
    // The list is emptied before the first `Dispose` runs, so code that reaches it from there
    // finds no items and cannot dispose one twice. The loop keeps the exchanged items alive until
    // it ends.
    for (const ViewModelPtr& item : std::exchange(items, {})) {
        if (item) item->Dispose();
    }
}

void WidgetKindList::BindChain(Container& container) {
    // The order of the types is the order of the chain, and an entry goes to the first handler
    // that takes it.
    BindHandlers<IHandlerAddList, HandlerAddListByProvider, HandlerAddListByProviderDynamicFetch,
                 HandlerAddListStatic>(container);
}

void WidgetKindList::BindSharedProviders(Container& container) {
    container.Bind<ProviderListStatic>();
}

void WidgetKindList::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelLists>(container);
}

}  // namespace jigsaw::inline ui
