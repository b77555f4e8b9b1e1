#pragma once

#include "engine/di/container.hpp"
#include "engine/scene/context.hpp"
#include "support/window_test.hpp"
#include "ui/installer_app_routing.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/active_view.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_condition_resolve.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw {

/// Windows, navigation and the builder of view models, with the active view as its only kind of widget. A
/// test binds what its configurations name in `project` before it first uses them.
class ScreenTest : public WindowTest {
protected:
    /// Where the scenes that navigation can load are written.
    static constexpr const char* ScenesAddress = "config/test_scenes";

    ScreenTest() {
        project.Bind<EventBus>().As<IEventBus>();
        BindResolvers<ISubBuilderViewModel, IBuilderContextViewModel, IConditionContext, IProviderWidgetId>(
            project);
        project.Bind<ProviderConditionResolve>().As<IProviderConditionResolve>();
        DiExtensions::BindBuilderViewModel(project);
        DiExtensions::BindSubBuilder<SubBuilderViewModelContext>(project);
        WidgetKindActiveView::BindChain(project);
        WidgetKindActiveView::BindSubBuilder(project);
        DiExtensions::BindSubBuilder<SubBuilderViewModelCustomBuilders>(project);
        InstallerAppRoutingCore::Install(project,
                                         {Resource::Catalog(ScenesAddress, Resource::ObjectType::DataAsset)});
    }

    static ConfigViewModelPtr Config(const std::string& yaml) {
        return YamlReader().Read<std::shared_ptr<ConfigViewModelWidgetAsset>>(
            YamlNode::Parse(yaml, "config"));
    }

    ViewModelPtr Build(const std::string& yaml = "{}", ContextPtr context = {},
                       IViewModelWidget* parent = {}) {
        return project.Resolve<IBuilderViewModelWidget>().Build(std::move(context), Config(yaml), parent);
    }

    IServiceNavigation& Navigation() { return project.Resolve<IServiceNavigation>(); }

    /// Through navigation, until it is shown.
    Handle<WindowWidgets> Show(const std::string& key, ViewModelPtr viewModel = {}) {
        return engine.Await(Navigation().ShowWindow(key, viewModel ? viewModel : Build()));
    }

    Container& project = ProjectContainer();
};

}  // namespace jigsaw
