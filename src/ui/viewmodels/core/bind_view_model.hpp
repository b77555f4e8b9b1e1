// For the installers of screens and of kinds of widget.
#pragma once

#include <functional>
#include <string_view>

#include "app/values/provider_value_resource.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"

namespace jigsaw::inline ui {

/// The handlers of a chain, in the order in which they are asked.
template <class Chain, class... Handlers>
void BindHandlers(Container& container) {
    (container.Bind<Handlers>().template As<Chain>(), ...);
}

/// Lets configurations name the bound classes that fulfil these contracts.
template <class... Contracts>
void BindResolvers(Container& container) {
    (container.Bind<ProviderDynamicResolve<Contracts>>(), ...);
}

/// The widget configuration at an address of the built-in assets.
Resource ConfigViewModelAt(std::string_view address);

}  // namespace jigsaw::inline ui

/// The bindings that the installers of every module share. Each module reopens it for its own.
namespace jigsaw::DiExtensions {

// Each binds the configuration of a resource, which is loaded at its first use:
//
//     DiExtensions::BindResourceConfigViewModelAsync(container, ConfigViewModelAt("viewmodels/shop"))
//         .OnlyFor<CommandShowShop>();

/// As an `IProviderConfigViewModel`.
Binder<ProviderValueResourceWindow<ConfigViewModelWidgetAsset>> BindResourceConfigViewModel(
    Container& container, Resource resource);
/// As an `IProviderConfigViewModelAsync`.
Binder<ProviderValueResourceWindowAsync<ConfigViewModelWidgetAsset>> BindResourceConfigViewModelAsync(
    Container& container, Resource resource);

/// A view widget's template from the built-in assets, as an `IProviderValue<Handle<ComponentViewWidget>>`,
/// read at its first use.
Binder<ProviderValueResource<ComponentViewWidget>> BindResourceComponentView(Container& container,
                                                                             std::string_view path);

/// A builder of its own. `resolveBuilders` may bind sub-builders that only it runs, before the common ones.
Binder<IBuilderViewModelWidget> BindBuilderViewModel(Container& container,
                                                     std::function<void(Container&)> resolveBuilders = {});

/// The standard steps of every build, in running order.
void BindSubBuilders(Container& container);

/// Steps of every build, in running order. One that configurations name is bound as itself instead.
template <class... SubBuilders>
void BindSubBuilder(Container& container) {
    (container.Bind<SubBuilders>().template As<ISubBuilderViewModel>(), ...);
}

}  // namespace jigsaw::DiExtensions
