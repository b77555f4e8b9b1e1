#include "ui/viewmodels/core/installer_windows_infrastructure.hpp"

#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/conditions_device.hpp"
#include "ui/widgets/active_view/active_view.hpp"

namespace jigsaw::inline ui {
namespace {

void BindConditions(Container& container) {
    container.Bind<ConditionDeviceTypeTablet>();
    container.Bind<ConditionDeviceTypePhone>();
    container.Bind<ConditionPlatformAndroid>();
    container.Bind<ConditionPlatformIos>();
}

/// Each binds its handlers, its resolvers and its sub-builder, so this is the order of a build: the context
/// is complete before any kind reads it, and custom builders can extend what the kinds have made.
void BindSubBuilders(Container& container) {
    BindSubBuilder<SubBuilderViewModelContext>(container);
    InstallerWidgetActiveView::Install(container);
    BindSubBuilder<SubBuilderViewModelCustomBuilders>(container);
}

}  // namespace

void InstallerWindowsInfrastructure::Install(Container& container) {
    BindConditions(container);
    BindResolvers<ISubBuilderViewModel, IBuilderContextViewModel, IConditionContext, IProviderWidgetId>(
        container);
    BindBuilderViewModel(container);
    BindSubBuilders(container);
}

}  // namespace jigsaw::inline ui
