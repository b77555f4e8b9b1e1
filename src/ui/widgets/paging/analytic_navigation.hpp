#pragma once

#include <string_view>

#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/widgets/paging/service_analytic_navigation.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// Lets the modules of any window report whether a page's badge is on show.
class ComponentViewModuleAnalyticNavigation final : public IComponentViewModelWidget,
                                                    public IComponentRootOnly {
public:
    /// By its builder, at every build; the service is forgotten when the component is disposed.
    void OnSpawn(IServiceAnalyticNavigation& serviceAnalyticNavigation) {
        _serviceAnalyticNavigation = &serviceAnalyticNavigation;
    }

    void SetNotificationState(std::string_view key, bool isActive) {
        if (_serviceAnalyticNavigation) _serviceAnalyticNavigation->SetNotificationState(key, isActive);
    }

    void Dispose() override {
        _serviceAnalyticNavigation = nullptr;
        IComponentViewModelWidget::Dispose();
    }

private:
    IServiceAnalyticNavigation* _serviceAnalyticNavigation = nullptr;
};

class BuilderViewModelAnalyticNavigation final : public SubBuilderViewModel {
public:
    explicit BuilderViewModelAnalyticNavigation(IServiceAnalyticNavigation& service) : _service(service) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        GetOrCreateComponent<ComponentViewModuleAnalyticNavigation>(viewModel).OnSpawn(_service);
    }

private:
    IServiceAnalyticNavigation& _service;
};

struct KeyAnalyticNotifications {
    /// The context property that names a badge's page.
    static constexpr const char* KeyNotification = "property_item_notification";
};

/// On a menu item's badge: reports that the badge of the page that its context names is on show, from the end
/// of its show to the start of its hide.
class ModuleComponentNotification final : public WindowComponentModule, public IPassViewModel {
public:
    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override;
    void OnShowEnd() override { Report(true); }
    void OnHideBegin() override { Report(false); }

private:
    void Report(bool shown);

    ViewModelPtr _viewModel;
};

}  // namespace jigsaw::inline ui
