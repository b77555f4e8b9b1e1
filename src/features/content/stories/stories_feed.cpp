/*
 * Turns the saved story profiles into the items of a row and opens the stories screen from them.
 * ProviderListStoriesFeed settles the order and puts each profile into its item's context, and the
 * label, icon, share and condition classes read it from there. Names and icons are looked up
 * through lists of handlers, where the first answer that is not empty wins. CommandOpenStories
 * hands an item's profile and the row's order to CommandShowScreenStories, which builds the
 * window's view model and shows it. The classes borrow their services and handlers by reference or
 * raw pointer, so those must outlive them.
 */
#include "features/content/stories/stories_feed.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "app/values/provider_value_resource.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/content/tags/screen_tag.hpp"
#include "features/shell/app_routing/navigate_back.hpp"
#include "features/shell/key_window.hpp"
#include "services/audio_localization/localization/key_localization.hpp"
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
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {

// A missing map, a missing entry and an entry that holds null all fall back to configDefault. That
// is returned as it stands, so the result is null when configDefault was not set.
std::shared_ptr<ConfigViewModelWidgetAsset> ConfigViewModelProfileStories::GetConfigViewModel(
    const std::string& profileId) const {
    if (_items) {
        const auto found = _items->find(profileId);
        if (found != _items->end() && found->second) return found->second;
    }
    return configDefault;
}

void ConfigViewModelProfileStories::Describe(Fields<ConfigViewModelProfileStories>& fields) {
    fields("configDefault", &ConfigViewModelProfileStories::configDefault);
    fields("_items", &ConfigViewModelProfileStories::_items);
}

JIGSAW_TYPE(ConfigViewModelProfileStories);

/// One answer for each profile type; none or empty where the type is another's.
class IHandlerLabelProfileStoriesName {
public:
    virtual ~IHandlerLabelProfileStoriesName() = default;
    virtual std::optional<std::string> GetLabel(const ModelProfileStories& model) = 0;
};

namespace {

// Names a Regular profile by a localization key made from its id; any other type gets none, which
// sends the search on to the next handler.
class HandlerLabelProfileStoriesNameRegular final : public IHandlerLabelProfileStoriesName {
public:
    explicit HandlerLabelProfileStoriesNameRegular(IServiceLocalization& localization)
        : _localization(localization) {}

    std::optional<std::string> GetLabel(const ModelProfileStories& model) override {
        if (model.ProfileType != KeyProfileType::Regular) return std::nullopt;
        // fmt::runtime puts off the check of the template until this call. A malformed template,
        // or one that asks for more than the single argument, throws fmt::format_error here
        // instead of failing to compile.
        return _localization.GetText(
            fmt::format(fmt::runtime(ProviderLabelTagName::TemplateLocalizationKey), model.ProfileId));
    }

private:
    IServiceLocalization& _localization;
};

// All Daily profiles share one fixed phrase, so the profile's id plays no part in the name.
class HandlerLabelProfileStoriesNameDaily final : public IHandlerLabelProfileStoriesName {
public:
    explicit HandlerLabelProfileStoriesNameDaily(IServiceLocalization& localization)
        : _localization(localization) {}

    std::optional<std::string> GetLabel(const ModelProfileStories& model) override {
        if (model.ProfileType != KeyProfileType::Daily) return std::nullopt;
        return _localization.GetText(KeyLocalization::PhrasesDaily);
    }

private:
    IServiceLocalization& _localization;
};

// Asks the handlers in the order of the vector and stops at the first usable name. The pointers
// are not owned and are used without a null check, so the vector must hold valid handlers only.
class ProviderLabelProfileStoriesName final : public IProviderLabelProfileStoriesName {
public:
    explicit ProviderLabelProfileStoriesName(std::vector<IHandlerLabelProfileStoriesName*> handlers)
        : _handlers(std::move(handlers)) {}

    std::optional<std::string> GetLabel(const ModelProfileStories& model) override {
        for (IHandlerLabelProfileStoriesName* handler : _handlers) {
            std::optional<std::string> label = handler->GetLabel(model);
            // An empty text counts as no answer, the same as none, so a later handler can still
            // name the profile. Callers therefore get either a name with text in it or none.
            if (label && !label->empty()) return label;
        }
        return std::nullopt;
    }

private:
    std::vector<IHandlerLabelProfileStoriesName*> _handlers;
};

// Finds a Regular profile's icon in the tag configuration, with the profile's id used as the tag.
// A configuration that is null and a tag without an entry both give the empty resource.
class HandlerIconProfileStoriesRegular final : public Owner, public IHandlerIconProfileStories {
public:
    using ConfigProvider = IProviderValueAsync<std::shared_ptr<ContainerConfigTagResources>>;

    explicit HandlerIconProfileStoriesRegular(ConfigProvider& config) : _config(config) {}

    // The model is taken by value because this is a coroutine: a reference could dangle once it
    // has been suspended at the await below.
    Task<Resource> GetIcon(ModelProfileStories model) override {
        // The type is checked before the await, so a profile of another type does not wait for the
        // tag configuration.
        if (model.ProfileType != KeyProfileType::Regular) co_return Resource{};
        // The local shared pointer keeps the container alive while the raw entry pointer taken
        // from it is read, so it must stay in scope until the icon has been copied out.
        const std::shared_ptr<ContainerConfigTagResources> config = co_await _config.Value();
        const ConfigTagResources* entry = config ? config->GetConfigByTag(model.ProfileId) : nullptr;
        co_return entry ? entry->resourceIcon : Resource{};
    }

private:
    ConfigProvider& _config;
};

// Holds its own copy of the daily configuration, so the installer's options need not live on.
// Nothing is awaited, as the icon is already at hand.
class HandlerIconProfileStoriesDaily final : public Owner, public IHandlerIconProfileStories {
public:
    explicit HandlerIconProfileStoriesDaily(ConfigResourcesDaily config) : _config(std::move(config)) {}

    Task<Resource> GetIcon(ModelProfileStories model) override {
        co_return model.ProfileType == KeyProfileType::Daily ? _config.icon : Resource{};
    }

private:
    ConfigResourcesDaily _config;
};

class ProviderIconProfileStories final : public Owner, public IProviderIconProfileStories {
public:
    explicit ProviderIconProfileStories(std::vector<IHandlerIconProfileStories*> handlers)
        : _handlers(std::move(handlers)) {}

    // The handlers are awaited one after another, not side by side, and those after the first icon
    // are not asked. Each gets its own copy of the model, so the next one still sees it whole.
    Task<Resource> GetIcon(ModelProfileStories model) override {
        for (IHandlerIconProfileStories* handler : _handlers) {
            Resource icon = co_await handler->GetIcon(model);
            if (!icon.IsEmpty()) co_return icon;
        }
        co_return Resource{};
    }

private:
    std::vector<IHandlerIconProfileStories*> _handlers;
};

// The context must hold ComponentContextProfileStories. Code that may meet a context without it
// has to use TryGetComponent, as ConditionProfileStoriesCountMany does. The profile is returned as
// a copy, so it does not depend on the context afterwards.
ModelProfileStories ProfileOf(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextProfileStories>().ModelProfile;
}

/// An item of the row is known by its profile.
class ProviderWidgetIdProfileStories final : public IProviderWidgetId {
public:
    // The ids are distinct within the row only while the order names each profile once.
    std::string GetWidgetId(const IContextViewModel& context) override {
        return ProfileOf(context).ProfileId;
    }
};

/// The row's profiles, taken when it is built.
class BuilderContextListStoriesFeed final : public IBuilderContextViewModel {
public:
    explicit BuilderContextListStoriesFeed(IProviderOrderStoriesProfiles& order) : _order(order) {}

    // GetList reads this component when the row's state is Shown, so it has to be in the row's
    // context before such a call. In any other state GetList fetches the order itself.
    void Build(IContextViewModel& context, const IConfigViewModelWidget&) override {
        context.AddComponent(ComponentContextListOrderProfileStories{.Order = _order.GetOrderProfiles()});
    }

private:
    IProviderOrderStoriesProfiles& _order;
};

class ProviderListStoriesFeed final : public IProviderViewModelsList {
public:
    using ConfigProvider = IProviderValue<std::shared_ptr<ConfigViewModelProfileStories>>;

    ProviderListStoriesFeed(IServiceLevelContentStories& stories, IBuilderViewModelWidget& builder,
                            ConfigProvider& config, IProviderOrderStoriesProfiles& order)
        : _stories(stories), _builder(builder), _config(config), _order(order) {}

    // Settles the order first, stores it in the row's context, then appends one view model for
    // each profile. The list is only added to here, never cleared.
    void GetList(const IContextViewModel& contextParent, IViewModelWidget& viewModelParent,
                 ViewModelList& list, ParamsListItemsGet params) override {
        std::vector<std::string> order;
        if (params.StateList == ObjectState::Shown) {
            // A refresh of the shown row keeps the order and the profiles that it was shown with, and brings
            // nothing up to date; a new profile waits until the row is shown again. But the day's content may
            // have been drawn anew since, and a profile that is no longer saved leaves: its stories would
            // close as soon as they opened.
            order = contextParent.GetComponent<ComponentContextListOrderProfileStories>().Order;
            const auto saved = _stories.GetStatesProfiles();
            // With the order a, b, c and only a, c and d saved, the row becomes a, c: b is dropped
            // and d is not added. When there are no saved states at all, every id goes and the row
            // is left without items.
            std::erase_if(order, [&saved](const std::string& id) { return !saved || !saved->contains(id); });
        } else {
            order = _order.GetOrderProfiles();
        }
        // The order is written back so that the next refresh of the shown row starts from it. The
        // parent comes in as const, hence the cast, which is valid only while the context object
        // itself was not created const. This happens before the configuration is checked, so the
        // order is stored even when no items can be built.
        const_cast<IContextViewModel&>(contextParent)
            .AddComponent(ComponentContextListOrderProfileStories{.Order = order});
        const std::shared_ptr<ConfigViewModelProfileStories> config = _config.Value();
        if (!config) return;
        for (const std::string& profileId : order) {
            // Each item carries the whole order and not just its own id, since CommandOpenStories
            // has only the item's context to tell the stories screen which profiles to move
            // through.
            const ContextPtr context = MakeContext(
                ComponentContextProfileStories{.ModelProfile = _stories.GetModelProfile(profileId)},
                ComponentContextOrderProfiles{.OrderProfiles = order});
            // An item that could not be built is left out, so the list can be shorter than the
            // order. Its id stays in the OrderProfiles of the other items.
            if (ViewModelPtr item =
                    _builder.Build(context, config->GetConfigViewModel(profileId), &viewModelParent))
                list.push_back(std::move(item));
        }
    }

private:
    IServiceLevelContentStories& _stories;
    IBuilderViewModelWidget& _builder;
    ConfigProvider& _config;
    IProviderOrderStoriesProfiles& _order;
};

class ProviderLabelProfileName final : public IProviderLabelValueString {
public:
    explicit ProviderLabelProfileName(IProviderLabelProfileStoriesName& names) : _names(names) {}

    // A profile that no handler names is shown with an empty text.
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return _names.GetLabel(ProfileOf(context)).value_or(std::string());
    }

private:
    IProviderLabelProfileStoriesName& _names;
};

/// 0..1: the share of the profile's stories not seen yet.
class ProviderLabelPercentageStoriesNonSeen final : public IProviderLabelValueFloat {
public:
    explicit ProviderLabelPercentageStoriesNonSeen(IServiceLevelContentStories& stories)
        : _stories(stories) {}

    float GetValue(const IContextViewModel& context) override {
        const std::optional<StateProfileStories> state = _stories.GetState(ProfileOf(context).ProfileId);
        if (!state) return 0;
        const int count = state->GetCountStories();
        // Guards the division below against a count of zero. The result 0 is the same as for a
        // profile whose stories have all been seen.
        if (count == 0) return 0;
        // With 4 stories of which 1 is seen, this is 1 - 1/4 = 0.75. Both counts are cast first,
        // as integer division would give 0 for every share below one.
        return 1.0F - static_cast<float>(state->GetCountStoriesSeen()) / static_cast<float>(count);
    }

private:
    IServiceLevelContentStories& _stories;
};

// Plays two parts: GetValue hands out a loader and names this object as its source, and
// GetResource answers when that loader asks for the icon. The provider must therefore stay alive
// as long as its loaders may ask.
class ProviderGraphicsProfileIcon final : public IProviderGraphicsByContainerLoad, public IProviderResource {
public:
    explicit ProviderGraphicsProfileIcon(IProviderIconProfileStories& icons) : _icons(icons) {}

    GraphicsLoader GetValue(const IContextViewModel& context) override {
        const ModelProfileStories model = ProfileOf(context);
        // The loader gets a new context that holds only a copy of the profile, which is all
        // GetResource needs, so the load does not lean on the item's own context.
        return std::make_shared<ContainerLoadSpriteResource>(
            model.ProfileId, *this, MakeContext(ComponentContextProfileStories{.ModelProfile = model}), true);
    }

    Task<Resource> GetResource(ContextPtr context) override {
        // A null context is turned into a default profile instead of being dereferenced, and the
        // icon handlers decide what that one gets.
        return _icons.GetIcon(context ? ProfileOf(*context) : ModelProfileStories{});
    }

private:
    IProviderIconProfileStories& _icons;
};

class ConditionProfileStoriesCountMany final : public Condition<IContextViewModel> {
public:
    explicit ConditionProfileStoriesCountMany(IServiceLevelContentStories& stories) : _stories(stories) {}

    // Can be asked of a context without a profile, and then answers false, as it does for an empty
    // id or a profile without saved state. One story is not enough; two are.
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        const std::optional<ComponentContextProfileStories> profile =
            context.TryGetComponent<ComponentContextProfileStories>();
        if (!profile || profile->ProfileId().empty()) return false;
        const std::optional<StateProfileStories> state = _stories.GetState(profile->ProfileId());
        return state && state->GetCountStories() > 1;
    }

private:
    IServiceLevelContentStories& _stories;
};

/// Every story seen; also for a profile that has no stories or no saved state, which has nothing unseen.
class ConditionStoriesProfileSeen final : public Condition<IContextViewModel> {
public:
    explicit ConditionStoriesProfileSeen(IServiceLevelContentStories& stories) : _stories(stories) {}

    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        const std::optional<StateProfileStories> state = _stories.GetState(ProfileOf(context).ProfileId);
        // With 3 stories, 3 seen gives true and 2 seen gives false. It holds in the same cases
        // where ProviderLabelPercentageStoriesNonSeen gives 0, and the two should be changed
        // together.
        return !state || state->GetCountStories() == state->GetCountStoriesSeen();
    }

private:
    IServiceLevelContentStories& _stories;
};

class CommandOpenStories final : public ICommandActionWidget {
public:
    explicit CommandOpenStories(ICommandShowScreenStories& showScreen) : _showScreen(showScreen) {}

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        // Without an item's context the screen is still opened, with no profile selected and an
        // empty order.
        if (!context) return _showScreen.Invoke({}, {});
        // Both values are passed by value, so the task returned does not depend on this context
        // staying alive.
        return _showScreen.Invoke(ProfileOf(*context).ProfileId,
                                  context->GetComponent<ComponentContextOrderProfiles>().OrderProfiles);
    }

private:
    ICommandShowScreenStories& _showScreen;
};

class CommandShowScreenStories final : public Owner, public ICommandShowScreenStories {
public:
    CommandShowScreenStories(IServiceNavigation& navigation, IBuilderViewModelWidget& builder,
                             IProviderConfigViewModelAsync& config)
        : _navigation(navigation), _builder(builder), _config(config) {}

    // The context is made before the first await; the view model can only be built once the
    // configuration has arrived. It has no parent, being the window's own.
    Task<> Invoke(std::string profileIdSelected, std::vector<std::string> orderProfiles) override {
        const ContextPtr context = CreateContext(std::move(profileIdSelected), std::move(orderProfiles));
        const ConfigViewModelPtr config = co_await _config.Value();
        // Thrown before ShowWindow is called, so a missing configuration leaves the navigation as
        // it was.
        if (!config) throw std::runtime_error("The stories screen has no configuration");
        co_await _navigation.ShowWindow(KeyWindow::WindowScreenStories,
                                        _builder.Build(context, config, nullptr), true);
    }

private:
    // Both arguments are profile ids, although the component's field and the second parameter
    // speak of tags.
    static ContextPtr CreateContext(std::string profileIdSelected, std::vector<std::string> orderTags) {
        return MakeContext(ComponentContextProfileIdSelected{.Tag = std::move(profileIdSelected)},
                           ComponentContextOrderProfiles{.OrderProfiles = std::move(orderTags)},
                           ComponentContextButtonBack{});
    }

    IServiceNavigation& _navigation;
    IBuilderViewModelWidget& _builder;
    IProviderConfigViewModelAsync& _config;
};

}  // namespace

void InstallerStoriesUiResources::InstallBindings(Container& container,
                                                  const InstallerOptionsStoriesUiResources& options) {
    ExtensionsContainer::BindValueResourceAsync<ContainerConfigTagResources>(container,
                                                                             Resource::Catalog("config/tags"))
        .OnlyFor<HandlerIconProfileStoriesRegular>();
    container.Bind<HandlerIconProfileStoriesRegular>().As<IHandlerIconProfileStories>();
    // The daily icon comes from the installer's options and not from a binding, so it is passed as
    // an explicit argument.
    container.Bind<HandlerIconProfileStoriesDaily>().As<IHandlerIconProfileStories>().WithArguments(
        options.configResourcesDaily);
    container.Bind<ProviderIconProfileStories>().As<IProviderIconProfileStories>();
    // This interface is declared in this source file and not in the header, so a name for a
    // further profile type has to be added here. The two handlers answer for different types, so
    // their order does not affect the result.
    container.Bind<HandlerLabelProfileStoriesNameRegular>().As<IHandlerLabelProfileStoriesName>();
    container.Bind<HandlerLabelProfileStoriesNameDaily>().As<IHandlerLabelProfileStoriesName>();
    container.Bind<ProviderLabelProfileStoriesName>().As<IProviderLabelProfileStoriesName>();
}

// The row's configuration is bound as a plain value, not an async one, because GetList cannot wait
// for it. The classes bound here also need the command from InstallerScreenStories and the name
// and icon providers from InstallerStoriesUiResources.
void InstallerStoriesFeed::InstallBindings(Container& container, const InstallerOptionsStoriesFeed& options) {
    ExtensionsContainer::BindValueResource<ConfigViewModelProfileStories>(
        container, options.configViewModelProfileStories)
        .OnlyFor<ProviderListStoriesFeed>();
    container.Bind<ProviderListStoriesFeed>();
    container.Bind<ProviderLabelPercentageStoriesNonSeen>();
    container.Bind<ProviderGraphicsProfileIcon>();
    container.Bind<ProviderLabelProfileName>();
    container.Bind<ConditionStoriesProfileSeen>();
    container.Bind<ConditionProfileStoriesCountMany>();
    container.Bind<CommandOpenStories>();
    container.Bind<BuilderContextListStoriesFeed>();
    container.Bind<ProviderWidgetIdProfileStories>();
}

// Here the configuration is bound as an async value, which CommandShowScreenStories awaits each
// time the screen is opened.
void InstallerScreenStories::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModelAsync(container, _options.configViewModel)
        .OnlyFor<CommandShowScreenStories>();
    container.Bind<CommandShowScreenStories>().As<ICommandShowScreenStories>();
}

// Passes each installer its own part of the options. All go into the same container, since the row
// depends on what the others bind.
void InstallerLevelStories::InstallBindings(Container& container) {
    InstallerLevelsContentStories::Install(container);
    InstallerScreenStories::Install(container, optionsScreenStories);
    InstallerStoriesFeed::Install(container, optionsStoriesFeed);
    InstallerStoriesUiResources::Install(container, optionsStoriesUiResources);
}

}  // namespace jigsaw::inline features
