/*
 * Lists the tag categories, opens a screen for one tag and fills it with that tag's level cards.
 * The tag travels as ComponentContextTagId in view model contexts: the category list puts it
 * there, the item command reads it back, and CommandShowScreenTag puts it in a new context for the
 * window. The level list, name label, icon and analytics read it through TagOf from the context
 * they are given. CommandTagItemOpenScreenTag needs the ICommandShowScreenTag that
 * InstallerScreenTag binds, so the categories depend on that installer too.
 */
#include "features/content/tags/screen_tag.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "app/values/provider_value_resource.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "events/conditions/condition.hpp"
#include "features/catalogue/tags/command_show_screen_tag.hpp"
#include "features/catalogue/tags/provider_categories.hpp"
#include "features/catalogue/tags/service_levels_tags.hpp"
#include "features/content/cards/builder_view_model_level.hpp"
#include "features/content/comparers_level.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "levels/service_levels.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/graphics/container_load_sprite.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/list/provider_list.hpp"
#include "ui/widgets/scroll/scroll_state.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {

void ConfigTagResources::Describe(Fields<ConfigTagResources>& fields) {
    fields("resourceIcon", &ConfigTagResources::resourceIcon);
}

// The pointer leads into _map, so it is good only while this object lives and its map is
// unchanged.
const ConfigTagResources* ContainerConfigTagResources::GetConfigByTag(const std::string& tag) const {
    const auto found = _map.find(tag);
    return found == _map.end() ? nullptr : &found->second;
}

void ContainerConfigTagResources::Describe(Fields<ContainerConfigTagResources>& fields) {
    // Stored under "tags", which every asset of it keeps.
    fields("tags", &ContainerConfigTagResources::_map);
}

JIGSAW_TYPE(ContainerConfigTagResources);

namespace {

// Gives back a copy, so the tag can be kept after the context is gone. The context must carry a
// ComponentContextTagId.
std::string TagOf(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextTagId>().Tag;
}

// Works in two steps: GetValue only builds a loader that holds the tag and this object as its
// source of resources, and GetResource finds the icon in the shared config. The wait for the
// config thus falls on the loading, not on GetValue.
class ProviderGraphicsTagIcon final : public Owner,
                                      public IProviderGraphicsByContainerLoad,
                                      public IProviderResource {
public:
    using ConfigProvider = IProviderValueAsync<std::shared_ptr<ContainerConfigTagResources>>;

    explicit ProviderGraphicsTagIcon(ConfigProvider& configTagResources)
        : _configTagResources(configTagResources) {}

    GraphicsLoader GetValue(const IContextViewModel& context) override {
        // The loader gets its own copy of the context, since the caller lends only a reference.
        // The copy needs the concrete type, so a context that is not a ContextViewModel makes the
        // cast throw std::bad_cast.
        return std::make_shared<ContainerLoadSpriteResource>(
            TagOf(context), *this,
            std::make_shared<ContextViewModel>(dynamic_cast<const ContextViewModel&>(context)), true);
    }

    Task<Resource> GetResource(ContextPtr context) override {
        const std::string tag = context ? TagOf(*context) : std::string();
        const std::shared_ptr<ContainerConfigTagResources> config = co_await _configTagResources.Value();
        // The provider has said why; an empty icon would pass for a tag that has none.
        if (!config) throw std::runtime_error("The icons of the tags could not be loaded");
        // entry points into config; the local shared pointer holds the map until the icon has been
        // copied into the result. A tag without an entry gives an empty Resource.
        const ConfigTagResources* entry = config->GetConfigByTag(tag);
        co_return entry ? entry->resourceIcon : Resource{};
    }

private:
    ConfigProvider& _configTagResources;
};

/// A category item is known by its tag.
class ProviderWidgetIdTag final : public IProviderWidgetId {
public:
    std::string GetWidgetId(const IContextViewModel& context) override { return TagOf(context); }
};

// Builds one item per offered category, in the order in which ProvideTags gives them. The context
// passed in plays no part, and items are appended to the list without clearing it.
class ProviderViewModelsCategories final : public IProviderViewModelsList {
public:
    ProviderViewModelsCategories(IProviderCategories& providerCategories,
                                 IProviderConfigViewModel& configViewModelWidget,
                                 IBuilderViewModelWidget& builderViewModelWidget,
                                 IServiceLevelsTags& serviceLevelsTags)
        : _providerCategories(providerCategories),
          _configViewModelWidget(configViewModelWidget),
          _builderViewModelWidget(builderViewModelWidget),
          _serviceLevelsTags(serviceLevelsTags) {}

    void GetList(const IContextViewModel&, IViewModelWidget& viewModelParent, ViewModelList& list,
                 ParamsListItemsGet) override {
        // The vector is borrowed from a pool and goes back at the end. Each item's context holds
        // its own copy of the tag, so it does not depend on the vector after Recycle.
        std::shared_ptr<std::vector<std::string>> tags = PoolList<std::string>::Spawn();
        _providerCategories.ProvideTags(*tags);
        for (const std::string& tag : *tags) {
            // A category is offered once some level carries it, daily or still hidden ones included.
            if (_serviceLevelsTags.GetLevelsIdsByTag(tag).empty()) continue;
            const ContextPtr context = MakeContext(ComponentContextTagId{.Tag = tag});
            list.push_back(
                _builderViewModelWidget.Build(context, _configViewModelWidget.Value(), &viewModelParent));
        }
        PoolList<std::string>::Recycle(tags);
    }

private:
    IProviderCategories& _providerCategories;
    IProviderConfigViewModel& _configViewModelWidget;
    IBuilderViewModelWidget& _builderViewModelWidget;
    IServiceLevelsTags& _serviceLevelsTags;
};

class CommandShowScreenTag final : public Owner, public ICommandShowScreenTag {
public:
    CommandShowScreenTag(IServiceNavigation& serviceNavigation, IBuilderViewModelWidget& builderViewModel,
                         IProviderConfigViewModelAsync& configViewModelWidget)
        : _serviceNavigation(serviceNavigation),
          _builderViewModel(builderViewModel),
          _configViewModelWidget(configViewModelWidget) {}

    // The tag is taken by value, so the coroutine has its own string across the waits. The
    // configuration is awaited first: if it is missing, the throw comes before navigation is
    // touched.
    Task<> Invoke(std::string tag) override {
        const ConfigViewModelPtr config = co_await _configViewModelWidget.Value();
        if (!config) throw std::runtime_error("The tag screen has no configuration");
        auto context = std::make_shared<ContextViewModel>();
        context->AddComponent(ComponentContextTagId{.Tag = tag});
        // The tag doubles as the page key, so the screens of two tags carry different scroll keys
        // although they share one window key.
        context->AddComponent(ComponentContextScrollKey{.PageKey = tag});
        co_await _serviceNavigation.ShowWindow(KeyWindow::WindowScreenTag,
                                               _builderViewModel.Build(context, config), true);
    }

private:
    IServiceNavigation& _serviceNavigation;
    IBuilderViewModelWidget& _builderViewModel;
    IProviderConfigViewModelAsync& _configViewModelWidget;
};

class CommandTagItemOpenScreenTag final : public ICommandActionWidget {
public:
    explicit CommandTagItemOpenScreenTag(ICommandShowScreenTag& commandShowScreenTag)
        : _commandShowScreenTag(commandShowScreenTag) {}

    // Not a coroutine itself: it passes on the task of the show command, which gets its own copy
    // of the tag. A null context asks for the screen of an empty tag.
    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        return _commandShowScreenTag.Invoke(context ? TagOf(*context) : std::string());
    }

private:
    ICommandShowScreenTag& _commandShowScreenTag;
};

/// Which levels a tag's screen lists.
class IHandlerTagLevels {
public:
    virtual ~IHandlerTagLevels() = default;
    virtual bool CanHandle(const IContextViewModel& context) const = 0;
    virtual void Provide(const IContextViewModel& context, std::vector<ModelLevel>& list) const = 0;
};

/// The levels of the tag that its condition keeps, in the comparer's order.
class HandlerTagLevels final : public IHandlerTagLevels {
public:
    HandlerTagLevels(IServiceLevels& serviceLevels, IServiceLevelsTags& serviceLevelsTags,
                     IComparer<ModelLevel>& comparer, ICondition<ModelLevel>& conditionLevel)
        : _serviceLevels(serviceLevels),
          _serviceLevelsTags(serviceLevelsTags),
          _comparer(comparer),
          _conditionLevel(conditionLevel) {}

    // Accepts every context, so a handler placed after this one is never reached; a more special
    // one has to come before it in the injected vector.
    bool CanHandle(const IContextViewModel&) const override { return true; }

    // Replaces what the list held, so a reused vector does no harm. Each level is tested before it
    // is moved into the list, and the sort runs once over those kept: of a, b and c where b fails
    // the condition, only a and c are sorted.
    void Provide(const IContextViewModel& context, std::vector<ModelLevel>& list) const override {
        list.clear();
        for (const std::string& id : _serviceLevelsTags.GetLevelsIdsByTag(TagOf(context))) {
            ModelLevel level = _serviceLevels.GetModelLevel(id);
            if (_conditionLevel.IsSatisfiedBy(level)) list.push_back(std::move(level));
        }
        _comparer.Sort(list);
    }

private:
    IServiceLevels& _serviceLevels;
    IServiceLevelsTags& _serviceLevelsTags;
    IComparer<ModelLevel>& _comparer;
    ICondition<ModelLevel>& _conditionLevel;
};

class ProviderViewModelsLevelsScreenTag final : public IProviderViewModelsList {
public:
    ProviderViewModelsLevelsScreenTag(std::vector<IHandlerTagLevels*> handlers,
                                      IBuilderViewModelLevel& builderViewModelLevel,
                                      IProviderConfigViewModel& configViewModelLevel)
        : _handlers(std::move(handlers)),
          _builderViewModelLevel(builderViewModelLevel),
          _configViewModelLevel(configViewModelLevel) {}

    // The first handler that accepts the context fills a pooled vector with levels, and one card
    // per level is appended to the list. Both early returns come before the vector is borrowed, so
    // they have nothing to recycle and leave the list as it was.
    void GetList(const IContextViewModel& contextParent, IViewModelWidget& viewModelParent,
                 ViewModelList& list, ParamsListItemsGet) override {
        IHandlerTagLevels* handler = nullptr;
        for (IHandlerTagLevels* candidate : _handlers)
            if (candidate->CanHandle(contextParent)) {
                handler = candidate;
                break;
            }
        if (!handler) {
            RirEreruv::Exception("handlerTagLevels is null");
            return;
        }
        const std::string tag = TagOf(contextParent);
        const ConfigViewModelPtr config = _configViewModelLevel.Value();
        if (!config) return;
        std::shared_ptr<std::vector<ModelLevel>> levels = PoolList<ModelLevel>::Spawn();
        handler->Provide(contextParent, *levels);
        for (const ModelLevel& level : *levels) {
            // The card's context starts from the level and then gets the screen's tag as
            // placementParam, the same for every card. The component is added before Build, which
            // is given the finished context.
            const ContextPtr context = _builderViewModelLevel.CreateContext(level, *config);
            // Without a placement the open-level command takes the page on view.
            context->AddComponent(
                ComponentContextPlacementStartPuzzle{.Placement = {.placement = {}, .placementParam = tag}});
            list.push_back(_builderViewModelLevel.Build(config, context, &viewModelParent));
        }
        PoolList<ModelLevel>::Recycle(levels);
    }

private:
    std::vector<IHandlerTagLevels*> _handlers;
    IBuilderViewModelLevel& _builderViewModelLevel;
    IProviderConfigViewModel& _configViewModelLevel;
};

struct KeyAnalyticScreenTag {
    static constexpr auto EventScreenTag = "category_current";
};

struct EventAnalyticScreenTagShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    static constexpr auto SubEventId = KeyAnalyticScreenTag::EventScreenTag;
    std::string _tag;
    /// True for shown.
    bool _state = false;

    void BuildEvent(IContainerEventParams& event) const {
        // Here tag is the JSON object being filled and _tag the name of the tag. The helper's
        // result is moved into the event, so the object is not to be used afterwards.
        Json tag = Json::Object();
        event.SetParam(SubEventId,
                       std::move(ExtensionsEventAnalytic::SetParamShowHideKey(tag, _tag, _state)));
    }
};

/// Reports the tag screen as it begins to show and to hide.
class ControllerAnalyticsScreenTag final : public Owner, public IInitializable, public IDisposable {
public:
    // Registers the window callbacks at once, hence the empty Initialize. The member is used in
    // the body because the parameter has been moved from by then, and it must point to a window
    // since it is dereferenced.
    ControllerAnalyticsScreenTag(Handle<WindowWidgets> window, IServiceAnalyticEvents& serviceAnalyticEvents)
        : _window(std::move(window)), _serviceAnalyticEvents(serviceAnalyticEvents) {
        WindowSystem::RegisterActions(*_window, this, WindowActions);
    }

    void Initialize() override {}

    // Takes off the same receiver and table that the constructor registered; the two calls must
    // stay matched, or the window would keep a callback into an object that is gone.
    void Dispose() override { WindowSystem::UnRegisterActions(_window.Get(), this, WindowActions); }

private:
    void OnShow() { Send(true); }
    void OnHide() { Send(false); }

    void Send(bool shown) {
        // The conditional makes a temporary pointer, which the const reference keeps alive until
        // the function ends. Without a window or view model the event is still sent, with an empty
        // tag.
        const ViewModelPtr& viewModel = _window ? _window->ViewModel() : nullptr;
        std::string tag = viewModel ? TagOf(*viewModel->Context()) : std::string();
        _serviceAnalyticEvents.SendEvent(
            EventAnalyticScreenTagShowHide{._tag = std::move(tag), ._state = shown});
    }

    Handle<WindowWidgets> _window;
    IServiceAnalyticEvents& _serviceAnalyticEvents;

    static constexpr WindowSystem::ReceiverAction<ControllerAnalyticsScreenTag> WindowActions[]{
        {WindowEvent::OnShowBegin, &ControllerAnalyticsScreenTag::OnShow},
        {WindowEvent::OnHideBegin, &ControllerAnalyticsScreenTag::OnHide},
    };
};

/// On the tag screen's own object.
class InstallerScreenTagAnalytics final : public Installer {
public:
    // Belongs on the object that carries WindowWidgets, which RequireComponent looks up there.
    // Nothing here asks for the controller by type, so NonLazy is needed to have it built and its
    // callbacks registered.
    void InstallBindings(Container& container) override {
        container.Bind<ControllerAnalyticsScreenTag>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

JIGSAW_TYPE(InstallerScreenTagAnalytics);

}  // namespace

std::string ProviderLabelTagName::GetValue(const IContextViewModel& context, IViewModelWidget&) {
    // Only the template is parsed, so braces inside a tag are copied as they stand. The tag "all"
    // gives the key "Tags.all".
    return _serviceLocalization.GetText(fmt::format(fmt::runtime(TemplateLocalizationKey), TagOf(context)));
}

void InstallerTagsResources::InstallBindings(Container& container) {
    ExtensionsContainer::BindValueResourceAsync<ContainerConfigTagResources>(container,
                                                                             containerConfigTagResources)
        .OnlyFor<ProviderGraphicsTagIcon>();
    container.Bind<ProviderGraphicsTagIcon>();
    container.Bind<ProviderLabelTagName>();
}

void InstallerScreenCategories::InstallBindings(Container& container) {
    // Both list providers ask for the same IProviderConfigViewModel type. OnlyFor gives this one
    // the config of a category item, and InstallerScreenTag does likewise for the level cards;
    // without it the two bindings would compete in a shared container.
    DiExtensions::BindResourceConfigViewModel(container, configViewModelItemTag)
        .OnlyFor<ProviderViewModelsCategories>();
    container.Bind<ProviderViewModelsCategories>();
    container.Bind<ProviderWidgetIdTag>();
    container.Bind<CommandTagItemOpenScreenTag>();
}

// Both parts must hold: a visible level of another type is dropped, and so is a regular level that
// is not visible. The category list asks only for some level id with the tag, so a screen can list
// fewer levels than the tag has.
std::shared_ptr<ICondition<ModelLevel>> InstallerScreenTag::ConditionLevelInTag(Container& container) {
    return std::make_shared<ConditionCombine<ModelLevel>>(
        ConditionLevelType(KeyLevelType::Regular).And(container.Resolve<IConditionLevelVisible>()));
}

// Builds the chain from the inside out: comparer and condition go to HandlerTagLevels, and the
// handler to the list provider. The card config is bound as an immediate value because GetList
// cannot wait, the screen's as an async one because Invoke awaits it.
void InstallerScreenTag::InstallBindings(Container& container) {
    container.Bind<ComparerModelLevelDefault>().As<IComparer<ModelLevel>>().OnlyFor<HandlerTagLevels>();
    container.BindMethod<ICondition<ModelLevel>>(&InstallerScreenTag::ConditionLevelInTag)
        .OnlyFor<HandlerTagLevels>();
    container.Bind<HandlerTagLevels>().As<IHandlerTagLevels>().OnlyFor<ProviderViewModelsLevelsScreenTag>();
    DiExtensions::BindResourceConfigViewModel(container, configViewModelItemLevel)
        .OnlyFor<ProviderViewModelsLevelsScreenTag>();
    container.Bind<ProviderViewModelsLevelsScreenTag>();
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModel)
        .OnlyFor<CommandShowScreenTag>();
    container.Bind<CommandShowScreenTag>().As<ICommandShowScreenTag>();
}

}  // namespace jigsaw::inline features
