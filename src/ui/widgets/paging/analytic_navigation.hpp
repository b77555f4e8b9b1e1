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
    /// Handed by its builder; forgotten when disposed.
    IServiceAnalyticNavigation* Service = nullptr;

    void SetNotificationState(std::string_view key, bool isActive) {
        if (Service) Service->SetNotificationState(key, isActive);
    }

    void Dispose() override {
        Service = nullptr;
        IComponentViewModelWidget::Dispose();
    }
};

class BuilderViewModelAnalyticNavigation final : public SubBuilderViewModel {
public:
    explicit BuilderViewModelAnalyticNavigation(IServiceAnalyticNavigation& service) : _service(service) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        GetOrCreateComponent<ComponentViewModuleAnalyticNavigation>(viewModel).Service = &_service;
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
