/*
 * Turns the entries of a view model's `configGraphics` section into colours and picture loaders,
 * stored by key on ComponentViewModelGraphics. The section table ties an entry's keyword to a
 * config type, BuilderViewModelGraphics passes the entry along the handler chain, and the handler
 * for that type writes to the component. Providers and factories are asked while the entry is
 * added, but pictures are fetched later, when a widget takes the loaders by key. If the section
 * asks for it, the component also listens for language changes and announces its keys that have a
 * loader, so that widgets can look again.
 */
#include "ui/widgets/graphics/component_view_model_graphics.hpp"

#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "textures/graphics/factory_container_texture.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/widgets/graphics/container_load_sprite.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelGraphics* IConfigViewModelWidget::ConfigGraphics() const {
    return GetSection<ConfigViewModelGraphics>();
}
namespace {

struct ConfigGraphicsResourceSprite final : IConfigGraphics {
    static void Describe(Fields<ConfigGraphicsResourceSprite>& fields) {
        fields("resource", &ConfigGraphicsResourceSprite::resource).ShortForm().Required();
        fields("async", &ConfigGraphicsResourceSprite::async);
    }

    Resource resource;
    // Passed on to the loader, where true awaits the resource and false loads it synchronously.
    // The factory keeps one loader per resource, so the value of the first entry that names a
    // resource holds for later ones too.
    bool async = true;
};

// Covers two ways of loading: `async` is read only on the sprite path, `quality` only on the
// texture path, and `keyTexture` decides between them.
struct ConfigGraphicsByProviderResource final : IConfigGraphics, ConfigNamedType {
    static void Describe(Fields<ConfigGraphicsByProviderResource>& fields) {
        fields.Base<ConfigNamedType>();
        fields("async", &ConfigGraphicsByProviderResource::async);
        fields("keyTexture", &ConfigGraphicsByProviderResource::keyTexture);
        fields("quality", &ConfigGraphicsByProviderResource::quality);
    }

    bool async = true;
    /// With one, the picture is loaded as the texture of that key; without, as a sprite.
    std::string keyTexture;
    std::string quality;
};

struct ConfigColorValue final : IConfigGraphics {
    static void Describe(Fields<ConfigColorValue>& fields) {
        fields("color", &ConfigColorValue::color).ShortForm().Required();
    }

    Color color;
};

// Neither this type nor the next adds fields: the colour or the loader comes wholly from the
// provider, which is asked with the view model's context.
struct ConfigColorByProviderContext final : IConfigGraphics, ConfigNamedType {};
struct ConfigGraphicsByProviderContainerLoad final : IConfigGraphics, ConfigNamedType {};

struct ConfigGraphicsByConfigLocalization final : IConfigGraphics {
    static void Describe(Fields<ConfigGraphicsByConfigLocalization>& fields) {
        fields("configMapGraphics", &ConfigGraphicsByConfigLocalization::ConfigMapGraphics)
            .ShortForm()
            .Required();
        fields("async", &ConfigGraphicsByConfigLocalization::async);
    }

    // May be null, which the handler checks before use. The loader copies the resources out of the
    // map, so it does not need the map to stay alive.
    std::shared_ptr<const ContainerConfigMapGraphicsLocalization> ConfigMapGraphics;
    bool async = true;
};

JIGSAW_TYPE(ConfigGraphicsResourceSprite);
JIGSAW_TYPE(ConfigGraphicsByProviderResource);
JIGSAW_TYPE(ConfigColorValue);
JIGSAW_TYPE(ConfigColorByProviderContext);
JIGSAW_TYPE(ConfigGraphicsByProviderContainerLoad);
JIGSAW_TYPE(ConfigGraphicsByConfigLocalization);
// The type names here have to match those registered with JIGSAW_TYPE above. A new kind of entry
// needs its registration there, a keyword here and a handler in WidgetKindGraphics::BindChain. The
// empty keyword belongs to the provider that supplies ready loaders.
JIGSAW_WIDGET_SECTION(ConfigViewModelGraphics, "configGraphics",
                      {"", "ConfigGraphicsByProviderContainerLoad"},
                      {"sprite", "ConfigGraphicsResourceSprite"},
                      {"resource", "ConfigGraphicsByProviderResource"}, {"color", "ConfigColorValue"},
                      {"colorBy", "ConfigColorByProviderContext"},
                      {"localized", "ConfigGraphicsByConfigLocalization"});

class HandlerAddGraphicsResourceSprite final
    : public HandlerAdd<IHandlerAddGraphics, ConfigGraphicsResourceSprite> {
public:
    explicit HandlerAddGraphicsResourceSprite(IFactoryContainerLoadFromResource& factory)
        : _factory(factory) {}

private:
    // Two keys that name the same resource end up with the same loader object, because the factory
    // hands out one per resource.
    void Add(const ConfigGraphicsResourceSprite& config, const Options& options) override {
        options.component.AddContainerLoad(options.key,
                                           _factory.CreateLoadSprite(config.resource, config.async));
    }

    IFactoryContainerLoadFromResource& _factory;
};

class HandlerAddGraphicsByProviderResource final
    : public HandlerAddByProvider<IHandlerAddGraphics, ConfigGraphicsByProviderResource,
                                  IProviderGraphicsResource> {
public:
    HandlerAddGraphicsByProviderResource(ProviderDynamicResolve<IProviderGraphicsResource>& providers,
                                         IFactoryContainerLoadFromResource& factory)
        : HandlerAddByProvider(providers), _factory(factory) {}

private:
    void Add(IProviderGraphicsResource& provider, const ConfigGraphicsByProviderResource& config,
             const Options& options) override {
        // The provider is asked once, while the entry is added. A different answer later does not
        // reach the component until the entry is added again.
        const Resource resource = provider.GetValue(options.context);
        // An empty `keyTexture` gives CreateLoadSprite(resource, async), while "cover" gives
        // CreateLoadTexture("cover", resource, quality). Textures are shared by that key alone, so
        // one key must stand for one picture.
        options.component.AddContainerLoad(
            options.key, config.keyTexture.empty()
                             ? _factory.CreateLoadSprite(resource, config.async)
                             : _factory.CreateLoadTexture(config.keyTexture, resource, config.quality));
    }

    IFactoryContainerLoadFromResource& _factory;
};

struct HandlerAddColorByValue final : HandlerAdd<IHandlerAddGraphics, ConfigColorValue> {
    void Add(const ConfigColorValue& config, const Options& options) override {
        options.component.AddColor(options.key, config.color);
    }
};

struct HandlerAddColorByProviderContext final
    : HandlerAddByProvider<IHandlerAddGraphics, ConfigColorByProviderContext,
                           IProviderGraphicsColorByContext> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderGraphicsColorByContext& provider, const ConfigColorByProviderContext&,
             const Options& options) override {
        // The component stores the colour itself, not the provider, so it stays as it was at this
        // moment.
        options.component.AddColor(options.key, provider.GetColor(options.context));
    }
};

struct HandlerAddGraphicsByProviderContainerLoad final
    : HandlerAddByProvider<IHandlerAddGraphics, ConfigGraphicsByProviderContainerLoad,
                           IProviderGraphicsByContainerLoad> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderGraphicsByContainerLoad& provider, const ConfigGraphicsByProviderContainerLoad&,
             const Options& options) override {
        options.component.AddContainerLoad(options.key, provider.GetValue(options.context));
        // A provider that also implements the second interface gives the key two loaders, and the
        // widget can then show the first until the better one is there. For other providers the
        // cast yields null, and the key keeps its first loader only.
        if (auto* better = dynamic_cast<IProviderGraphicsByContainerLoadBetterQuality*>(&provider))
            options.component.AddContainerLoadBetterQuality(options.key,
                                                            better->GetValueBetterQuality(options.context));
    }
};

class HandlerAddGraphicsByLocalization final
    : public HandlerAdd<IHandlerAddGraphics, ConfigGraphicsByConfigLocalization> {
public:
    // The reference is handed on to each loader made here, so the service must outlive those
    // loaders as well as this handler.
    explicit HandlerAddGraphicsByLocalization(IServiceLocalization& localization)
        : _localization(localization) {}

private:
    /// A failure leaves the key without a picture, and the entry taken.
    void Add(const ConfigGraphicsByConfigLocalization& config, const Options& options) override {
        // Without the catch, one bad entry would throw out of Add and into the builder. Only
        // exceptions derived from std::exception stop here.
        try {
            // The map is dereferenced just below, so a null one has to be turned into an error
            // that names the key first.
            if (!config.ConfigMapGraphics)
                throw NullError("The localized picture of " + options.key + " has no map of languages");
            // Made directly and not by the factory, so two entries with the same map get separate
            // loaders.
            options.component.AddContainerLoad(
                options.key,
                std::make_shared<ContainerLoadSpriteResourceMapLocalization>(
                    config.ConfigMapGraphics->MapResourceLocalizationGraphics, _localization, config.async));
        } catch (const std::exception& error) {
            RirEreruv::Exception(error);
        }
    }

    IServiceLocalization& _localization;
};

class BuilderViewModelGraphics final
    : public SubBuilderWidgetKind<ConfigViewModelGraphics, IHandlerAddGraphics,
                                  &IHandlerAddGraphics::TryAddGraphics> {
public:
    BuilderViewModelGraphics(std::vector<IHandlerAddGraphics*> handlers, IEventBus& eventBus)
        : SubBuilderWidgetKind(std::move(handlers)), _eventBus(eventBus) {}

    /// The chain for one entry.
    bool TryAddGraphics(const OptionsHandlerGraphics& options) { return TryAddByHandlers(options); }

private:
    // Gives the component what it needs beyond its entries: the context, and the event bus in case
    // the section wants language changes.
    void Prepare(Component& component, const ConfigViewModelGraphics& section,
                 IViewModelWidget& viewModel) override {
        component.OnSpawn(_eventBus, section.subscribeLanguageChanged, viewModel.Context());
    }

    // The base class's hook for an entry. It goes through the public method, so entries from the
    // section and entries offered from outside take the same chain.
    bool TryAddEntry(const OptionsHandlerGraphics& options) override { return TryAddGraphics(options); }

    IEventBus& _eventBus;
};

}  // namespace

void ConfigViewModelGraphics::Describe(Fields<ConfigViewModelGraphics>& fields) {
    fields("subscribeLanguageChanged", &ConfigViewModelGraphics::subscribeLanguageChanged);
}

void ComponentViewModelGraphics::OnSpawn(IEventBus& eventBus, bool subscribeLanguageChanged,
                                         ContextPtr context) {
    // Stored before the early return, because the context is wanted whether or not the component
    // subscribes.
    Context = std::move(context);
    if (!subscribeLanguageChanged) return;
    // The callback carries a bare `this`, so the subscription must not outlive the component.
    AddSubscription(
        eventBus.Register<EventLanguageChanged>({this, &ComponentViewModelGraphics::OnEventLanguageChanged}));
}

void ComponentViewModelGraphics::OnEventLanguageChanged(const EventLanguageChanged&) {
    // Keys with only a colour are not announced. A localized loader has an empty id, so a widget's
    // check lets it load again, while a loader whose id is still the current one is left alone.
    for (const std::string& key : _mapContainerLoad.GetKeys()) InvokeUpdate(key);
}

void ComponentViewModelGraphics::AddContainerLoad(std::string_view key, GraphicsLoader value) {
    _mapContainerLoad.SetValue(key, std::move(value));
}

void ComponentViewModelGraphics::AddContainerLoadBetterQuality(std::string_view key, GraphicsLoader value) {
    // Kept apart from the first loaders, so that adding the better one does not replace the one
    // shown before it.
    _mapContainerLoadBetterQuality.SetValue(key, std::move(value));
}

// Returns a copy, which stays valid when the map changes afterwards.
std::optional<Color> ComponentViewModelGraphics::TryGetColor(std::string_view key) const {
    const Color* color = _mapColors.TryGetValue(key);
    return color ? std::optional(*color) : std::nullopt;
}

GraphicsLoader ComponentViewModelGraphics::GetContainerLoading(std::string_view key) const {
    return _mapContainerLoad.GetValue(key);
}

GraphicsLoader ComponentViewModelGraphics::GetContainerLoadingBetterQuality(std::string_view key) const {
    return _mapContainerLoadBetterQuality.GetValue(key);
}

bool ComponentViewModelGraphics::TryGetContainerLoading(std::string_view key, GraphicsLoader& value) const {
    const GraphicsLoader* loader = _mapContainerLoad.TryGetValue(key);
    if (loader) value = *loader;
    return loader != nullptr;
}

// One of the three maps is enough, so a key with only a colour counts, although
// TryGetContainerLoading is false for it.
bool ComponentViewModelGraphics::ContainsKey(std::string_view key) const {
    return _mapColors.Contains(key) || _mapContainerLoad.Contains(key) ||
           _mapContainerLoadBetterQuality.Contains(key);
}

// This override hides the base's work, so the base has to be called explicitly. It comes last,
// after the component's own maps are disposed.
void ComponentViewModelGraphics::Dispose() {
    _mapColors.Dispose();
    _mapContainerLoad.Dispose();
    _mapContainerLoadBetterQuality.Dispose();
    ComponentViewModelKeyed::Dispose();
}

void WidgetKindGraphics::BindChain(Container& container) {
    // Each handler is bound to its own final config type, so an entry suits only one of them and
    // their order does not change the outcome. A handler left out here would leave its entries
    // with nobody to take them.
    BindHandlers<IHandlerAddGraphics, HandlerAddGraphicsResourceSprite, HandlerAddGraphicsByProviderResource,
                 HandlerAddColorByValue, HandlerAddColorByProviderContext,
                 HandlerAddGraphicsByProviderContainerLoad, HandlerAddGraphicsByLocalization>(container);
}

void WidgetKindGraphics::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelGraphics>(container);
}

}  // namespace jigsaw::inline ui
