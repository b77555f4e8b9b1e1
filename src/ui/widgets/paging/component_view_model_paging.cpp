/*
 * Turns the entries of a `configPaging` section into pagings, stored by key in the view model's
 * `ComponentViewModelPaging`. An entry goes through a chain of two handlers: one takes a finished
 * paging from a provider, the other has the pages built from a list in the configuration and then
 * adds the providers that choose the page to open. The component owns what it is given, and
 * disposes a paging when its key is taken again or when it is disposed itself. The bind functions
 * at the end register all of this in the container.
 */
#include "ui/widgets/paging/component_view_model_paging.hpp"

#include "engine/core/pools.hpp"
#include "engine/reflect/fields.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelPaging* IConfigViewModelWidget::ConfigPaging() const {
    return GetSection<ConfigViewModelPaging>();
}
namespace {

struct ConfigProviderPaging final : IConfigProviderPaging, ConfigNamedType {};

struct ConfigProviderPagingFromStaticConfig final : IConfigProviderPaging {
    static void Describe(Fields<ConfigProviderPagingFromStaticConfig>& fields) {
        // Has to stay required, since `HandlerAddPagingByConfig::Add` dereferences it without a
        // test.
        fields("configPages", &ConfigProviderPagingFromStaticConfig::configPages).ShortForm().Required();
        fields("infoType", &ConfigProviderPagingFromStaticConfig::infoType);
    }

    std::shared_ptr<const ConfigPages> configPages;
    InfoType infoType{"ProviderPagingFromStaticConfig"};
};

JIGSAW_TYPE(ConfigPages);
JIGSAW_TYPE(ConfigProviderModelPageToShow);
JIGSAW_TYPE(ConfigProviderPaging);
JIGSAW_TYPE(ConfigProviderPagingFromStaticConfig);
JIGSAW_WIDGET_SECTION(ConfigViewModelPaging, "configPaging", {"", "ConfigProviderPaging"},
                      {"pages", "ConfigProviderPagingFromStaticConfig"});

struct ProviderModelPageToShowLastSelected final : IProviderModelPageToShow {
    // Null before the first selection, which hands the choice to the next provider. The selection
    // is kept in the paging and not in the widget, so a widget that is passed the same paging
    // again opens on the page last selected.
    const ModelPage* TryGet(IViewModelWidget&, const ModelPaging& root) override {
        return root.GetPageSelected();
    }
};

// `GetPageToShow` ends with the default page anyway, so this provider makes a difference only
// ahead of others. Listed before the last selected one, it opens the paging on its default page
// each time, provided that one is marked.
struct ProviderModelPageToShowDefault final : IProviderModelPageToShow {
    const ModelPage* TryGet(IViewModelWidget&, const ModelPaging& root) override {
        return root.GetPageDefault();
    }
};

/// Builds the view models of all pages at once, each with a context of its own.
class ProviderPagingFromStaticConfig final : public IProviderPagingFromStaticConfig {
public:
    ProviderPagingFromStaticConfig(IBuilderViewModelWidget& builder, IServiceNavigation& serviceNavigation)
        : _builder(builder), _serviceNavigation(serviceNavigation) {}

    ModelPagingPtr GetPaging(const std::vector<ConfigContainerPage>& pages, IViewModelWidget& viewModelParent,
                             const Resource& sourcePageDefault) override {
        ModelPagingPtr paging = PoolClass<ModelPaging>::Spawn();
        // `ModelPaging::Dispose` drops the navigation service, so a paging from the pool needs it
        // set again. Without it a selection would leave the windows above open.
        paging->OnSpawn(_serviceNavigation);
        FillPages(*paging, pages, viewModelParent, sourcePageDefault);
        return paging;
    }

private:
    void FillPages(ModelPaging& paging, const std::vector<ConfigContainerPage>& pages,
                   IViewModelWidget& viewModelParent, const Resource& sourcePageDefault) const {
        for (const ConfigContainerPage& page : pages) {
            // Both view models are built before a page is taken from the pool, so an exception
            // during a build leaves no half-filled page behind.
            ViewModelPtr viewModelPage = BuildViewModelPage(page, viewModelParent);
            ViewModelPtr viewModelMenuItem = BuildViewModelMenuItem(page, viewModelParent);
            ModelPagePtr model = PoolClass<ModelPage>::Spawn();
            model->IsDefault = page.isDefault;
            model->OnSpawn(page.keyPage);
            // With a common source A and pages whose own sources are empty and B, the first page
            // gets A and the second keeps B.
            model->SourcePage = page.sourcePage.IsEmpty() ? sourcePageDefault : page.sourcePage;
            // May be null when the build gave nothing. The page is added all the same and has its
            // menu item; `ShowPage` logs the lack once it is selected.
            model->ViewModelPage = std::move(viewModelPage);
            model->ViewModelMenuItem = std::move(viewModelMenuItem);
            // Pages are appended in the order of the configuration, and the menu makes its items
            // in that same order.
            paging.AddPage(std::move(model));
        }
    }

    // Each with a context of its own, which shares the window's modifiers.
    ViewModelPtr BuildViewModelPage(const ConfigContainerPage& page,
                                    IViewModelWidget& viewModelParent) const {
        return _builder.Build(MakeContext(), page.configViewModelPage, &viewModelParent);
    }
    ViewModelPtr BuildViewModelMenuItem(const ConfigContainerPage& page,
                                        IViewModelWidget& viewModelParent) const {
        return _builder.Build(MakeContext(), page.configViewModelMenuItem, &viewModelParent);
    }

    IBuilderViewModelWidget& _builder;
    IServiceNavigation& _serviceNavigation;
};

struct HandlerAddPagingByProvider final
    : HandlerAddByProvider<IHandlerAddPaging, ConfigProviderPaging, IProviderContainerPaging> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderContainerPaging& provider, const ConfigProviderPaging&,
             const Options& options) override {
        // The last argument makes this the root paging. When several entries of one view model ask
        // for that, the one added last wins.
        options.component.AddPaging(options.key, provider.GetPaging(options.viewModel, options.context),
                                    true);
    }
};

class HandlerAddPagingByConfig final
    : public HandlerAddByProvider<IHandlerAddPaging, ConfigProviderPagingFromStaticConfig,
                                  IProviderPagingFromStaticConfig> {
public:
    HandlerAddPagingByConfig(ProviderDynamicResolve<IProviderPagingFromStaticConfig>& providers,
                             ProviderDynamicResolve<IProviderModelPageToShow>& providersPageToShow)
        : HandlerAddByProvider(providers), _providersPageToShow(providersPageToShow) {}

private:
    void Add(IProviderPagingFromStaticConfig& provider, const ConfigProviderPagingFromStaticConfig& entry,
             const Options& options) override {
        const ConfigPages& config = *entry.configPages;
        const ModelPagingPtr paging =
            provider.GetPaging(config.pages, options.viewModel, config.sourcePageDefault);
        // Done before the paging is handed over, so whoever gets it from the component finds its
        // providers in place.
        AddProviderModelPageToShow(*paging, config.providersModelPageToShow);
        // With `rootPaging` false the paging can be reached only by its key, and `GetRootPaging`
        // does not return it.
        options.component.AddPaging(options.key, paging, config.rootPaging);
    }

    /// A name that the resolver does not know is left out; it has said so.
    void AddProviderModelPageToShow(ModelPaging& paging,
                                    const std::vector<ConfigProviderModelPageToShow>& providers) const {
        for (const ConfigProviderModelPageToShow& config : providers) {
            // The paging keeps a plain pointer to the provider, which therefore has to outlive it.
            if (auto* chooser = _providersPageToShow.Resolve(config.infoType))
                paging.AddProviderModelPageToShow(*chooser);
        }
    }

    ProviderDynamicResolve<IProviderModelPageToShow>& _providersPageToShow;
};

class BuilderViewModelPaging final : public SubBuilderWidgetKind<ConfigViewModelPaging, IHandlerAddPaging,
                                                                 &IHandlerAddPaging::TryAddPaging> {
public:
    using SubBuilderWidgetKind::SubBuilderWidgetKind;

    /// The chain for one entry.
    bool TryAddList(const OptionsHandlerPaging& options) { return TryAddByHandlers(options); }

private:
    bool TryAddEntry(const OptionsHandlerPaging& options) override { return TryAddList(options); }
};

}  // namespace

void ConfigContainerPage::Describe(Fields<ConfigContainerPage>& fields) {
    // Keys should be unique within a paging. `GetPageById` returns the first match, so of two
    // pages with the same key the second cannot be selected by key.
    fields("keyPage", &ConfigContainerPage::keyPage).Required();
    fields("isDefault", &ConfigContainerPage::isDefault);
    fields("sourcePage", &ConfigContainerPage::sourcePage);
    fields("configViewModelPage", &ConfigContainerPage::configViewModelPage);
    fields("configViewModelMenuItem", &ConfigContainerPage::configViewModelMenuItem);
}

void ConfigPages::Describe(Fields<ConfigPages>& fields) {
    fields("rootPaging", &ConfigPages::rootPaging);
    fields("sourcePageDefault", &ConfigPages::sourcePageDefault);
    fields("pages", &ConfigPages::pages).ShortForm();
    fields("providersModelPageToShow", &ConfigPages::providersModelPageToShow);
}

// A key holds one paging, and the one it held before is disposed. Say "main" holds A, which is
// also the root: adding B under "main" with `rootPaging` false clears the root, disposes A and
// stores B, and `GetRootPaging` then gives null until another root is added. Never pass the paging
// that the key already holds, because it would be disposed and then stored again, empty.
void ComponentViewModelPaging::AddPaging(std::string_view key, ModelPagingPtr paging, bool rootPaging) {
    if (const ModelPagingPtr replaced = GetPaging(key)) {
        if (replaced == _rootPaging) _rootPaging = nullptr;
        replaced->Dispose();
    }
    if (rootPaging) _rootPaging = paging;
    // The move must come after the copy into `_rootPaging`; the other way round the root would be
    // null.
    _map.SetValue(key, std::move(paging));
}

void ComponentViewModelPaging::Dispose() {
    for (const auto& [key, paging] : _map) {
        if (paging) paging->Dispose();
    }
    _map.Dispose();
    // Only released, not disposed: the root is one of the pagings in the map, so the loop above
    // has already disposed it.
    _rootPaging = nullptr;
    IComponentViewModelWidget::Dispose();
}

void WidgetKindPaging::BindChain(Container& container) {
    // The two handlers serve different entry types, and neither type derives from the other.
    BindHandlers<IHandlerAddPaging, HandlerAddPagingByProvider, HandlerAddPagingByConfig>(container);
}

void WidgetKindPaging::BindSharedProviders(Container& container) {
    container.Bind<ProviderPagingFromStaticConfig>();
    container.Bind<ProviderModelPageToShowDefault>();
    // `providersModelPageToShow` names this one by default. Without the binding that name would
    // not resolve, and such pagings would reopen on their default page.
    container.Bind<ProviderModelPageToShowLastSelected>();
}

void WidgetKindPaging::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelPaging>(container);
}

}  // namespace jigsaw::inline ui
