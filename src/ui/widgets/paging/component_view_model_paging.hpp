// How a configuration's `configPaging` becomes `ModelPaging`s.
#pragma once

#include <string>
#include <vector>

#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw::inline ui {

struct ConfigContainerPage {
    static void Describe(Fields<ConfigContainerPage>& fields);

    std::string keyPage;
    bool isDefault = false;
    Resource sourcePage;
    ConfigViewModelAssetPtr configViewModelPage;
    ConfigViewModelAssetPtr configViewModelMenuItem;
};

/// Names an `IProviderModelPageToShow`.
struct ConfigProviderModelPageToShow final : ConfigNamedType {};

struct ConfigPages {
    static void Describe(Fields<ConfigPages>& fields);

    /// It is the main paging of its view model, the one that `GetRootPaging` finds.
    bool rootPaging = true;
    /// For the pages without a source of their own.
    Resource sourcePageDefault;
    /// In the order of the menu.
    std::vector<ConfigContainerPage> pages;
    /// `IProviderModelPageToShow`s, in the order in which they are asked.
    std::vector<ConfigProviderModelPageToShow> providersModelPageToShow{
        ConfigProviderModelPageToShow{{InfoType{"ProviderModelPageToShowLastSelected"}}}};
};

/// Supplies a whole paging, which becomes the main one.
class IProviderContainerPaging {
public:
    virtual ~IProviderContainerPaging() = default;
    virtual ModelPagingPtr GetPaging(IViewModelWidget& viewModel, IContextViewModel& context) = 0;
};

class IProviderPagingFromStaticConfig {
public:
    virtual ~IProviderPagingFromStaticConfig() = default;
    virtual ModelPagingPtr GetPaging(const std::vector<ConfigContainerPage>& pages,
                                     IViewModelWidget& viewModelParent,
                                     const Resource& sourcePageDefault) = 0;
};

struct IConfigProviderPaging {
    virtual ~IConfigProviderPaging() = default;
};

struct ConfigViewModelPaging final : ConfigViewModelEntries<IConfigProviderPaging> {};

class ComponentViewModelPaging final : public IComponentViewModelWidget {
public:
    void AddPaging(std::string_view key, ModelPagingPtr paging, bool rootPaging);

    ModelPagingPtr GetPaging(std::string_view key) const { return _map.GetValue(key); }
    const ModelPagingPtr& GetRootPaging() const { return _rootPaging; }

    void Dispose() override;

private:
    ContainerMapKey<ModelPagingPtr> _map;
    ModelPagingPtr _rootPaging;
};

struct OptionsHandlerPaging : OptionsHandler<ComponentViewModelPaging, IConfigProviderPaging> {};

class IHandlerAddPaging : public IHandlerAdd<OptionsHandlerPaging> {
public:
    /// True when it took the entry.
    bool TryAddPaging(const OptionsHandlerPaging& options) { return TryAdd(options); }
};

struct WidgetKindPaging {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSharedProviders(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
