#include "ui/widgets/paging/analytic_navigation.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

void ModuleComponentNotification::CleanupViewModel() {
    Report(false);
    _viewModel = nullptr;
}

void ModuleComponentNotification::Report(bool shown) {
    if (!_viewModel) return;
    const ContextPtr& context = _viewModel->Context();
    const std::optional<std::string> keyPage =
        context ? context->GetProperty(KeyAnalyticNotifications::KeyNotification) : std::nullopt;
    // Without a page to speak for, it stays silent until it is given another view model.
    if (!keyPage) {
        _viewModel = nullptr;
        return;
    }
    if (const auto navigation = _viewModel->GetComponent<ComponentViewModuleAnalyticNavigation>())
        navigation->SetNotificationState(*keyPage, shown);
}

JIGSAW_TYPE(ModuleComponentNotification);

}  // namespace jigsaw::inline ui
