// The view model's side of labels: the section `configLabels`, and the values that it comes to.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/culture.hpp"
#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline events {
class IEventBus;
}

namespace jigsaw::inline services {
class IServiceLocalization;
struct EventLanguageChanged;
}  // namespace jigsaw::inline services

namespace jigsaw::inline ui {

struct IConfigLabel {
    virtual ~IConfigLabel() = default;
};

struct ConfigLabelKeyLocalized final : IConfigLabel {
    static void Describe(Fields<ConfigLabelKeyLocalized>& fields);

    std::string keyLocalization;
};

struct ConfigViewModelLabels final : ConfigViewModelEntries<IConfigLabel> {
    static void Describe(Fields<ConfigViewModelLabels>& fields);

    /// Off, labels take up a new language at their next pass.
    bool subscribeLanguageChanged = false;
};

/// A later write replaces the earlier one of the same key and form. Providers must outlive it.
class ComponentViewModelLabel final : public ComponentViewModelKeyed {
public:
    /// The view model's, which is made if need be: for code that adds labels of its own. Localization keys
    /// also need `OnSpawn`, which a configuration with any label has seen to.
    static ComponentViewModelLabel& Of(IViewModelWidget& viewModel);

    void OnSpawn(IServiceLocalization& serviceLocalization, IEventBus& eventBus,
                 bool subscribeLanguageChanged, ContextPtr context);

    void SetLabel(std::string_view key, IProviderLabelValue& provider);
    void SetLabelConstant(std::string_view key, std::string label);
    void AddLabelLocalizationKey(std::string_view key, std::string keyLocalization);

    /// The localized text, or else the provider's unless that is empty, or else the constant.
    std::string GetLabelValue(std::string_view key, IViewModelWidget& viewModel) const;
    // These come from providers alone, and are zero without one.
    int GetLabelValueInt(std::string_view key) const;
    float GetLabelValueFloat(std::string_view key) const;
    DateTime GetLabelValueDateTime(std::string_view key) const;

    Culture AppCulture() const;

    using ComponentViewModelKeyed::InvokeUpdate;
    /// For every key, map by map: string, int, float and date-time providers, localization keys, constants.
    void InvokeUpdate();
    void OnEventLanguageChanged(const EventLanguageChanged& event);

    void Dispose() override;

private:
    IServiceLocalization& Localization() const;

    IServiceLocalization* _serviceLocalization = nullptr;
    ContainerMapKey<IProviderLabelValueString*> _mapProviderString;
    ContainerMapKey<IProviderLabelValueInt*> _mapProviderInt;
    ContainerMapKey<IProviderLabelValueFloat*> _mapProviderFloat;
    ContainerMapKey<IProviderLabelValueDateTime*> _mapProviderDateTime;
    ContainerMapKey<std::string> _mapKeyLocalization;
    ContainerMapKey<std::string> _mapConstLabel;
};

class IHandlerAddLabel : public IHandlerAdd<OptionsHandler<ComponentViewModelLabel, IConfigLabel>> {
public:
    /// True when it took the entry.
    bool TryAddLabel(const Options& options) { return TryAdd(options); }
};

struct WidgetKindLabels {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
