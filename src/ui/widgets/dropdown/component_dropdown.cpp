/*
 * Keeps a dropdown's list and a service's open flag in step, in both directions. At build, entries
 * are resolved to services, and the view model's component stores these by key. The widget opens
 * or closes its list at a pass and at each update of its tag, and reports the list's own opening
 * and closing back through the component.
 */
#include "ui/widgets/dropdown/component_dropdown.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelDropdown* IConfigViewModelWidget::ConfigDropdowns() const {
    return GetSection<ConfigViewModelDropdown>();
}
namespace {

struct ConfigProviderDropdownByType final : IConfigProviderDropdown, ConfigNamedType {};

JIGSAW_TYPE(ConfigProviderDropdownByType);
JIGSAW_WIDGET_SECTION(ConfigViewModelDropdown, "configDropdowns", {"", "ConfigProviderDropdownByType"});

struct HandlerAddDropdownByType final
    : HandlerAddByProvider<IHandlerAddDropdown, ConfigProviderDropdownByType, IContainerDropdown> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IContainerDropdown& service, const ConfigProviderDropdownByType&,
             const Options& options) override {
        options.Component.AddChangeSubscription(options.key, service, options.ViewModel);
        options.Component.AddDropdown(options.key, service);
    }
};

class BuilderViewModelDropdown final
    : public SubBuilderWidgetKind<ConfigViewModelDropdown, IHandlerAddDropdown,
                                  &IHandlerAddDropdown::TryAddCheckbox> {
public:
    using SubBuilderWidgetKind::SubBuilderWidgetKind;

    void Build(IViewModelWidget& viewModel, IContextViewModel& context,
               const IConfigViewModelWidget& config) override {
        // Created before the section is looked at, so a view model without a section has the
        // component too, only with no services and no view model set.
        auto& component = GetOrCreateComponent<ComponentViewModelDropdown>(viewModel);
        component.Context = viewModel.Context();
        const ConfigViewModelDropdown* section = config.ConfigDropdowns();
        if (!section) return;
        // The options hold references, the key included, so they are good only for the length of
        // this call.
        for (const auto& [key, entry] : section->List())
            TryAddCombobox(OptionsHandlerDropdown(key, component, context, *entry, viewModel));
        // Until this line a new component has no view model, so its GetValue answers false while
        // the entries are being added.
        component.OnSpawn(viewModel);
    }

    /// The chain for one entry.
    bool TryAddCombobox(const OptionsHandlerDropdown& options) { return TryAddByHandlers(options); }
};

}  // namespace

bool ComponentViewModelDropdown::GetValue(std::string_view key) const {
    IContainerDropdown* service = _mapValues.GetValue(key);
    // `_viewModelWidget` is null before OnSpawn and again after Dispose, and both times the answer
    // is false, even for a key that has a service.
    return service && _viewModelWidget && service->GetValue(*_viewModelWidget);
}

void ComponentViewModelDropdown::SetValue(std::string_view key, bool value) {
    IContainerDropdown* service = _mapValues.GetValue(key);
    if (service && _viewModelWidget) service->SetValue(*_viewModelWidget, value);
}

JIGSAW_TYPE(ComponentDropdown);

void ComponentDropdown::OnPassViewModel(const ViewModelPtr& viewModel) {
    if (!viewModel) return;
    const Callback<bool> onShownState{this, &ComponentDropdown::OnShownState};
    targetComponent->AddCallback(onShownState);
    // The callback is added at each pass, so each pass also leaves a subscription that takes it
    // off again. Without that, callbacks would pile up, and after three passes one opening would
    // be written three times. The dropdown is captured by itself and tested, as it may be gone by
    // then.
    AddSubscription(Subscription([dropdown = targetComponent, onShownState] {
        if (dropdown) dropdown->RemoveCallback(onShownState);
    }));
    if (const auto dropdowns = GetViewModelComponent<ComponentViewModelDropdown>())
        AddSubscription(dropdowns->OnUpdated.Subscribe({this, &ComponentDropdown::OnUpdate}));
    // Passing its own tag gets through the key check, so the list takes the service's state at
    // once and does not wait for a change.
    OnUpdate(GetTag());
}

void ComponentDropdown::OnUpdate(const std::string& key) {
    if (key != GetTag()) return;
    const auto dropdowns = GetViewModelComponent<ComponentViewModelDropdown>();
    dropdowns && dropdowns->GetValue(GetTag()) ? targetComponent->ShowDropdown()
                                               : targetComponent->HideDropdown();
}

void ComponentDropdown::OnShownState(bool isOpen) {
    // Unlike a checkbox, a dropdown asks no permission first: the list has already changed when
    // the service hears of it.
    if (const auto dropdowns = GetViewModelComponent<ComponentViewModelDropdown>())
        dropdowns->SetValue(GetTag(), isOpen);
}

void WidgetKindDropdown::BindChain(Container& container) {
    BindHandlers<IHandlerAddDropdown, HandlerAddDropdownByType>(container);
}

void WidgetKindDropdown::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelDropdown>(container);
}

}  // namespace jigsaw::inline ui
