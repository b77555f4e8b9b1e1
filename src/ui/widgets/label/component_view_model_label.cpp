/*
 * Collects a view model's labels by key and answers what each one shows. Handlers sort the entries
 * of `configLabels` into maps: providers by the type of their value, localization keys, and
 * constant texts. Getters look into these maps when asked and keep no result, so a changed
 * provider or language shows at the next reading. `OnSpawn` must have supplied the localization
 * before a localized text or the culture is read. With `subscribeLanguageChanged` on, a language
 * event announces the stored keys, so that widgets read them again.
 */
#include "ui/widgets/label/component_view_model_label.hpp"

#include "engine/reflect/fields.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelLabels* IConfigViewModelWidget::ConfigLabels() const {
    return GetSection<ConfigViewModelLabels>();
}
namespace {

struct ConfigLabelByProvider final : IConfigLabel, ConfigNamedType {};

struct ConfigLabelByText final : IConfigLabel {
    static void Describe(Fields<ConfigLabelByText>& fields) {
        fields("text", &ConfigLabelByText::text).ShortForm();
    }

    std::string text;
};

JIGSAW_TYPE(ConfigLabelByProvider);
JIGSAW_TYPE(ConfigLabelKeyLocalized);
JIGSAW_TYPE(ConfigLabelByText);
// The strings repeat the names of the types registered above, so a renamed struct needs its string
// changed here too.
JIGSAW_WIDGET_SECTION(ConfigViewModelLabels, "configLabels", {"", "ConfigLabelByProvider"},
                      {"key", "ConfigLabelKeyLocalized"}, {"text", "ConfigLabelByText"});

struct HandlerAddLabelByProvider final
    : HandlerAddByProvider<IHandlerAddLabel, ConfigLabelByProvider, IProviderLabelValue> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderLabelValue& provider, const ConfigLabelByProvider&, const Options& options) override {
        options.component.SetLabel(options.key, provider);
        // Follows `SetLabel`, so that a change announced for this key finds the provider already
        // in its map.
        options.component.AddChangeSubscription(options.key, provider, options.viewModel);
    }
};

struct HandlerAddLabelLocalizationKey final : HandlerAdd<IHandlerAddLabel, ConfigLabelKeyLocalized> {
    void Add(const ConfigLabelKeyLocalized& config, const Options& options) override {
        options.component.AddLabelLocalizationKey(options.key, config.keyLocalization);
    }
};

struct HandlerAddLabelByText final : HandlerAdd<IHandlerAddLabel, ConfigLabelByText> {
    void Add(const ConfigLabelByText& config, const Options& options) override {
        // Goes into a map of its own, so a provider under the same key is not replaced but takes
        // precedence while its text is not empty.
        options.component.SetLabelConstant(options.key, config.text);
    }
};

class BuilderViewModelLabels final
    : public SubBuilderWidgetKind<ConfigViewModelLabels, IHandlerAddLabel, &IHandlerAddLabel::TryAddLabel> {
public:
    BuilderViewModelLabels(std::vector<IHandlerAddLabel*> handlers, IServiceLocalization& serviceLocalization,
                           IEventBus& eventBus)
        : SubBuilderWidgetKind(std::move(handlers)),
          _serviceLocalization(serviceLocalization),
          _eventBus(eventBus) {}

private:
    void Prepare(Component& component, const ConfigViewModelLabels& section,
                 IViewModelWidget& viewModel) override {
        // Gives the component what localized entries need when they are read, and the section's
        // choice about language events.
        component.OnSpawn(_serviceLocalization, _eventBus, section.subscribeLanguageChanged,
                          viewModel.Context());
    }

    IServiceLocalization& _serviceLocalization;
    IEventBus& _eventBus;
};

/// True when the provider is of the map's form, and so went into it.
template <class Provider>
bool StoreIfItFits(ContainerMapKey<Provider*>& map, std::string_view key, IProviderLabelValue& provider) {
    // The cast looks at the object's real type, since the base class does not tell which value it
    // gives. The map keeps a plain pointer and owns nothing.
    auto* fitting = dynamic_cast<Provider*>(&provider);
    if (fitting) map.SetValue(key, fitting);
    return fitting != nullptr;
}

template <class T>
T Ask(IProviderLabelValueOf<T>* provider, const ContextPtr& context) {
    // The context is dereferenced only when there is a provider, so a key without one gives `T{}`,
    // such as 0 for an int, even before a context is set.
    return provider ? provider->GetValue(*context) : T{};
}

}  // namespace

void ConfigLabelKeyLocalized::Describe(Fields<ConfigLabelKeyLocalized>& fields) {
    fields("keyLocalization", &ConfigLabelKeyLocalized::keyLocalization).ShortForm();
}

void ConfigViewModelLabels::Describe(Fields<ConfigViewModelLabels>& fields) {
    fields("subscribeLanguageChanged", &ConfigViewModelLabels::subscribeLanguageChanged);
}

ComponentViewModelLabel& ComponentViewModelLabel::Of(IViewModelWidget& viewModel) {
    auto& component = SubBuilderViewModel::GetOrCreateComponent<ComponentViewModelLabel>(viewModel);
    // Set here as well as in `OnSpawn`, because a component just created for a view model without
    // label entries would have no context to hand to its providers.
    component.Context = viewModel.Context();
    return component;
}

void ComponentViewModelLabel::OnSpawn(IServiceLocalization& serviceLocalization, IEventBus& eventBus,
                                      bool subscribeLanguageChanged, ContextPtr context) {
    _serviceLocalization = &serviceLocalization;
    Context = std::move(context);
    // Localization and context are already stored at this point, so labels can be read without the
    // subscription.
    if (!subscribeLanguageChanged) return;
    AddSubscription(
        eventBus.Register<EventLanguageChanged>({this, &ComponentViewModelLabel::OnEventLanguageChanged}));
}

void ComponentViewModelLabel::OnEventLanguageChanged(const EventLanguageChanged&) {
    InvokeUpdate();
}

void ComponentViewModelLabel::SetLabel(std::string_view key, IProviderLabelValue& provider) {
    // A provider of more than one form goes into the first of them only.
    StoreIfItFits(_mapProviderString, key, provider) || StoreIfItFits(_mapProviderInt, key, provider) ||
        StoreIfItFits(_mapProviderFloat, key, provider) || StoreIfItFits(_mapProviderDateTime, key, provider);
}

void ComponentViewModelLabel::SetLabelConstant(std::string_view key, std::string label) {
    _mapConstLabel.SetValue(key, std::move(label));
}

void ComponentViewModelLabel::AddLabelLocalizationKey(std::string_view key, std::string keyLocalization) {
    _mapKeyLocalization.SetValue(key, std::move(keyLocalization));
}

std::string ComponentViewModelLabel::GetLabelValue(std::string_view key, IViewModelWidget& viewModel) const {
    // An empty localization key counts as none. A key that is not empty decides the result:
    // whatever `GetText` returns is shown, and neither provider nor constant is asked.
    if (const std::string keyLocalization = _mapKeyLocalization.GetValue(key); !keyLocalization.empty())
        return Localization().GetText(keyLocalization);

    IProviderLabelValueString* provider = _mapProviderString.GetValue(key);
    const std::string provided = provider ? provider->GetValue(*Context, viewModel) : "";
    // If a provider gives "" and the constant is "None", the label shows "None"; once the provider
    // gives "Ready", it shows "Ready".
    return provided.empty() ? _mapConstLabel.GetValue(key) : provided;
}

int ComponentViewModelLabel::GetLabelValueInt(std::string_view key) const {
    return Ask(_mapProviderInt.GetValue(key), Context);
}

float ComponentViewModelLabel::GetLabelValueFloat(std::string_view key) const {
    return Ask(_mapProviderFloat.GetValue(key), Context);
}

DateTime ComponentViewModelLabel::GetLabelValueDateTime(std::string_view key) const {
    return Ask(_mapProviderDateTime.GetValue(key), Context);
}

Culture ComponentViewModelLabel::AppCulture() const {
    return Localization().AppCulture();
}

void ComponentViewModelLabel::InvokeUpdate() {
    // The six key lists are fetched before the first key is announced. A key that stands in
    // several maps is announced once for each: with both a localization key and a constant, twice.
    for (const auto& keys :
         {_mapProviderString.GetKeys(), _mapProviderInt.GetKeys(), _mapProviderFloat.GetKeys(),
          _mapProviderDateTime.GetKeys(), _mapKeyLocalization.GetKeys(), _mapConstLabel.GetKeys()}) {
        for (const std::string& key : keys) InvokeUpdate(key);
    }
}

void ComponentViewModelLabel::Dispose() {
    // From here on a localized text or the culture cannot be read: `Localization` throws instead
    // of using a service this component has let go.
    _serviceLocalization = nullptr;
    _mapProviderString.Dispose();
    _mapProviderInt.Dispose();
    _mapProviderFloat.Dispose();
    _mapProviderDateTime.Dispose();
    _mapKeyLocalization.Dispose();
    _mapConstLabel.Dispose();
    ComponentViewModelKeyed::Dispose();
}

IServiceLocalization& ComponentViewModelLabel::Localization() const {
    // Provider and constant labels never come here, so they work on a component that had no
    // `OnSpawn`.
    if (!_serviceLocalization) throw NullError("These labels were given no localization");
    return *_serviceLocalization;
}

void WidgetKindLabels::BindChain(Container& container) {
    BindHandlers<IHandlerAddLabel, HandlerAddLabelByProvider, HandlerAddLabelLocalizationKey,
                 HandlerAddLabelByText>(container);
}

void WidgetKindLabels::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelLabels>(container);
}

}  // namespace jigsaw::inline ui
