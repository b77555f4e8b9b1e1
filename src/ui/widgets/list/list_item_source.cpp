/*
 * Gives a list item the resource of its view, as its own configuration says. The sub-builder takes
 * the entry from the lists section and offers it to the handlers in turn until one returns true; a
 * handler knows its entry by a dynamic cast to one concrete type. The resource is either written
 * in the entry or asked from a provider that is resolved by the entry's type. Both ways end in the
 * same component on the item's view model.
 */
#include "ui/widgets/list/list_item_source.hpp"

#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/widgets/list/component_view_model_list.hpp"

namespace jigsaw::inline ui {
namespace {

// Has no field of its own: `infoType`, by which the handler resolves a provider, comes from
// ConfigNamedType.
struct ConfigListItemSourceByContext final : IConfigListItemSource, ConfigNamedType {};

struct ConfigListItemSourceByResource final : IConfigListItemSource {
    static void Describe(Fields<ConfigListItemSourceByResource>& fields) {
        fields("resource", &ConfigListItemSourceByResource::resource).ShortForm().Required();
    }

    Resource resource;
};

JIGSAW_TYPE(ConfigListItemSourceByContext);
JIGSAW_TYPE(ConfigListItemSourceByResource);

// An item that already has the component keeps it and gets its `Source` overwritten.
void SetSource(IViewModelWidget& viewModel, Resource source) {
    SubBuilderViewModel::GetOrCreateComponent<ComponentViewModelListItemSource>(viewModel).OnSpawn(
        std::move(source));
}

class HandlerAddListItemSourceByContext final : public IHandlerAddListItemSource {
public:
    using Providers = ProviderDynamicResolve<IProviderListItemSourceByContext>;

    explicit HandlerAddListItemSourceByContext(Providers& providers) : _providers(providers) {}

    bool TrySetItemSource(const OptionsHandlerListItemSource& options) override {
        const auto* entry = dynamic_cast<const ConfigListItemSourceByContext*>(&options.config);
        if (!entry) return false;
        auto* provider = _providers.Resolve(entry->infoType);
        if (provider) {
            SetSource(options.viewModel, provider->GetItemSource(options.context));
        } else {
            RirEreruv::Exception("Invalid provider " + entry->infoType.typeFullName);
        }
        // Without a provider the answer is false, as for a foreign entry, so the builder goes on
        // to the next handler.
        return provider != nullptr;
    }

private:
    Providers& _providers;
};

class HandlerAddListItemSourceByResource final : public IHandlerAddListItemSource {
public:
    bool TrySetItemSource(const OptionsHandlerListItemSource& options) override {
        const auto* entry = dynamic_cast<const ConfigListItemSourceByResource*>(&options.config);
        // Only the type of the entry decides: its resource is stored as it is, and the chain ends
        // here.
        if (entry) SetSource(options.viewModel, entry->resource);
        return entry != nullptr;
    }
};

class BuilderViewModelListItem final : public SubBuilderViewModel {
public:
    explicit BuilderViewModelListItem(std::vector<IHandlerAddListItemSource*> handlers)
        : _handlers(std::move(handlers)) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel& context,
               const IConfigViewModelWidget& config) override {
        const auto* section = config.GetSection<ConfigViewModelLists>();
        // An item without an entry of its own gets no component at all.
        if (!section || !section->customListItemSource) return;
        TrySetItemSource({viewModel, context, *section->customListItemSource});
    }

    /// Whether a handler took the entry.
    bool TrySetItemSource(const OptionsHandlerListItemSource& options) const {
        for (IHandlerAddListItemSource* handler : _handlers) {
            if (handler->TrySetItemSource(options)) return true;
        }
        return false;
    }

private:
    // Not owned: the handlers have to outlive the builder.
    std::vector<IHandlerAddListItemSource*> _handlers;
};

}  // namespace

void WidgetKindListItemSource::BindChain(Container& container) {
    BindHandlers<IHandlerAddListItemSource, HandlerAddListItemSourceByContext,
                 HandlerAddListItemSourceByResource>(container);
}

void WidgetKindListItemSource::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelListItem>(container);
}

}  // namespace jigsaw::inline ui
