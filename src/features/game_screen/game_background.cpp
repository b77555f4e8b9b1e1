/*
 * Keeps the player's choice of background as an id and offers the configured backgrounds as a list
 * to choose from. The service joins the stored id with the configuration and raises `OnChanged`
 * after each pick. List entries carry just an id in their context; the colour, the image and the
 * checked state are looked up through the service by that id. Analytics listens to the same
 * signal. The list and analytics classes depend on the service, which has an installer of its own.
 */
#include "features/game_screen/game_background.hpp"

#include <map>
#include <utility>

#include "app/values/provider_value_resource.hpp"
#include "engine/reflect/fields.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"
#include "storage/states/bind_storage.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline features {
namespace {

// The stored state decides which background is chosen, and the configuration says what each one
// looks like. `_list` keeps the configured order, and `_mapConfigs` holds the same items by id.
class ServiceGameBackground final : public IServiceGameBackground {
public:
    ServiceGameBackground(IStorage<StateGameBackground>& storage,
                          IProviderShared<ConfigGameBackground>& config)
        : _storage(storage), _config(config) {}

    // The id is stored without checking that the configuration has it. Picking the current id
    // again still writes the state and notifies.
    void SetBackground(int id) override {
        StateGameBackground state = _storage.SmartState().Get();
        state.id = id;
        _storage.SmartState().Set(state);
        // Comes after the write because the listeners call `GetBackgroundId` and must see the new
        // id.
        OnChanged();
    }

    // A stored pick comes first, then the default from the configuration, then the default built
    // into the type. With nothing stored and a configured default of 3 the result is 3; after
    // `SetBackground(5)` it is 5.
    int GetBackgroundId() override {
        if (_storage.SmartState().Has()) return _storage.SmartState().Get().id;
        const auto config = _config.Value();
        return config ? config->defaultItem : ConfigGameBackground{}.defaultItem;
    }

    // The reference points to a list that `Fill` clears and builds again, and
    // `GetConfigItemBackground` may call `Fill`. Copy the list before calling back into the
    // service while walking it. An empty list is read from the configuration again on the next
    // call.
    const std::vector<ConfigItemBackground>& GetBackgrounds() override {
        if (_list.empty()) Fill();
        return _list;
    }

    // A miss reads the configuration again before giving up, so this works without an earlier
    // `GetBackgrounds`. An id that is still unknown yields a default item, at the cost of one
    // refill per call.
    ConfigItemBackground GetConfigItemBackground(int id) override {
        if (const auto found = _mapConfigs.find(id); found != _mapConfigs.end()) return found->second;
        Fill();
        const auto found = _mapConfigs.find(id);
        return found != _mapConfigs.end() ? found->second : ConfigItemBackground{};
    }

    bool HasState() override { return _storage.SmartState().Has(); }

private:
    // Both containers are rebuilt together so that they describe the same configuration; without
    // one, both end up empty.
    void Fill() {
        _mapConfigs.clear();
        _list.clear();
        if (const auto config = _config.Value()) _list = config->items;
        // If two items share an id, the later one wins in the map while the list keeps both, so
        // both entries would show the later one's icon.
        for (const ConfigItemBackground& item : _list) _mapConfigs[item.id] = item;
    }

    IStorage<StateGameBackground>& _storage;
    IProviderShared<ConfigGameBackground>& _config;
    std::vector<ConfigItemBackground> _list;
    std::map<int, ConfigItemBackground> _mapConfigs;
};

/// Ties a list entry to its background.
struct ComponentContextBackgroundId : IComponentContextViewModel {
    int Id = 0;
};

// The context must have been made by `ProviderListItemsBackground`, which attaches this component.
int IdOfItem(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextBackgroundId>().Id;
}

// Builds one view model per configured background, in the configured order, all from the same item
// configuration.
class ProviderListItemsBackground final : public IProviderViewModelsList {
public:
    ProviderListItemsBackground(IServiceGameBackground& serviceGameBackground,
                                IBuilderViewModelWidget& builderViewModelWidget,
                                IProviderConfigViewModel& configViewModelItem)
        : _serviceGameBackground(serviceGameBackground),
          _builderViewModelWidget(builderViewModelWidget),
          _configViewModelItem(configViewModelItem) {}

    void GetList(const IContextViewModel&, IViewModelWidget&, ViewModelList& list,
                 ParamsListItemsGet) override {
        // A copy: building an entry may read the configuration again.
        const std::vector<ConfigItemBackground> backgrounds = _serviceGameBackground.GetBackgrounds();
        for (const ConfigItemBackground& background : backgrounds) {
            // Just the id goes in, not the item, so the icon providers read the current
            // configuration when they are asked.
            const ContextPtr context = MakeContext(ComponentContextBackgroundId{.Id = background.id});
            list.push_back(_builderViewModelWidget.Build(context, _configViewModelItem.Value()));
        }
    }

private:
    IServiceGameBackground& _serviceGameBackground;
    IBuilderViewModelWidget& _builderViewModelWidget;
    IProviderConfigViewModel& _configViewModelItem;
};

// Gives the icon's colour for the entry's background; an id missing from the configuration gives
// the colour of a default item.
class ProviderColorItemBackgroundIcon final : public IProviderGraphicsColorByContext {
public:
    explicit ProviderColorItemBackgroundIcon(IServiceGameBackground& serviceGameBackground)
        : _serviceGameBackground(serviceGameBackground) {}

    Color GetColor(const IContextViewModel& context) override {
        return _serviceGameBackground.GetConfigItemBackground(IdOfItem(context)).icon.color;
    }

private:
    IServiceGameBackground& _serviceGameBackground;
};

// The image counterpart of the colour provider above, with the same lookup and the same fallback.
class ProviderGraphicsItemBackgroundIcon final : public IProviderGraphicsResource {
public:
    explicit ProviderGraphicsItemBackgroundIcon(IServiceGameBackground& serviceGameBackground)
        : _serviceGameBackground(serviceGameBackground) {}

    Resource GetValue(const IContextViewModel& context) override {
        return _serviceGameBackground.GetConfigItemBackground(IdOfItem(context)).icon.image;
    }

private:
    IServiceGameBackground& _serviceGameBackground;
};

/// The entries behave as radio buttons: the chosen one cannot be unchecked, only replaced.
class ContainerCheckboxItemBackground final : public IContainerCheckbox, public ISubscriberOnChanged {
public:
    explicit ContainerCheckboxItemBackground(IServiceGameBackground& serviceGameBackground)
        : _serviceGameBackground(serviceGameBackground) {}

    // The checked state is worked out from the service on each call and not kept here. After a
    // pick moves from 2 to 5, entry 2 answers false and entry 5 true.
    bool GetValue(IViewModelWidget& viewModel) override {
        return IdOfItem(*viewModel.Context()) == _serviceGameBackground.GetBackgroundId();
    }

    // A false is ignored: unchecking the old entry must not touch the choice, which changes just
    // when another entry is checked.
    void SetValue(bool value, IViewModelWidget& viewModel, WindowWidgets*) override {
        if (value) _serviceGameBackground.SetBackground(IdOfItem(*viewModel.Context()));
    }

    // With background 2 chosen, entry 2 refuses false and accepts true, while entry 5 accepts
    // both.
    bool CanValueBeSet(bool value, IViewModelWidget& viewModel) override {
        return value || IdOfItem(*viewModel.Context()) != _serviceGameBackground.GetBackgroundId();
    }

    // The entry asking is not considered, so a change reaches all subscribed entries. The
    // previously chosen one needs that as much as the new one, since it has to become unchecked.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _serviceGameBackground.OnChanged.Subscribe(action);
    }

private:
    IServiceGameBackground& _serviceGameBackground;
};

struct KeyAnalyticGameBackground {
    static constexpr auto BackgroundId = "background_id";
    static constexpr auto BackgroundIdDefault = "default";
};

/// Before the first pick the property says "default", though the default background shows.
class InitializableAnalyticsGameBackground final : public Owner, public IInitializableProject {
public:
    InitializableAnalyticsGameBackground(IServiceGameBackground& serviceGameBackground,
                                         IServiceAnalyticUserProperty& serviceAnalyticUserProperty)
        : _serviceGameBackground(serviceGameBackground),
          _serviceAnalyticUserProperty(serviceAnalyticUserProperty) {}

    // Sends the value once at startup, so the property is set even if the player does not change
    // the background in this session, and then again on each change.
    Task<> InitializeProject() override {
        Send();
        _serviceGameBackground.OnChanged += {this, &InitializableAnalyticsGameBackground::Send};
        co_return;
    }

private:
    void Send() {
        // `GetBackgroundId` alone cannot tell a pick from the default. If the default is 1 and the
        // player picks 1, the property changes from "default" to "1".
        const std::string value = _serviceGameBackground.HasState()
                                      ? std::to_string(_serviceGameBackground.GetBackgroundId())
                                      : std::string(KeyAnalyticGameBackground::BackgroundIdDefault);
        _serviceAnalyticUserProperty.SetUserProperty(KeyAnalyticGameBackground::BackgroundId, value);
    }

    IServiceGameBackground& _serviceGameBackground;
    IServiceAnalyticUserProperty& _serviceAnalyticUserProperty;
};

}  // namespace

// The names here are the keys under which the fields are read, so renaming one means changing the
// configuration too.
void ConfigItemBackgroundGraphics::Describe(Fields<ConfigItemBackgroundGraphics>& fields) {
    fields("color", &ConfigItemBackgroundGraphics::color);
    fields("image", &ConfigItemBackgroundGraphics::image);
    fields("imageType", &ConfigItemBackgroundGraphics::imageType);
}

void ConfigItemBackground::Describe(Fields<ConfigItemBackground>& fields) {
    // Required because the lookup map, the list entries and the stored choice all identify a
    // background by this number.
    fields("id", &ConfigItemBackground::id).Required();
    fields("icon", &ConfigItemBackground::icon);
    fields("background", &ConfigItemBackground::background);
    fields("backgroundField", &ConfigItemBackground::backgroundField);
    fields("backgroundScroll", &ConfigItemBackground::backgroundScroll);
    fields("backgroundSolid", &ConfigItemBackground::backgroundSolid);
}

// `defaultItem` holds the id of an item, not its position in `items`; `GetBackgroundId` returns it
// as it stands.
void ConfigGameBackground::Describe(Fields<ConfigGameBackground>& fields) {
    fields("items", &ConfigGameBackground::items);
    fields("defaultItem", &ConfigGameBackground::defaultItem);
}

// The id is all that is saved of the choice, so new colours or images for that id in the
// configuration also reach players who picked it earlier.
void StateGameBackground::Describe(Fields<StateGameBackground>& fields) {
    fields("id", &StateGameBackground::id);
}

JIGSAW_TYPE(ConfigGameBackground);

// Binds the storage, the configuration and the service that joins them. The configuration is bound
// for the service alone, so other classes get the backgrounds through `IServiceGameBackground`.
void InstallerGameBackgroundCore::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateGameBackground>(
        container, KeyStorage::StateGameBackground);
    ExtensionsContainer::BindValueResource<ConfigGameBackground>(container, resourceConfigGameBackground)
        .OnlyFor<ServiceGameBackground>();
    container.Bind<ServiceGameBackground>().As<IServiceGameBackground>();
}

// These classes take `IServiceGameBackground` in their constructors, so the bindings of
// `InstallerGameBackgroundCore` must be available to them.
void InstallerGameBackgroundUi::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModel(container, configViewModelItemBackground)
        .OnlyFor<ProviderListItemsBackground>();
    container.Bind<ProviderListItemsBackground>();
    container.Bind<ContainerCheckboxItemBackground>();
    container.Bind<ProviderColorItemBackgroundIcon>();
    container.Bind<ProviderGraphicsItemBackgroundIcon>();
}

// Bound as an initializable of the project, which is how `InitializeProject` gets to run and
// subscribe to the service.
void InstallerGameBackgroundAnalytics::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableAnalyticsGameBackground>(stage);
}

}  // namespace jigsaw::inline features
