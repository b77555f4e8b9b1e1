/*
 * Sells a single level on a screen of its own, for coins, for the remaining coins plus an ad, or
 * for money. The show command builds a context and opens the window; a button's action then runs
 * its way of paying, and each way ends in the same apply command, which records the level as
 * bought. On success the action raises an event on the window's bus, opens the start screen and
 * hides this one. Analytics listens to that event and to the window's showing and hiding, so the
 * event has to come before the hide.
 */
#include "features/content/open/screen_purchase_puzzle.hpp"

#include "app/time/provider_time.hpp"
#include "collections/disposable_bag.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/context.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/widgets/command_show_alert_no_ad.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/catalogue/records/service_level_usage.hpp"
#include "features/content/cards/builder_view_model_level.hpp"
#include "features/economy/purchases/offer_dialogs.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/economy/puzzle_purchase/buy_puzzle.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/context_level.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "features/wallet/service_wallet.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"
#include "services/audio_localization/audio/key_audio.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

// Both ways that spend coins give this place with their wallet change; the currency type is what
// tells them apart.
constexpr auto PlaceDialogPuzzleBuying = "dialog_puzzle_buying";

/// On the screen's own bus, once a level was bought there.
struct EventScreenPurchasePuzzle {
    static constexpr std::string_view Key = KeyEventScreenPurchasePuzzle::EventScreenPurchasePuzzle;

    std::string PurchaseType;
};

/// The price in force when the screen opened.
struct ComponentContextPriceCoins : IComponentContextViewModel {
    // Put into the context by the builder below and read by the coin price label.
    int PriceCoins = 0;
};

// The one place where a bought level is recorded, whichever way it was paid for. It takes no
// payment itself, so a caller must be sure of the payment or settle it alongside. The way of
// paying is passed in but not used here.
class CommandApplyPurchasePuzzle final : public ICommandApplyPurchasePuzzle {
public:
    CommandApplyPurchasePuzzle(IServiceLevelPurchase& purchases, IServiceLevelUsage& usage,
                               IProviderTime& time)
        : _purchases(purchases), _usage(usage), _time(time) {}

    void Invoke(const ModelLevel& level, std::string_view) override {
        _purchases.SetState(level.id, {.purchased = true});
        // Read once, so that the three usage records of one purchase carry the same time.
        const DateTime now = _time.GetTimeNow();
        // Buying also marks the level as unlocked and started, before the start screen has opened.
        for (const std::string_view key :
             {KeyLevelUsage::UsagePurchased, KeyLevelUsage::UsageUnlocked, KeyLevelUsage::UsageStarted})
            _usage.SetLevelUsage(key, level.id, now);
    }

private:
    IServiceLevelPurchase& _purchases;
    IServiceLevelUsage& _usage;
    IProviderTime& _time;
};

/// The price leaves the wallet. Short of it, the shop's offer of a pack, or with the shop off, coins for an
/// ad; then it tries again.
class CommandPurchasePuzzleCoins final : public ICommandPurchasePuzzle, public Owner {
public:
    CommandPurchasePuzzleCoins(IProviderValue<ConfigPurchasePuzzle>& config, IServiceWallet& wallet,
                               ICommandApplyPurchasePuzzle& apply, IServiceAudio& audio,
                               IProviderShared<ConfigPurchasesApp>& catalogue,
                               ICommandShowDialogOfferPurchase& offerPurchase,
                               ICommandShowDialogOfferRewarded& offerRewarded)
        : _config(config),
          _wallet(wallet),
          _apply(apply),
          _audio(audio),
          _catalogue(catalogue),
          _offerPurchase(offerPurchase),
          _offerRewarded(offerRewarded) {}

    std::string_view KeyPurchaseType() const override {
        return KeyEventScreenPurchasePuzzle::KeyPurchaseTypeCoins;
    }

    Task<bool> Invoke(ModelLevel level) override {
        // Read anew on every attempt, so a retry after an offer uses the price and balance of that
        // moment.
        const int price = _config.Value().priceInCoins;
        // Having exactly the price is enough: at a price of 100, a balance of 100 buys the level,
        // while 99 leads to an offer.
        if (_wallet.GetCurrencyAmount(KeyCurrency::KeyCoins) < price)
            co_return co_await ShowOfferPurchase(level, price);
        // The amount is a change, hence the minus sign: a price of 100 is passed as -100. Nothing
        // is awaited between the balance check and this withdrawal, so the method does not pause
        // with a checked balance still unspent.
        _wallet.AddCurrencyAmount(
            KeyCurrency::KeyCoins, -price,
            {.CurrencyType = KeyOptionsWalletChange::CurrencyTypeCoins, .Place = PlaceDialogPuzzleBuying});
        _apply.Invoke(level, KeyPurchaseType());
        _audio.PlayAudio(KeyAudio::s_coin_spending);
        co_return true;
    }

private:
    Task<bool> ShowOfferPurchase(ModelLevel level, int price) {
        const std::shared_ptr<ConfigPurchasesApp> catalogue = _catalogue.Value();
        // A catalogue that has no value yet is treated like a shop that is off, and the ad is
        // offered.
        if (catalogue && catalogue->enabledShop) {
            // Declining the offer ends the purchase. After a bought pack the whole purchase starts
            // over, so a pack that is still too small leads to the offer again.
            if (!co_await _offerPurchase.Show()) co_return false;
            co_return co_await Invoke(level);
        }
        const bool watched = co_await _offerRewarded.Show(
            {.Place = std::string(KeyOptionsShowOfferRewarded::PlaceOfferIncreaseCurrency)});
        // Unlike the shop's offer, this one is not repeated. At a price of 100 and a balance of
        // 40, an ad that brings 25 leaves 65, so the purchase ends with false and the player has
        // to press again.
        if (!watched || _wallet.GetCurrencyAmount(KeyCurrency::KeyCoins) < price) co_return false;
        co_return co_await Invoke(level);
    }

    IProviderValue<ConfigPurchasePuzzle>& _config;
    IServiceWallet& _wallet;
    ICommandApplyPurchasePuzzle& _apply;
    IServiceAudio& _audio;
    IProviderShared<ConfigPurchasesApp>& _catalogue;
    ICommandShowDialogOfferPurchase& _offerPurchase;
    ICommandShowDialogOfferRewarded& _offerRewarded;
};

/// A lack within the configured range, or nothing. Read afresh each time, as coins may have come meanwhile.
bool IsLackInRange(const ConfigPurchasePuzzle& config, int balance) {
    const ConfigPurchaseCoinsAndAd& way = config.configPurchaseCoinsAndAd;
    // Switched off, this way is never in range, and its range is not even checked.
    if (!way.active) return false;
    // The range must be present and hold two numbers, the lowest and the highest lack. Anything
    // else is reported and hides this way of paying instead of reading past the end.
    if (!way.rangeCoinsLack || way.rangeCoinsLack->size() != 2) {
        RirEreruv::Exception("Invalid range in rangeCoinsLack");
        return false;
    }
    // Both ends count. With a price of 100 and a range of 1 to 30, a balance of 80 lacks 20 and
    // fits, 60 lacks 40 and does not, and 100 lacks 0 and does not, since the coins alone are
    // enough.
    const int lack = config.priceInCoins - balance;
    return (*way.rangeCoinsLack)[0] <= lack && lack <= (*way.rangeCoinsLack)[1];
}

/// All the coins left, and a rewarded ad; the level is bought before the ad starts.
class CommandPurchasePuzzleCoinsPlusAds final : public ICommandPurchasePuzzle, public Owner {
public:
    static constexpr auto Placement = "rewarded_dialog_puzzle_buying";

    CommandPurchasePuzzleCoinsPlusAds(IServiceWallet& wallet, ICommandApplyPurchasePuzzle& apply,
                                      IServiceAudio& audio, ICommandShowAdFullscreen& showAd,
                                      ICommandShowAlertNoAdAvailable& noAd)
        : _wallet(wallet), _apply(apply), _audio(audio), _showAd(showAd), _noAd(noAd) {}

    std::string_view KeyPurchaseType() const override {
        return KeyEventScreenPurchasePuzzle::KeyPurchaseTypeCoinsAndAds;
    }

    Task<bool> Invoke(ModelLevel level) override {
        // The screen offers this way only while the lack is in range, and follows the balance and the price.
        const int balance = _wallet.GetCurrencyAmount(KeyCurrency::KeyCoins);
        // Checked before anything is changed: without an ad ready, neither the level nor the coins
        // are touched.
        if (!_showAd.IsAdReady("rewarded", Placement)) {
            // The alert is not awaited, so the purchase reports its failure at once while the
            // alert is still up.
            _noAd.ShowAlertNoAds(nullptr).Forget();
            co_return false;
        }
        _apply.Invoke(level, KeyPurchaseType());
        // Takes the balance read at the start and not the price: with 80 coins and a price of 100,
        // 80 are withdrawn and the ad stands for the missing 20.
        _wallet.AddCurrencyAmount(KeyCurrency::KeyCoins, -balance,
                                  {.CurrencyType = KeyOptionsWalletChange::CurrencyTypeCoinsAndAds,
                                   .Place = PlaceDialogPuzzleBuying});
        // The level and the coins are settled by now, so what becomes of the ad does not change
        // the result.
        co_await _showAd.ShowAd("rewarded", ViewModelAd(Placement));
        _audio.PlayAudio(KeyAudio::s_coin_spending);
        co_return true;
    }

private:
    IServiceWallet& _wallet;
    ICommandApplyPurchasePuzzle& _apply;
    IServiceAudio& _audio;
    ICommandShowAdFullscreen& _showAd;
    ICommandShowAlertNoAdAvailable& _noAd;
};

/// The store's product for one level.
class CommandPurchasePuzzleHard final : public ICommandPurchasePuzzle, public Owner {
public:
    CommandPurchasePuzzleHard(IProviderValue<ConfigPurchasePuzzle>& config, ICommandPurchase& purchase,
                              ICommandApplyPurchasePuzzle& apply)
        : _config(config), _purchase(purchase), _apply(apply) {}

    std::string_view KeyPurchaseType() const override {
        return KeyEventScreenPurchasePuzzle::KeyPurchaseTypeMoney;
    }

    Task<bool> Invoke(ModelLevel level) override {
        // The store's purchase is awaited first, and the level is recorded only if it succeeds.
        // The product comes from the configuration and not from the level, so the level to unlock
        // is known only from the argument.
        if (!co_await _purchase.Invoke(_config.Value().productId, {})) co_return false;
        _apply.Invoke(level, KeyPurchaseType());
        co_return true;
    }

private:
    IProviderValue<ConfigPurchasePuzzle>& _config;
    ICommandPurchase& _purchase;
    ICommandApplyPurchasePuzzle& _apply;
};

/// A way to pay on the screen; bought, it opens the start screen and goes.
class CommandActionPurchasePuzzle : public ICommandActionWidget, public Owner {
public:
    CommandActionPurchasePuzzle(ICommandPurchasePuzzle& purchase, ICommandShowScreenStartPuzzle& showStart,
                                OptionsScreenStartPuzzle options)
        : _purchase(purchase), _showStart(showStart), _options(std::move(options)) {}

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets> window,
                        CancellationToken cancellation) override {
        if (!context) {
            RirEreruv::Exception("Invalid null context");
            co_return;
        }
        const ModelLevel level = context->GetComponent<ComponentContextModelLevel>().ModelLevel;
        // A purchase that was declined or failed leaves the screen open, so the player can choose
        // another way.
        if (!co_await _purchase.Invoke(level)) co_return;
        // The window may have gone while the purchase was awaited, so the handle is tested again
        // before its bus is used.
        if (window)
            window->EventBus.Raise(
                EventScreenPurchasePuzzle{.PurchaseType = std::string(_purchase.KeyPurchaseType())});
        // Cancellation is looked at only after the event is raised: the level is already bought
        // and must be counted, and only the move to the start screen is dropped.
        if (cancellation.IsCancellationRequested()) co_return;
        // Started without waiting, so the button's action ends here and does not hang on the
        // window that is about to hide. The level, placement and handle are passed by value, so
        // the task keeps its own copies.
        OpenStartAndHide(level, context->GetComponent<ComponentContextPlacementStartPuzzle>().Placement,
                         window)
            .Forget();
    }

private:
    /// Belongs to this command, which lives with the game, so it outlasts the window.
    Task<> OpenStartAndHide(ModelLevel level, PlacementStartPuzzle placement, Handle<WindowWidgets> window) {
        // The start screen comes first and this window hides after it, so the player does not drop
        // back to the screen behind in between.
        co_await _showStart.Invoke(level, _options, placement);
        // Waiting for the start screen may outlast the window, so the handle is tested once more.
        if (window) co_await window->Hide();
    }

    ICommandPurchasePuzzle& _purchase;
    ICommandShowScreenStartPuzzle& _showStart;
    OptionsScreenStartPuzzle _options;
};

// Adds no behaviour. Each way of paying needs an action type of its own, because the installer
// uses the type to decide which purchase command the action receives.
struct CommandActionPurchasePuzzleCoins final : CommandActionPurchasePuzzle {
    using CommandActionPurchasePuzzle::CommandActionPurchasePuzzle;
};
struct CommandActionPurchasePuzzleCoinsPlusAds final : CommandActionPurchasePuzzle {
    using CommandActionPurchasePuzzle::CommandActionPurchasePuzzle;
};
struct CommandActionPurchasePuzzleHard final : CommandActionPurchasePuzzle {
    using CommandActionPurchasePuzzle::CommandActionPurchasePuzzle;
};

// Decides whether the way with coins and an ad is on offer. It answers from the current
// configuration and balance and not from the context, and tells its subscribers when either may
// have changed the answer.
class ConditionPriceInCoinsPlusAd final : public IConditionContext, public ISubscriberOnChanged {
public:
    ConditionPriceInCoinsPlusAd(IProviderValue<ConfigPurchasePuzzle>& config, IServiceWallet& wallet,
                                IEventBus& eventBus)
        : _config(config), _wallet(wallet), _eventBus(eventBus) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override {
        return IsLackInRange(_config.Value(), _wallet.GetCurrencyAmount(KeyCurrency::KeyCoins));
    }

    /// Coins that come, and a new price, while the screen is open may move the lack out of range or into it.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        // Two sources can change the answer, but the caller gets one subscription, so both are
        // held in a bag and end together.
        DisposableBag subscriptions;
        // The event's content is not needed: the callback only says that something changed, and
        // the condition is then asked again.
        subscriptions.Add(_eventBus.Register<EventCurrencyChanged>(
            Callback<const EventCurrencyChanged&>([action](const EventCurrencyChanged&) { action(); })));
        subscriptions.Add(_config.OnChanged.Subscribe(
            Callback<const ConfigPurchasePuzzle&>([action](const ConfigPurchasePuzzle&) { action(); })));
        return std::move(subscriptions).ToSubscription();
    }

private:
    IProviderValue<ConfigPurchasePuzzle>& _config;
    IServiceWallet& _wallet;
    IEventBus& _eventBus;
};

// A plain switch from the configuration; neither the context nor the level has a say. It offers no
// change subscription, so a new value shows only when the condition is next asked.
class ConditionConfigButtonWithPaymentShow final : public IConditionContext {
public:
    explicit ConditionConfigButtonWithPaymentShow(IProviderValue<ConfigPurchasePuzzle>& config)
        : _config(config) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override {
        return _config.Value().buttonWithPaymentShow;
    }

private:
    IProviderValue<ConfigPurchasePuzzle>& _config;
};

struct ProviderLabelPricePuzzleCoins final : IProviderLabelValueString {
    // A price of 100 gives the coin sprite, a space and 100. The number comes from the context, so
    // it stays the same for as long as that context is in use.
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return "<sprite name=\"vqcoin\"> " +
               std::to_string(context.GetComponent<ComponentContextPriceCoins>().PriceCoins);
    }
};

// Shows what this way of paying would take: the whole balance and an ad. With 80 coins the label
// reads as the coin sprite, 80, a plus and the ad sprite.
class ProviderLabelPricePuzzleCoinsPlusAds final : public IProviderLabelValueString,
                                                   public ISubscriberOnChanged {
public:
    ProviderLabelPricePuzzleCoinsPlusAds(IServiceWallet& wallet, IEventBus& eventBus)
        : _wallet(wallet), _eventBus(eventBus) {}

    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override {
        return "<sprite name=\"vqcoin\"> " +
               std::to_string(_wallet.GetCurrencyAmount(KeyCurrency::KeyCoins)) +
               " + <sprite name=\"iconad\">";
    }

    // The label shows the live balance, so it has to be refreshed whenever currency changes; the
    // price is not part of it and needs no subscription.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _eventBus.Register<EventCurrencyChanged>(
            Callback<const EventCurrencyChanged&>([action](const EventCurrencyChanged&) { action(); }));
    }

private:
    IServiceWallet& _wallet;
    IEventBus& _eventBus;
};

/// The price, and the store item of the level's product with its badges.
class BuilderContextModelLevelPurchasePuzzle final : public IBuilderContextModelLevel {
public:
    BuilderContextModelLevelPurchasePuzzle(IProviderValue<ConfigPurchasePuzzle>& config,
                                           IServiceStoreItems& items,
                                           std::vector<IBuilderContextStoreItem*> builders)
        : _config(config), _items(items), _builders(std::move(builders)) {}

    void BuildContext(IContextViewModel& context, const ModelLevel&, const IConfigViewModelWidget&) override {
        // Copied once, so that the product and the price in one context come from the same
        // configuration.
        const ConfigPurchasePuzzle config = _config.Value();
        const StoreItemPtr item = _items.GetByProductId(config.productId);
        context.AddComponent(ComponentContextPriceCoins{.PriceCoins = config.priceInCoins});
        // All builders receive the same item and add to the same context, so the badges belong to
        // the product that is for sale.
        for (IBuilderContextStoreItem* builder : _builders) builder->BuildContext(context, item);
    }

private:
    IProviderValue<ConfigPurchasePuzzle>& _config;
    IServiceStoreItems& _items;
    std::vector<IBuilderContextStoreItem*> _builders;
};

// Opens the purchase screen for a level. Callers are expected to ask ShouldInvoke first, as Invoke
// does not check again whether the level still has to be bought.
class CommandShowScreenPurchasePuzzle final : public ICommandShowScreenPurchasePuzzle, public Owner {
public:
    CommandShowScreenPurchasePuzzle(const ICondition<ModelLevel>& locked,
                                    IProviderConfigViewModelAsync& config,
                                    std::vector<IBuilderContextModelLevel*> builders,
                                    IServiceNavigation& navigation)
        : _locked(locked), _config(config), _builders(std::move(builders)), _navigation(navigation) {}

    bool ShouldInvoke(const ModelLevel& level) const override { return _locked.IsSatisfiedBy(level); }

    Task<> Invoke(ModelLevel level, PlacementStartPuzzle placement) override {
        // The window's configuration may take time to arrive; the level and placement are taken by
        // value, so they survive the wait.
        const ConfigViewModelPtr config = co_await _config.Value();
        // The placement goes in before the builders run. The action reads it back after a purchase
        // and hands it to the start screen.
        const ContextPtr context =
            MakeContext(ComponentContextPlacementStartPuzzle{.Placement = std::move(placement)});
        for (IBuilderContextModelLevel* builder : _builders) builder->BuildContext(*context, level, *config);
        co_await _navigation.ShowWindow(KeyWindow::WindowScreenPurchasePuzzle, context, config, true);
    }

private:
    const ICondition<ModelLevel>& _locked;
    IProviderConfigViewModelAsync& _config;
    std::vector<IBuilderContextModelLevel*> _builders;
    IServiceNavigation& _navigation;
};

// Analytics.

class IServiceLevelPurchaseStatistics {
public:
    virtual ~IServiceLevelPurchaseStatistics() = default;
    virtual int GetCountLevelPurchased() const = 0;
};

class ServiceLevelPurchaseStatistics final : public IServiceLevelPurchaseStatistics {
public:
    explicit ServiceLevelPurchaseStatistics(IServiceLevelPurchase& purchases) : _purchases(purchases) {}

    int GetCountLevelPurchased() const override {
        int count = 0;
        // The flag is added as 0 or 1, so a level with a record but no purchase does not count:
        // three records with two purchased give 2. The total is worked out afresh on each call.
        _purchases.GetStates().ForEach(
            [&count](const StateLevelPurchase& state) { count += state.purchased; });
        return count;
    }

private:
    IServiceLevelPurchase& _purchases;
};

/// "dialog" {"puzzle_buying": {"open": {"balance_current": {"coins": balance}}}}, the balance as it is sent.
struct EventAnalyticPurchasePuzzleShow {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = "puzzle_buying";
    IServiceWallet& wallet;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(
            SubEventId,
            ParamMap({{"open", ParamMap({{"balance_current",
                                          ParamMap({{"coins", wallet.GetCurrencyAmount("coins")}})}})}}));
    }
};

/// "dialog" {"puzzle_buying": "close"}
struct EventAnalyticPurchasePuzzleHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = "puzzle_buying";

    void BuildEvent(IContainerEventParams& event) const {
        // The false stands for hiding, which is sent as close.
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, false);
    }
};

/// "dialog" {"puzzle_buying": {"puzzle_buy": "coins" | "coins_and_ads" | "money"}}
struct EventAnalyticScreenPurchasePuzzleBuy {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = "puzzle_buying";
    std::string purchaseType;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(SubEventId, ParamMap({{"puzzle_buy", purchaseType}}));
    }
};

/// Reports the screen's opening, its closing without a purchase, and the way a level was bought there.
class ControllerAnalyticsScreenPurchasePuzzle final : public IInitializable,
                                                      public IDisposable,
                                                      public Owner {
public:
    ControllerAnalyticsScreenPurchasePuzzle(IServiceAnalyticEvents& analytics, Handle<WindowWidgets> window,
                                            IServiceAnalyticUserProperty& properties,
                                            IServiceLevelPurchaseStatistics& statistics,
                                            IServiceWallet& wallet)
        : _analytics(analytics),
          _window(std::move(window)),
          _properties(properties),
          _statistics(statistics),
          _wallet(wallet) {
        // Showing and hiding are listened to from construction on, the purchase event only from
        // Initialize; Dispose ends both.
        WindowSystem::RegisterActions(*_window, this, WindowActions);
    }

    void Initialize() override {
        _disposables.Add(_window->EventBus.Register<EventScreenPurchasePuzzle>(
            {this, &ControllerAnalyticsScreenPurchasePuzzle::Bought}));
        // Sent once at the start as well, so the property is right even if nothing is bought on
        // this screen.
        UpdateUserProperty();
    }

    void Dispose() override {
        // Needs the same receiver and the same table as the registration in the constructor.
        WindowSystem::UnRegisterActions(_window.Get(), this, WindowActions);
        _disposables.Dispose();
    }

private:
    void Shown() {
        // The window can be shown more than once. Without this reset, a purchase during one
        // showing would suppress the close event of the next.
        _purchased = false;
        _analytics.SendEvent(EventAnalyticPurchasePuzzleShow{_wallet});
    }

    void Hidden() {
        // After a purchase the buy event has already been sent, so one showing ends in either a
        // purchase or a close, not both.
        if (!_purchased) _analytics.SendEvent(EventAnalyticPurchasePuzzleHide{});
    }

    void Bought(const EventScreenPurchasePuzzle& event) {
        _purchased = true;
        _analytics.SendEvent(EventAnalyticScreenPurchasePuzzleBuy{event.PurchaseType});
        // The purchase was recorded before the event was raised, so the new count already includes
        // this level: after the third one, 3 is sent.
        UpdateUserProperty();
    }

    void UpdateUserProperty() {
        _properties.SetUserProperty("puzzle_purchased", _statistics.GetCountLevelPurchased());
    }

    IServiceAnalyticEvents& _analytics;
    Handle<WindowWidgets> _window;
    IServiceAnalyticUserProperty& _properties;
    IServiceLevelPurchaseStatistics& _statistics;
    IServiceWallet& _wallet;
    DisposableBag _disposables;
    bool _purchased = false;

    // Hiding is handled at its end and the purchase event comes before the hide begins, so the
    // flag is set by the time Hidden reads it.
    static constexpr WindowSystem::ReceiverAction<ControllerAnalyticsScreenPurchasePuzzle> WindowActions[]{
        {WindowEvent::OnShowBegin, &ControllerAnalyticsScreenPurchasePuzzle::Shown},
        {WindowEvent::OnHideEnd, &ControllerAnalyticsScreenPurchasePuzzle::Hidden},
    };
};

/// On the screen's window.
class InstallerScreenPurchasePuzzleAnalytics final : public Installer {
    void InstallBindings(Container& container) override {
        // Nothing asks for this controller, so it is created without waiting for a request;
        // otherwise no event would be reported. It takes the window from the installer's own
        // object.
        container.Bind<ControllerAnalyticsScreenPurchasePuzzle>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

JIGSAW_TYPE(InstallerScreenPurchasePuzzleAnalytics);

}  // namespace

void InstallerScreenPurchasePuzzle::InstallBindings(Container& container) {
    // The three ways of paying share these options, so the start screen opens alike after each.
    const OptionsScreenStartPuzzle options{
        .buttonBack = true, .buttonBackToMain = false, .analyticScreenName = {}};
    container.Bind<ConditionPriceInCoinsPlusAd>();
    container.Bind<ConditionConfigButtonWithPaymentShow>();
    container.Bind<ProviderLabelPricePuzzleCoins>();
    container.Bind<ProviderLabelPricePuzzleCoinsPlusAds>();
    container.Bind<CommandApplyPurchasePuzzle>().As<ICommandApplyPurchasePuzzle>();

    // Three commands are bound to the same interface, and each is restricted to its own action.
    // Without the restriction an action could not tell which way of paying it should receive.
    container.Bind<CommandPurchasePuzzleCoins>()
        .As<ICommandPurchasePuzzle>()
        .OnlyFor<CommandActionPurchasePuzzleCoins>();
    container.Bind<CommandActionPurchasePuzzleCoins>().WithArguments(options);
    container.Bind<CommandPurchase>().As<ICommandPurchase>().OnlyFor<CommandPurchasePuzzleHard>();
    container.Bind<CommandPurchasePuzzleHard>()
        .As<ICommandPurchasePuzzle>()
        .OnlyFor<CommandActionPurchasePuzzleHard>()
        .Transient();
    container.Bind<CommandActionPurchasePuzzleHard>().WithArguments(options);
    container.Bind<CommandPurchasePuzzleCoinsPlusAds>()
        .As<ICommandPurchasePuzzle>()
        .OnlyFor<CommandActionPurchasePuzzleCoinsPlusAds>()
        .Transient();
    container.Bind<CommandActionPurchasePuzzleCoinsPlusAds>().WithArguments(options);

    container.Bind<BuilderContextModelLevelPurchasePuzzle>()
        .As<IBuilderContextModelLevel>()
        .OnlyFor<CommandShowScreenPurchasePuzzle>();
    // The negation of purchased or free: a level counts as locked when it has a price and is not
    // yet bought. ShouldInvoke answers from this condition.
    container.Bind<ConditionNotWrap<ModelLevel, ConditionLevelPurchasedOrFree>>()
        .As<ICondition<ModelLevel>>()
        .OnlyFor<CommandShowScreenPurchasePuzzle>();
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/screen_purchase_puzzle"))
        .OnlyFor<CommandShowScreenPurchasePuzzle>();
    container.Bind<CommandShowScreenPurchasePuzzle>().As<ICommandShowScreenPurchasePuzzle>();
}

// Bound apart from the screen; the analytics controller on the window takes the count from here.
void InstallerPurchasePuzzleStatistics::InstallBindings(Container& container) {
    container.Bind<ServiceLevelPurchaseStatistics>().As<IServiceLevelPurchaseStatistics>();
}

}  // namespace jigsaw::inline features
