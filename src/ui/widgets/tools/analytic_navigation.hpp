/*
 * Gives a widget's view model a component that passes badge states on to the navigation analytics
 * service. The builder attaches the component, and modules that find it on the view model then
 * report through it by page key.
 */
#pragma once

#include <string_view>

#include "services/device/service_analytic_navigation.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"

namespace jigsaw::inline ui {

/// Lets the modules of any window report whether a page's badge is on show.
class ComponentViewModuleAnalyticNavigation final : public IComponentViewModelWidget,
                                                    public IComponentRootOnly {
public:
    explicit ComponentViewModuleAnalyticNavigation(IServiceAnalyticNavigation& service) : _service(service) {}

    void SetNotificationState(std::string_view key, bool isActive) {
        _service.SetNotificationState(key, isActive);
    }

private:
    // Held by reference, so the service must outlive each view model that carries this component,
    // even after the builder is gone.
    IServiceAnalyticNavigation& _service;
};

class BuilderViewModelAnalyticNavigation final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelAnalyticNavigation(IServiceAnalyticNavigation& service) : _service(service) {}

    void Build(ViewModelWidget& viewModel, ContextViewModel&, const ConfigViewModelWidgetAsset&) override {
        // Building the same view model again keeps the component it already has.
        if (!viewModel.HasComponent<ComponentViewModuleAnalyticNavigation>())
            viewModel.AddComponent(std::make_shared<ComponentViewModuleAnalyticNavigation>(_service));
    }

private:
    IServiceAnalyticNavigation& _service;
};

}  // namespace jigsaw::inline ui
