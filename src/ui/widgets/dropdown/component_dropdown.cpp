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
        options.component.AddChangeSubscription(options.key, service, options.viewModel);
        options.component.AddDropdown(options.key, service);
    }
};

using BuilderViewModelDropdown = SubBuilderWidgetKind<ConfigViewModelDropdown, IHandlerAddDropdown>;

}  // namespace

JIGSAW_TYPE(ComponentDropdown);

void ComponentDropdown::OnPassViewModel(const ViewModelPtr& viewModel) {
    if (!viewModel) return;
    const Callback<bool> onShownState{this, &ComponentDropdown::OnShownState};
    targetComponent->AddCallback(onShownState);
    AddSubscription(Subscription([dropdown = targetComponent, onShownState] {
        if (dropdown) dropdown->RemoveCallback(onShownState);
    }));
    if (const auto dropdowns = GetViewModelComponent<ComponentViewModelDropdown>())
        AddSubscription(dropdowns->SubscribeToKey(GetTag(), {this, &ComponentDropdown::ShowValue}));
    ShowValue();
}

IContainerDropdown* ComponentDropdown::FindService() const {
    const auto dropdowns = GetViewModelComponent<ComponentViewModelDropdown>();
    return dropdowns ? dropdowns->GetDropdown(GetTag()) : nullptr;
}

void ComponentDropdown::ShowValue() {
    IContainerDropdown* service = FindService();
    service && service->GetValue(*ViewModel()) ? targetComponent->ShowDropdown()
                                               : targetComponent->HideDropdown();
}

void ComponentDropdown::OnShownState(bool isOpen) {
    if (IContainerDropdown* service = FindService()) service->SetValue(*ViewModel(), isOpen);
}

void InstallerWidgetDropdown::Install(Container& container) {
    BindHandlers<IHandlerAddDropdown, HandlerAddDropdownByType>(container);
    BindResolvers<IContainerDropdown>(container);
    DiExtensions::BindSubBuilder<BuilderViewModelDropdown>(container);
}

}  // namespace jigsaw::inline ui
