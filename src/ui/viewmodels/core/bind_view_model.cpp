/*
 * Gives installers short forms for binding widget configurations, view templates and view model
 * builders. The resource bindings pass straight on to the general ones with the type filled in,
 * while the builder gets a sub-container of its own, so that its extra bindings stay apart from
 * those of other builders.
 */
#include "ui/viewmodels/core/bind_view_model.hpp"

#include <string>

namespace jigsaw::inline ui {

Resource ConfigViewModelAt(std::string_view address) {
    return Resource::Catalog(address, Resource::ObjectType::DataAsset);
}

}  // namespace jigsaw::inline ui

namespace jigsaw::DiExtensions {

Binder<ProviderValueResourceWindow<ConfigViewModelWidgetAsset>> BindResourceConfigViewModel(
    Container& container, Resource resource) {
    return ExtensionsContainer::BindValueResource<ConfigViewModelWidgetAsset>(container, std::move(resource));
}

Binder<ProviderValueResourceWindowAsync<ConfigViewModelWidgetAsset>> BindResourceConfigViewModelAsync(
    Container& container, Resource resource) {
    return ExtensionsContainer::BindValueResourceAsync<ConfigViewModelWidgetAsset>(container,
                                                                                   std::move(resource));
}

Binder<ProviderValueResource<ComponentViewWidget>> BindResourceComponentView(Container& container,
                                                                             std::string_view path) {
    return ExtensionsContainer::BindValueResource<ComponentViewWidget>(container, std::string(path));
}

Binder<IBuilderViewModelWidget> BindBuilderViewModel(Container& container,
                                                     std::function<void(Container&)> resolveBuilders) {
    // The callback is copied into the lambda, so the installation does not depend on the caller's
    // argument still being alive.
    return container.BindSubContainer<IBuilderViewModelWidget>([resolveBuilders](Container& sub) {
        // An empty function, which is the default, adds nothing.
        if (resolveBuilders) resolveBuilders(sub);
        sub.Bind<BuilderViewModelWidget>().As<IBuilderViewModelWidget>();
    });
}

}  // namespace jigsaw::DiExtensions
