/*
 * Takes a purchase from a button press to granted goods, and prepares the items at start-up. A
 * button's action calls the purchase command, which checks the connection and passes the item to
 * the purchase service; that service asks the store, grants, saves and raises the closing event.
 * Analytics hears of purchases through the two bus events alone. The success dialog comes either
 * from the command itself or from the action that called it, and the installers decide which by
 * choosing the command each action receives.
 */
#include "features/economy/purchases/purchases.hpp"

#include <fmt/format.h>

#include "collections/web/provider_internet.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/economy/purchases/dialog_purchase_success.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/loading/alert_low_loading.hpp"
#include "features/wallet/provider_label_coins.hpp"
#include "platform/rir_ereruv.hpp"
#include "platform/store_billing.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "storage/buckets/service_send_changes.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline features {

using RemoteContainerConfigPurchasesRaw =
    RemoteConfigValueSerializableJson<std::shared_ptr<ConfigPurchasesApp>>;
JIGSAW_TYPE(RemoteContainerConfigPurchasesRaw);

namespace {

// PurchaseItem passes this one constant to every grant, so bought coins are booked to the shop
// even when the purchase began in an offer dialog or at another button.
const OptionsWalletChange OptionsWalletChangePurchase{
    .CurrencyType = KeyOptionsWalletChange::CurrencyTypeCoins,
    .Place = KeyOptionsWalletChange::PlaceScreenShop};

/// Asks the store, and grants what was bought before anyone hears of the outcome. The grant is on the disk
/// before then too: the store has taken the money, and a timed save would leave half a second in which a
/// kill loses what was paid for.
class ServicePurchases final : public IServicePurchases, public Owner {
public:
    ServicePurchases(IEventBus& eventBus, IStoreBilling& billing, IProviderConfigStoreItemUi& looks,
                     IProviderDataFormatNumber& format, IServiceLocalization& localization,
                     IServiceSendChanges& saves)
        : _eventBus(eventBus),
          _billing(billing),
          _looks(looks),
          _format(format),
          _localization(localization),
          _saves(saves) {}

    // The item must not be null, since it is read at once. The order is the rule here: start
    // event, store, grant, save, closing event. A cancelled or failed purchase skips the grant and
    // the save but still raises the closing event, with Result false.
    Task<bool> PurchaseItem(StoreItemPtr item, OptionsPurchase) override {
        // Held as a string of its own, because the closing event needs it again after the wait for
        // the store.
        const std::string productId = item->ProductId();
        _eventBus.Raise(EventPurchaseStart{.ProductId = productId});
        const std::string paymentId = item->ModelPurchase().IdPaymentPrimary().value_or(std::string());
        // The store's sheet names the product as the shop does.
        std::string title = GetStoreItemName(*item, _looks, _format, _localization);
        // An item for which no name is found is shown in the store's sheet under its product id.
        if (title.empty()) title = productId;
        const StorePurchaseOutcome outcome = co_await _billing.Purchase(paymentId, std::move(title));
        // Bought is the one outcome that grants anything; whatever else the store answers counts
        // as not bought.
        const bool bought = outcome == StorePurchaseOutcome::Bought;
        if (bought) {
            // The grant comes first so that the save has something to write, and both come before
            // the closing event, whose listeners read the new state.
            item->Apply(OptionsWalletChangePurchase);
            _saves.PrepareAndSendChangesSync();
        } else {
            // The product's id comes from the remote shop, as the store's answer comes from the store: the
            // line says only how the purchase ended.
            Log::Info(outcome == StorePurchaseOutcome::Cancelled ? "A purchase was cancelled"
                                                                 : "A purchase did not go through");
        }
        // Raised on both branches, so each start event that got an answer from the store is
        // matched by an end. A cancelled purchase arrives here as false and is therefore reported
        // by analytics as "fail".
        _eventBus.Raise(EventPurchaseComplete{.ProductId = productId, .Result = bought});
        co_return bought;
    }

private:
    IEventBus& _eventBus;
    IStoreBilling& _billing;
    IProviderConfigStoreItemUi& _looks;
    IProviderDataFormatNumber& _format;
    IServiceLocalization& _localization;
    IServiceSendChanges& _saves;
};

/// Fills the items at start-up, and gives them the store's prices once the store has answered.
class InitializableStoreItems final : public IInitializableProject, public Owner {
public:
    InitializableStoreItems(IServiceUpdateStoreItems& update, IStoreBilling& billing)
        : _update(update), _billing(billing) {}

    // The items are set up twice: here without store prices, so that they can be used at once, and
    // again in FetchPrices when the store has answered.
    Task<> InitializeProject() override {
        _update.Initialize();
        _update.SetupPurchases();
        // Left to run by itself, so start-up does not wait for the store, however slow its answer
        // is.
        FetchPrices().Forget();
        // Nothing is awaited in this function; this statement is what makes it a coroutine that
        // yields a finished task.
        co_return;
    }

private:
    // Gathers the payment ids of the received configurations, asks the store about them in one
    // request and hands the answers back as records. The lists are locals of the coroutine, so
    // they live on through the wait.
    Task<> FetchPrices() {
        std::vector<std::string> ids;
        SequenceConfigsPurchase entries = _update.GetAllReceivedConfigs();
        // A null entry marks the end of the sequence. Entries with a missing or empty primary id
        // are passed over, as the store could not look them up.
        while (const ConfigPurchasePtr entry = entries.Next())
            if (entry->PaymentPrimary() && !entry->PaymentPrimary()->empty())
                ids.push_back(*entry->PaymentPrimary());
        const std::vector<StoreProduct> products = co_await _billing.FetchProducts(ids);
        std::vector<ProductPurchase> records;
        std::size_t unread = 0;
        for (const StoreProduct& product : products) {
            // A price that cannot be read stays an empty optional, and its record is added all the
            // same. With three products of which one is unreadable, three records go on and the
            // warning counts 1 of 3.
            const std::optional<Decimal> price = Decimal::Parse(product.localizedPrice);
            if (!price) ++unread;
            records.push_back({.paymentId = product.paymentId,
                               .localizedPrice = price,
                               .isoCurrencyCode = product.isoCurrencyCode});
        }
        // The store's answer is quoted nowhere; such a product keeps the price that the remote shop gives it.
        if (unread > 0)
            Log::Warning(fmt::format("The store gave {} of its {} products a price that is no amount", unread,
                                     products.size()));
        // The second setup, now with the store's records; InitializeProject has already run the
        // first without them.
        _update.SetupPurchases(records);
    }

    IServiceUpdateStoreItems& _update;
    IStoreBilling& _billing;
};

struct EventAnalyticPurchaseStart {
    static constexpr auto EventId = "iaps";
    std::string productId;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetEventId(EventId).SetParam("started", productId);
    }
};

// Shares its event id with the start event; only the parameter's name tells them apart. A result
// of true sends "complete", false sends "fail", each with the product id as the value.
struct EventAnalyticPurchaseComplete {
    static constexpr auto EventId = "iaps";
    std::string productId;
    bool result = false;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetEventId(EventId).SetParam(result ? "complete" : "fail", productId);
    }
};

/// Reports every purchase's start and end as "iaps".
class ControllerAnalyticsPurchases final : public IInitializableProject, public Owner {
public:
    ControllerAnalyticsPurchases(IEventBus& eventBus, IServiceAnalyticEvents& analytics)
        : _eventBus(eventBus), _analytics(analytics) {}

    // Both callbacks use this object's analytics reference, so the controller has to exist for as
    // long as they can be called.
    Task<> InitializeProject() override {
        _eventBus.Register<EventPurchaseStart>({this, [this](const EventPurchaseStart& event) {
                                                    _analytics.SendEvent(
                                                        EventAnalyticPurchaseStart{event.ProductId});
                                                }});
        _eventBus.Register<EventPurchaseComplete>(
            {this, [this](const EventPurchaseComplete& event) {
                 _analytics.SendEvent(EventAnalyticPurchaseComplete{event.ProductId, event.Result});
             }});
        co_return;
    }

private:
    IEventBus& _eventBus;
    IServiceAnalyticEvents& _analytics;
};

// Adds the dialog through the OnBought hook, so both Invoke overloads of the base class show it
// without being overridden.
class CommandPurchaseWithDialog final : public CommandPurchase {
public:
    CommandPurchaseWithDialog(IServicePurchases& purchases, IServiceStoreItems& items,
                              ICommandShowAlertLowLoading& alert, IProviderInternet& internet,
                              ICommandShowDialogPurchaseSuccess& dialog)
        : CommandPurchase(purchases, items, alert, internet), _dialog(dialog) {}

private:
    // The dialog is not awaited: Invoke answers true while it may still be open. The null context
    // leaves the dialog as it is by default, unlike the action below that hides the coin counter.
    void OnBought(const StoreItemPtr& item) override {
        _dialog.Show(item, OptionsAwaitActions(true), nullptr).Forget();
    }

    ICommandShowDialogPurchaseSuccess& _dialog;
};

/// Buys the removal of ads; the purchase command shows the success dialog.
class CommandActionPurchaseNoAds final : public ICommandActionWidget, public Owner {
public:
    explicit CommandActionPurchaseNoAds(ICommandPurchase& purchase) : _purchase(purchase) {}

    // The context must be present but is not read, since the product is fixed. The purchase's
    // answer is dropped because the command has handled success and the offline alert itself.
    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        if (!context) {
            RirEreruv::Exception("Not null context expected");
            co_return;
        }
        co_await _purchase.Invoke(std::string(KeyProductId::ProductNoAds), {});
    }

private:
    ICommandPurchase& _purchase;
};

/// Buys the removal of ads, and thanks without the coin counter, since no coins came.
class CommandActionPurchaseNoAdsWithoutWidgetCoins final : public ICommandActionWidget, public Owner {
public:
    CommandActionPurchaseNoAdsWithoutWidgetCoins(ICommandPurchase& purchase,
                                                 ICommandShowDialogPurchaseSuccess& dialog,
                                                 IServiceStoreItems& items)
        : _purchase(purchase), _dialog(dialog), _items(items) {}

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        if (!context) {
            RirEreruv::Exception("Not null context expected");
            co_return;
        }
        // The command given to this action is the plain one, bound for it in
        // InstallerPurchasesUiActions. With the dialog-showing command the player would be thanked
        // twice.
        if (!co_await _purchase.Invoke(std::string(KeyProductId::ProductNoAds), {})) co_return;
        // The item can be looked up again by the same id: Invoke answers false when it finds none,
        // so this point is reached only after it found one.
        _dialog
            .Show(_items.GetByProductId(KeyProductId::ProductNoAds), OptionsAwaitActions(true),
                  MakeContext(ComponentContextHideWidgetCoins{}))
            .Forget();
    }

private:
    ICommandPurchase& _purchase;
    ICommandShowDialogPurchaseSuccess& _dialog;
    IServiceStoreItems& _items;
};

/// Buys the item of the button's context. A window that began to hide meanwhile gets no dialog.
class CommandActionWidgetPurchaseItem final : public ICommandActionWidget, public Owner {
public:
    CommandActionWidgetPurchaseItem(ICommandPurchase& purchase, ICommandShowDialogPurchaseSuccess& dialog)
        : _purchase(purchase), _dialog(dialog) {}

    // Two things are required of the button: a context, and an item in its store item component.
    // Either one missing ends the action before the store is asked.
    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets>,
                        CancellationToken cancellation) override {
        if (!context) {
            RirEreruv::Exception("Not null context expected");
            co_return;
        }
        const StoreItemPtr item = context->GetComponent<ComponentContextStoreItem>().ContainerStoreItem;
        if (!item) {
            RirEreruv::Exception("Not null containerStoreItem expected");
            co_return;
        }
        const bool bought = co_await _purchase.Invoke(item, {});
        // Cancellation is looked at only after the purchase, and it holds back the dialog alone.
        // What was bought has been granted and saved by then.
        if (bought && !cancellation.IsCancellationRequested())
            _dialog.Show(item, OptionsAwaitActions(true), nullptr).Forget();
    }

private:
    ICommandPurchase& _purchase;
    ICommandShowDialogPurchaseSuccess& _dialog;
};

}  // namespace

// Turns the id into an item and leaves the rest to the other overload. The lookup comes before the
// connection check, so an unknown id gets no alert, even offline.
Task<bool> CommandPurchase::Invoke(std::string productId, OptionsPurchase options) {
    StoreItemPtr item = _items.GetByProductId(productId);
    if (!item) {
        RirEreruv::Exception(fmt::format("Null containerStoreItem for {}", productId));
        co_return false;
    }
    co_return co_await Invoke(std::move(item), options);
}

// The item must not be null here, as the purchase service reads it without a check.
Task<bool> CommandPurchase::Invoke(StoreItemPtr item, OptionsPurchase options) {
    // Checked before the service is called, so an offline attempt raises neither event and leaves
    // no trace in analytics. The alert is not awaited; false is returned at once.
    if (!_internet.IsReachable()) {
        _alert.Invoke().Forget();
        co_return false;
    }
    const bool bought = co_await _purchases.PurchaseItem(item, options);
    // Runs after the grant, the save and the closing event, so an override sees the finished
    // state. In this class the hook does nothing.
    if (bought) OnBought(item);
    co_return bought;
}

void InstallerPurchasesCore::InstallBindings(Container& container) {
    container.Bind<BuilderStoreItemCoins>().As<IBuilderStoreItem>();
    container.Bind<BuilderStoreItemNoAds>().As<IBuilderStoreItem>();
    container.Bind<ServiceStoreItems>().As<IServiceStoreItems>();
    container.Bind<ProviderModelPurchase>().As<IProviderModelPurchase>();
    container.Bind<ServiceUpdateStoreItems>().As<IServiceUpdateStoreItems>();

    // The remote shop settings are read as JSON and are also bound as
    // IContainerConfigPurchasesRaw, so that consumers can ask for the settings without naming the
    // remote value's type.
    ExtensionsContainer::BindRemoteValue<RemoteContainerConfigPurchasesRaw>(
        container, KeyRemoteConfig::VqScreenShopSettings,
        TypesBindAdditionally<IContainerConfigPurchasesRaw>{});
    container.Bind<ParserConfigPayment>().As<IParserConfigPayment>();
    container.Bind<ProviderConfigPurchase>().As<IProviderConfigPurchase>();

    container.Bind<StoreBillingStandIn>().As<IStoreBilling>();
    container.Bind<ServicePurchases>().As<IServicePurchases>();
}

void InstallerPurchasesCommands::InstallBindings(Container& container) {
    container.Bind<CommandPurchaseWithDialog>().As<ICommandPurchase>();
}

void InstallerPurchasesUiActions::InstallBindings(Container& container) {
    container.Bind<CommandActionWidgetPurchaseItem>();
    container.Bind<CommandActionPurchaseNoAds>();
    // Restricted to the two actions that show the success dialog themselves.
    // CommandActionPurchaseNoAds is left out on purpose of this rule: it shows no dialog and
    // relies on the general binding. A new action with its own dialog belongs in this list.
    container.Bind<CommandPurchase>()
        .As<ICommandPurchase>()
        .OnlyFor<CommandActionPurchaseNoAdsWithoutWidgetCoins, CommandActionWidgetPurchaseItem>();
    container.Bind<CommandActionPurchaseNoAdsWithoutWidgetCoins>();
}

void InstallerInitializablePurchases::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableStoreItems>(stage);
    DiExtensions::BindInitializableProject<ControllerAnalyticsPurchases>(stage);
}

}  // namespace jigsaw::inline features
