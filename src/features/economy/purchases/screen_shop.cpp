/*
 * Fills the shop window's list, opens the window and reports its showing and hiding. The list
 * provider sorts the registered items, drops those not for sale and builds a row for each from the
 * product's configuration; a separate source picks the row's template from the item in its
 * context. The end of a purchase signals that the list has changed. The opening command returns a
 * shop that already has the focus and loads the window's configuration only when it must show one.
 */
#include "features/economy/purchases/screen_shop.hpp"

#include "app/values/provider_value_resource.hpp"
#include "collections/comparer.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "events/bus/event_bus.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/key_window.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/list/list_item_source.hpp"
#include "ui/widgets/list/provider_list.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {

/// The asset `config/shop_items`: the configuration of each product's row.
struct ConfigScreenShopStoreItem {
    // Keyed by product id; a product without an entry takes configItemDefault.
    OrderedMap<std::string, ConfigViewModelAssetPtr> configItemsOverride;
    ConfigViewModelAssetPtr configItemDefault;

    // With an override for one product id only, that product gets its own configuration and all
    // others share the default. A new product therefore needs no entry of its own to appear.
    ConfigViewModelPtr GetConfigViewModelItem(const std::string& productId) const {
        const auto found = configItemsOverride.find(productId);
        return found == configItemsOverride.end() ? configItemDefault : found->second;
    }

    // The quoted names are the fields' names in the asset, so renaming one here means renaming it
    // in the asset too.
    static void Describe(Fields<ConfigScreenShopStoreItem>& fields) {
        fields("configItemsOverride", &ConfigScreenShopStoreItem::configItemsOverride);
        fields("configItemDefault", &ConfigScreenShopStoreItem::configItemDefault);
    }
};

JIGSAW_TYPE(ConfigScreenShopStoreItem);

namespace {

/// Lower orders first, and an absent item before any; equal orders in no promised order.
class ComparerStoreItems final : public IComparer<StoreItemPtr> {
public:
    int Compare(const StoreItemPtr& x, const StoreItemPtr& y) const override {
        // Has to come first: it also covers two absent items. Without it that pair would answer 1
        // in both directions, an order no sort can rely on. One absent item gives 1 or -1,
        // depending on its side.
        if (x == y) return 0;
        if (!y) return 1;
        if (!x) return -1;
        return CompareValues(x->Order(), y->Order());
    }
};

class ProviderScreenShopItems final : public IProviderViewModelsList, public ISubscriberOnChanged {
public:
    ProviderScreenShopItems(IServiceStoreItems& items, IBuilderViewModelWidget& builder,
                            IProviderShared<ConfigScreenShopStoreItem>& config,
                            std::vector<IBuilderContextStoreItem*> builders, IEventBus& eventBus,
                            IComparer<StoreItemPtr>& comparer)
        : _items(items),
          _builder(builder),
          _config(config),
          _builders(std::move(builders)),
          _eventBus(eventBus),
          _comparer(comparer) {}

    // Appends rows to the given list in the comparer's order. Until the configuration is there, it
    // adds none.
    void GetList(const IContextViewModel&, IViewModelWidget& viewModelParent, ViewModelList& list,
                 ParamsListItemsGet) override {
        // The shared pointer is held for the whole method, so the configuration stays alive while
        // the rows are built from it.
        const std::shared_ptr<ConfigScreenShopStoreItem> config = _config.Value();
        // Leaves before a list is borrowed from the pool, so there is nothing to give back on this
        // path.
        if (!config) return;
        // Sorted in a borrowed list, so the registry's own order is left as it is.
        const std::shared_ptr<std::vector<StoreItemPtr>> items = PoolList<StoreItemPtr>::Spawn();
        for (const StoreItemPtr& item : _items.GetStoreItems()) items->push_back(item);
        _comparer.Sort(*items);
        for (const StoreItemPtr& item : *items) {
            // An item is left out for either of two reasons: it is not available at present, or
            // its configuration hides it. Both are asked anew at each call, so a rebuilt list
            // follows changes in either.
            if (!item->IsAvailable() || item->ModelPurchase().GetConfigPurchase().Hidden()) continue;
            // Each row gets a fresh context, because the context carries that row's item; a shared
            // one would mix the rows up. All context builders run on it before the view model is
            // built, so the row starts with everything they add.
            const ContextPtr context = MakeContext();
            for (IBuilderContextStoreItem* builder : _builders) builder->BuildContext(*context, item);
            // A row that fails to build is null, which the list leaves out; the builder has logged why.
            list.push_back(
                _builder.Build(context, config->GetConfigViewModelItem(item->ProductId()), &viewModelParent));
        }
        // The borrowed list must not be touched after this line, since the pool may hand it to
        // another user.
        PoolList<StoreItemPtr>::Recycle(items);
    }

    // Calls the action at the end of every purchase, whatever its result, as the event's Result is
    // not looked at. The event comes after the grant, so a rebuild sees the items' new state. The
    // action is captured by value and so outlives this call.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _eventBus.Register<EventPurchaseComplete>(
            Callback<const EventPurchaseComplete&>([action](const EventPurchaseComplete&) { action(); }));
    }

private:
    IServiceStoreItems& _items;
    IBuilderViewModelWidget& _builder;
    IProviderShared<ConfigScreenShopStoreItem>& _config;
    // Plain pointers: the provider uses these builders but does not own them.
    std::vector<IBuilderContextStoreItem*> _builders;
    IEventBus& _eventBus;
    IComparer<StoreItemPtr>& _comparer;
};

/// Each row's template, by its product.
class ProviderLabelStoreItemListItemSource final : public IProviderListItemSourceByContext {
public:
    explicit ProviderLabelStoreItemListItemSource(IProviderConfigStoreItemUi& config) : _config(config) {}

    // The row's context must carry a ComponentContextStoreItem, whose product id selects the
    // template.
    Resource GetItemSource(const IContextViewModel& context) override {
        return _config.GetStoreItemListItemSource(
            context.GetComponent<ComponentContextStoreItem>().ProductId());
    }

private:
    IProviderConfigStoreItemUi& _config;
};

// One command for two kinds of caller: code that wants the window's handle calls Invoke, and a
// button comes in through InvokeWidget, which drops the handle.
class CommandShowScreenShop final : public ICommandShowScreenShop, public ICommandActionWidget, public Owner {
public:
    CommandShowScreenShop(IServiceNavigation& navigation, IProviderConfigViewModelAsync& config)
        : _navigation(navigation), _config(config) {}

    Task<Handle<WindowWidgets>> Invoke() override {
        // The cast gives null both when no window is returned and when it is of another type, so
        // one test covers both cases. A shop already in focus is handed back without loading or
        // showing anything.
        if (auto* focused =
                dynamic_cast<WindowWidgets*>(_navigation.GetWindowFocused(KeyWindow::WindowScreenShop)))
            co_return focused;
        const ConfigViewModelPtr config = co_await _config.Value();
        co_return co_await _navigation.ShowWindow(KeyWindow::WindowScreenShop, MakeContext(), config, true);
    }

    // Needs nothing from the button, so its context may be null, unlike with the purchase actions.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        co_await Invoke();
    }

private:
    IServiceNavigation& _navigation;
    IProviderConfigViewModelAsync& _config;
};

struct EventAnalyticScreenShopShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    // True when the window opens, false when it closes.
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, "shop", state);
    }
};

/// "shop" "open" as the shop begins to show, "close" once it has hidden.
class ControllerAnalyticsScreenShop final : public IInitializable, public IDisposable, public Owner {
public:
    // The window must exist already, as the handle is dereferenced here to register for its
    // events.
    ControllerAnalyticsScreenShop(Handle<WindowWidgets> window, IServiceAnalyticEvents& analytics)
        : _window(std::move(window)), _analytics(analytics) {
        WindowSystem::RegisterActions(*_window, this, WindowActions);
    }

    // Empty because the constructor has already registered the actions.
    void Initialize() override {}

    // Mirrors the constructor with the same receiver and the same table, so that no window event
    // reaches a controller that is gone.
    void Dispose() override { WindowSystem::UnRegisterActions(_window.Get(), this, WindowActions); }

private:
    void Shown() { _analytics.SendEvent(EventAnalyticScreenShopShowHide{true}); }
    void Hidden() { _analytics.SendEvent(EventAnalyticScreenShopShowHide{false}); }

    Handle<WindowWidgets> _window;
    IServiceAnalyticEvents& _analytics;

    // Both registering and unregistering read this table, so an event added here is covered by
    // both.
    static constexpr WindowSystem::ReceiverAction<ControllerAnalyticsScreenShop> WindowActions[]{
        {WindowEvent::OnShowBegin, &ControllerAnalyticsScreenShop::Shown},
        {WindowEvent::OnHideEnd, &ControllerAnalyticsScreenShop::Hidden},
    };
};

/// On the shop window's own object.
class InstallerScreenShopAnalytics final : public Installer {
    void InstallBindings(Container& container) override {
        // The window is taken from the installer's own object, which must have a WindowWidgets
        // component. NonLazy creates the controller without anyone asking for it; it works purely
        // by listening.
        container.Bind<ControllerAnalyticsScreenShop>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

JIGSAW_TYPE(InstallerScreenShopAnalytics);

}  // namespace

void InstallerScreenShop::InstallBindings(Container& container) {
    // The row configuration is bound for the list provider alone, so another class that wants it
    // has to be added to OnlyFor.
    ExtensionsContainer::BindValueResource<ConfigScreenShopStoreItem>(container,
                                                                      std::string("config/shop_items"))
        .OnlyFor<ProviderScreenShopItems>();
    container.Bind<ProviderScreenShopItems>();
    container.Bind<ComparerStoreItems>().As<IComparer<StoreItemPtr>>();
    container.Bind<ProviderLabelStoreItemListItemSource>();
}

void InstallerCommandShowScreenShop::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModelAsync(container, ConfigViewModelAt("viewmodels/screen_shop"))
        .OnlyFor<CommandShowScreenShop>();
    // Bound under the interface and under its own class, so it can be asked for by either name.
    container.Bind<CommandShowScreenShop>().As<ICommandShowScreenShop, CommandShowScreenShop>();
}

}  // namespace jigsaw::inline features
