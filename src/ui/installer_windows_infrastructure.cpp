#include "ui/installer_windows_infrastructure.hpp"

#include "ui/viewmodels/core/active_view.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/conditions_device.hpp"
#include "ui/viewmodels/core/provider_condition_resolve.hpp"
#include "ui/widgets/actions/config_view_model_actions.hpp"
#include "ui/widgets/audio_haptic/component_view_model_audio.hpp"
#include "ui/widgets/checkbox/component_checkbox.hpp"
#include "ui/widgets/dropdown/component_dropdown.hpp"
#include "ui/widgets/graphics/component_view_model_graphics.hpp"
#include "ui/widgets/input/component_input.hpp"
#include "ui/widgets/label/component_view_model_label.hpp"
#include "ui/widgets/linker/component_linker.hpp"
#include "ui/widgets/list/component_view_model_list.hpp"
#include "ui/widgets/paging/analytic_navigation.hpp"
#include "ui/widgets/paging/component_view_model_paging.hpp"
#include "ui/widgets/tools/service_currency_symbol.hpp"

namespace jigsaw::inline ui {
namespace {

void BindConditions(Container& container) {
    container.Bind<ConditionDeviceTypeTablet>();
    container.Bind<ConditionDeviceTypePhone>();
    container.Bind<ConditionPlatformAndroid>();
    container.Bind<ConditionPlatformIos>();
}

}  // namespace

void InstallerWindowsInfrastructure::Install(Container& container) {
    BindConditions(container);
    container.Bind<ProviderConditionResolve>().As<IProviderConditionResolve>();
    container.Bind<ServiceCurrencySymbol>().As<IServiceCurrencySymbol>();
    BindResolvers<ISubBuilderViewModel, IBuilderContextViewModel, IConditionContext, IProviderWidgetId>(
        container);
    DiExtensions::BindBuilderViewModel(container);
    DiExtensions::BindSubBuilders(container);
}

}  // namespace jigsaw::inline ui

namespace jigsaw::DiExtensions {

// Each binds its handlers, its resolvers and its sub-builder, so this is the order of a build: the context
// is complete before any kind reads it, and custom builders can extend what the kinds have made.
void BindSubBuilders(Container& container) {
    BindSubBuilder<SubBuilderViewModelContext>(container);
    InstallerWidgetPaging::Install(container);
    InstallerWidgetList::Install(container);
    InstallerWidgetDropdown::Install(container);
    InstallerWidgetActions::Install(container);
    InstallerWidgetCheckboxes::Install(container);
    InstallerWidgetGraphics::Install(container);
    InstallerWidgetLabels::Install(container);
    InstallerWidgetLinker::Install(container);
    InstallerWidgetListItemSource::Install(container);
    InstallerWidgetAudio::Install(container);
    InstallerWidgetActiveView::Install(container);
    InstallerWidgetInput::Install(container);
    InstallerWidgetHaptic::Install(container);
    BindSubBuilder<BuilderViewModelAnalyticNavigation>(container);
    BindSubBuilder<SubBuilderViewModelCustomBuilders>(container);
}

}  // namespace jigsaw::DiExtensions
