#include "ui/widgets/list/list_item_source.hpp"

#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/widgets/list/component_view_model_list.hpp"

namespace jigsaw::inline ui {
namespace {

struct ConfigListItemSourceByContext final : IConfigListItemSource, ConfigNamedType {};

struct ConfigListItemSourceByResource final : IConfigListItemSource {
    static void Describe(Fields<ConfigListItemSourceByResource>& fields) {
        fields("resource", &ConfigListItemSourceByResource::resource).ShortForm().Required();
    }

    Resource resource;
};

JIGSAW_TYPE(ConfigListItemSourceByContext);
JIGSAW_TYPE(ConfigListItemSourceByResource);

void SetSource(IViewModelWidget& viewModel, Resource source) {
    SubBuilderViewModel::GetOrCreateComponent<ComponentViewModelListItemSource>(viewModel).Source =
        std::move(source);
}

class HandlerAddListItemSourceByContext final : public IHandlerAddListItemSource {
public:
    using Providers = ProviderDynamicResolve<IProviderListItemSourceByContext>;

    explicit HandlerAddListItemSourceByContext(Providers& providers) : _providers(providers) {}

    bool TrySetItemSource(const IConfigListItemSource& config, IViewModelWidget& viewModel) override {
        const auto* entry = dynamic_cast<const ConfigListItemSourceByContext*>(&config);
        if (!entry) return false;
        auto* provider = _providers.Resolve(entry->infoType);
        if (provider) {
            SetSource(viewModel, provider->GetItemSource(*viewModel.Context()));
        } else {
            RirEreruv::Exception("Invalid provider " + entry->infoType.typeFullName);
        }
        return provider != nullptr;
    }

private:
    Providers& _providers;
};

class HandlerAddListItemSourceByResource final : public IHandlerAddListItemSource {
public:
    bool TrySetItemSource(const IConfigListItemSource& config, IViewModelWidget& viewModel) override {
        const auto* entry = dynamic_cast<const ConfigListItemSourceByResource*>(&config);
        if (entry) SetSource(viewModel, entry->resource);
        return entry != nullptr;
    }
};

class BuilderViewModelListItem final : public SubBuilderViewModel {
public:
    explicit BuilderViewModelListItem(std::vector<IHandlerAddListItemSource*> handlers)
        : _handlers(std::move(handlers)) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&,
               const IConfigViewModelWidget& config) override {
        const auto* section = config.GetSection<ConfigViewModelLists>();
        if (!section || !section->customListItemSource) return;
        for (IHandlerAddListItemSource* handler : _handlers) {
            if (handler->TrySetItemSource(*section->customListItemSource, viewModel)) return;
        }
    }

private:
    std::vector<IHandlerAddListItemSource*> _handlers;
};

}  // namespace

void InstallerWidgetListItemSource::Install(Container& container) {
    BindHandlers<IHandlerAddListItemSource, HandlerAddListItemSourceByContext,
                 HandlerAddListItemSourceByResource>(container);
    BindResolvers<IProviderListItemSourceByContext>(container);
    DiExtensions::BindSubBuilder<BuilderViewModelListItem>(container);
}

}  // namespace jigsaw::inline ui
