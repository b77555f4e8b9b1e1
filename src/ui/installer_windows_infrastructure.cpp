/*
 * Fills a container with what the building of view models needs: conditions, two shared services,
 * the handler chains of the widget kinds, the resolvers for types named in configurations, and the
 * sub-builders. `InstallBindings` is the entry; it calls the helpers of the unnamed namespace and
 * then the binders of `DiExtensions`. `BindSubBuilders`, at the end, fixes the sequence in which a
 * view model is put together, so its lines cannot be reordered freely.
 */
#include "ui/installer_windows_infrastructure.hpp"

#include "ui/viewmodels/core/active_view.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/conditions_device.hpp"
#include "ui/viewmodels/core/provider_condition_resolve.hpp"
#include "ui/widgets/actions/config_view_model_actions.hpp"
#include "ui/widgets/audio_haptic/component_view_model_audio.hpp"
#include "ui/widgets/checkbox/component_checkbox.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/dropdown/component_dropdown.hpp"
#include "ui/widgets/graphics/component_view_model_graphics.hpp"
#include "ui/widgets/graphics/container_load_sprite.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/input/component_input.hpp"
#include "ui/widgets/input/container_input.hpp"
#include "ui/widgets/label/component_view_model_label.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/linker/component_linker.hpp"
#include "ui/widgets/list/component_view_model_list.hpp"
#include "ui/widgets/list/list_item_source.hpp"
#include "ui/widgets/list/provider_list.hpp"
#include "ui/widgets/paging/analytic_navigation.hpp"
#include "ui/widgets/paging/component_view_model_paging.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/widgets/tools/service_currency_symbol.hpp"

namespace jigsaw::inline ui {
namespace {

// Bound without `As`, unlike the two services in `InstallBindings`, so no interface is named for
// them here.
void BindConditions(Container& container) {
    container.Bind<ConditionDeviceTypeTablet>();
    container.Bind<ConditionDeviceTypePhone>();
    container.Bind<ConditionPlatformAndroid>();
    container.Bind<ConditionPlatformIos>();
}

/// Each chain is a list in binding order, and its handlers are asked in that order.
void BindHandlerChains(Container& container) {
    // Linker, audio and haptic are missing on purpose of structure: they have a sub-builder below
    // but bind no chain here. A kind that gains a chain needs a line in this function as well as
    // one in `BindSubBuilders`.
    WidgetKindLabels::BindChain(container);
    WidgetKindActions::BindChain(container);
    WidgetKindList::BindChain(container);
    WidgetKindGraphics::BindChain(container);
    WidgetKindListItemSource::BindChain(container);
    WidgetKindCheckboxes::BindChain(container);
    WidgetKindDropdown::BindChain(container);
    WidgetKindInput::BindChain(container);
    WidgetKindPaging::BindChain(container);
    WidgetKindActiveView::BindChain(container);
}

/// What configurations name by type.
void BindTypeResolvers(Container& container) {
    // What puts a type in this list is only that a configuration can name it, which is why
    // sub-builders, providers, containers, conditions and commands stand side by side. A new
    // interface of that sort has to be added here, or this installer binds no resolver for it.
    BindResolvers<ISubBuilderViewModel, IBuilderContextViewModel, IProviderGraphicsByContainerLoad,
                  IProviderGraphicsColorByContext, IProviderGraphicsResource,
                  IProviderGraphicsByLocalizationConfig, IProviderLabelValue, IProviderViewModelsList,
                  IProviderViewModelsListDynamicFetch, IProviderListItemSourceByContext, IContainerCheckbox,
                  ICommandActionWidget, IProviderContainerPaging, IProviderPagingFromStaticConfig,
                  IProviderModelPageToShow, IConditionContext, IProviderCheckbox, IProviderListStatic,
                  IContainerInput, IProviderInput, IProviderWidgetId, IContainerDropdown>(container);
}

}  // namespace

void InstallerWindowsInfrastructure::InstallBindings(Container& container) {
    BindConditions(container);
    container.Bind<ProviderConditionResolve>().As<IProviderConditionResolve>();
    container.Bind<ServiceCurrencySymbol>().As<IServiceCurrencySymbol>();
    BindHandlerChains(container);
    // Paging and lists are the two kinds with providers bound apart from their chains and
    // sub-builders.
    WidgetKindPaging::BindSharedProviders(container);
    WidgetKindList::BindSharedProviders(container);
    container.Bind<FactoryContainerLoadFromResource>().As<IFactoryContainerLoadFromResource>();
    BindTypeResolvers(container);
    DiExtensions::BindBuilderViewModel(container);
    DiExtensions::BindSubBuilders(container);
}

}  // namespace jigsaw::inline ui

namespace jigsaw::DiExtensions {

// The order of a build: the context is complete before any kind reads it, paging comes before the lists,
// and custom builders can read and extend what the kinds have made.
void BindSubBuilders(Container& container) {
    // A new kind belongs after the context and before the custom builders. For a list with pages,
    // for example, the context is made first, paging second and the list third, so the list can
    // rely on both.
    BindSubBuilder<SubBuilderViewModelContext>(container);
    WidgetKindPaging::BindSubBuilder(container);
    WidgetKindList::BindSubBuilder(container);
    WidgetKindDropdown::BindSubBuilder(container);
    WidgetKindActions::BindSubBuilder(container);
    WidgetKindCheckboxes::BindSubBuilder(container);
    WidgetKindGraphics::BindSubBuilder(container);
    WidgetKindLabels::BindSubBuilder(container);
    WidgetKindLinker::BindSubBuilder(container);
    WidgetKindListItemSource::BindSubBuilder(container);
    WidgetKindAudio::BindSubBuilder(container);
    WidgetKindActiveView::BindSubBuilder(container);
    WidgetKindInput::BindSubBuilder(container);
    WidgetKindHaptic::BindSubBuilder(container);
    // Stands after the widget kinds, so it runs on what they have made, yet before the custom
    // builders, which keep the last word.
    BindSubBuilder<BuilderViewModelAnalyticNavigation>(container);
    BindSubBuilder<SubBuilderViewModelCustomBuilders>(container);
}

}  // namespace jigsaw::DiExtensions
