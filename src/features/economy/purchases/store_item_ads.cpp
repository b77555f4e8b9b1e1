/*
 * Pays a store item's contents for a watched rewarded ad. A command checks that the ad is there,
 * the shop's command also that the item is not resting, and hands the item to the service. The
 * service stores the coins as a promise, shows the ad, drops the promise, grants the item and
 * saves. Both commands share that run, but only the shop's path counts ads and starts the
 * cooldown. The countdown label and the greying module change nothing in the service: each polls
 * it on a one-second timer.
 */
#include "features/economy/purchases/store_item_ads.hpp"

#include <fmt/format.h>

#include "app/support/value_text_dropdown.hpp"
#include "app/time/service_cooldown.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "events/timers/timer_action.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "features/ads/widgets/command_show_alert_no_ad.hpp"
#include "features/ads/widgets/module_ad_availability.hpp"
#include "features/economy/purchases/dialog_purchase_success.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/dialogs/command_show_snackbar_alert.hpp"
#include "platform/rir_ereruv.hpp"
#include "storage/buckets/service_send_changes.hpp"
#include "storage/states/bind_storage.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/modules/module_grayscale.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {

/// The granted ads since the item last began to rest.
struct StateStoreItemAds {
    // No calendar resets this: it goes back to 0 when the rest begins. With a limit of 3, two ads
    // today and one tomorrow start the rest.
    int countRewardedShown = 0;

    static void Describe(Fields<StateStoreItemAds>& fields) {
        fields("countRewardedShown", &StateStoreItemAds::countRewardedShown);
    }
};

namespace {

struct KeyStorageServiceStoreItemAds {
    static constexpr auto KeySmartStateCooldown = "StateCooldownStoreItemAds";
    static constexpr auto KeySmartStateStoreItemAds = "StateStoreItemAds";
    // The entry within the cooldown service. The readiness check, the time left and the restart
    // must all name the same one, or a rest begun under one name would not be seen under another.
    static constexpr auto KeyCooldown = "coins_ads";
};

const OptionsStoreItemAds OptionsScreenShop{.KeyPlacementRewarded = "rewarded_screen_shop_coins",
                                            .KeyPlacementApply = "screen_shop"};

class ServiceStoreItemAds final : public IServiceStoreItemAds, public Owner {
public:
    ServiceStoreItemAds(IProviderShared<ConfigAppAds>& configAds, IStorage<StateStoreItemAds>& storage,
                        ConfigStoreItemAds config, IServiceRewardInflow& inflow, IServiceCooldown& cooldown,
                        ICommandShowAdFullscreen& showAd, IServiceSendChanges& saves)
        : _configAds(configAds),
          _storage(storage),
          _config(config),
          _inflow(inflow),
          _cooldown(cooldown),
          _showAd(showAd),
          _saves(saves) {}

    bool IsAdAvailable(const OptionsStoreItemAds& options) const override {
        return _showAd.IsAdReady("rewarded", options.KeyPlacementRewarded);
    }

    bool IsCooldownReady() const override {
        return _cooldown.IsCooldownReady(KeyStorageServiceStoreItemAds::KeyCooldown, Cooldown());
    }

    TimeSpan GetCooldownTimeLeft() const override {
        return _cooldown.GetCooldownTimeLeft(KeyStorageServiceStoreItemAds::KeyCooldown, Cooldown());
    }

    // The rest is asked about before anything is promised or shown, so a refusal leaves the
    // inflow, the count and the item as they were. The item must not be null: `Run` dereferences
    // it unasked.
    Task<bool> InvokeApply(StoreItemPtr item, OptionsStoreItemAds options) override {
        if (!IsCooldownReady()) co_return false;
        co_return co_await Run(item, options, true);
    }

    // The same run with `limited` false, so ads watched this way do not bring the shop's rest any
    // nearer.
    Task<bool> InvokeApplyForce(StoreItemPtr item, OptionsStoreItemAds options) override {
        co_return co_await Run(item, options, false);
    }

private:
    // `days` may be a fraction: 0.5 makes a rest of twelve hours. Both cooldown queries pass this
    // length, so readiness and time left agree.
    TimeSpan Cooldown() const { return TimeSpan::FromDays(static_cast<double>(_config.days)); }

    // The order matters. The promise is stored before the ad starts, and dropped before the grant
    // so that the same coins are not paid again from it. The save comes last, when the count, the
    // cooldown and the item have all changed.
    Task<bool> Run(StoreItemPtr item, OptionsStoreItemAds options, bool limited) {
        // One wallet description serves both the promise and the grant, so the coins carry the
        // same place whichever of them pays.
        const OptionsWalletChange optionsWalletChange = GetOptionsWalletChange(options);
        SaveCurrencyRewardState(*item, optionsWalletChange);
        const ResultShowAdFullscreen result = co_await ShowAd(options.KeyPlacementRewarded);
        // An ad without a success still pays when the inflow says that rewards are due. Only when
        // both say no is nothing granted.
        if (!result.IsResultSuccess() && !_inflow.NeedApplyRewards()) {
            _inflow.Cleanup();
            co_return false;
        }
        // The coins are granted here, with the item's other contents, rather than from the promise. Promises
        // of earlier ads that were cut short stay until they are due.
        _inflow.Cleanup();
        int count = 0;
        if (limited) {
            // This is a copy: the raised count is lost unless it is set back.
            StateStoreItemAds state = _storage.SmartState().Get();
            count = ++state.countRewardedShown;
            _storage.SmartState().Set(state);
        }
        Apply(*item, optionsWalletChange);
        // `count` includes the ad just watched: with 2 saved and a limit of 3, this one makes 3
        // and starts the rest. The comparison is not for equality, so a limit lowered from 10 to 3
        // with 5 already counted still takes effect at the next ad, as 6 >= 3.
        if (limited && count >= GetLimitCountAds()) {
            _cooldown.UpdateCooldownToNow(KeyStorageServiceStoreItemAds::KeyCooldown);
            _storage.SmartState().Set({.countRewardedShown = 0});
        }
        // The promise is gone now, so the coins go to the disk with its removal: a timed save would leave a
        // moment in which a kill loses both.
        _saves.PrepareAndSendChangesSync();
        co_return true;
    }

    static OptionsWalletChange GetOptionsWalletChange(const OptionsStoreItemAds& options) {
        return {.CurrencyType = KeyOptionsWalletChange::CurrencyTypeCoins,
                .Place = options.KeyPlacementApply};
    }

    /// The item's coins wait with the reward inflow, so that an ad cut short by a kill still pays them.
    void SaveCurrencyRewardState(const IContainerStoreItem& item,
                                 const OptionsWalletChange& optionsWalletChange) {
        std::shared_ptr<std::vector<CurrencyReward>> rewards = PoolList<CurrencyReward>::Spawn();
        // Only coin components are promised; whatever else the item holds comes from `Apply`
        // alone. An item without coins hands over an empty list.
        for (const std::shared_ptr<IComponentStoreItem>& component : item.GetComponents())
            if (const auto coins = std::dynamic_pointer_cast<ComponentStoreItemCoins>(component))
                rewards->push_back({.keyCurrency = std::string(ComponentStoreItemCoins::KeyCurrency),
                                    .count = coins->Coins,
                                    .optionsWalletChange = optionsWalletChange});
        _inflow.AddRewardsStored(*rewards);
        PoolList<CurrencyReward>::Recycle(rewards);
    }

    // Format and placement must be those that `IsAdAvailable` asks about, or the check would speak
    // of another ad than the one shown.
    Task<ResultShowAdFullscreen> ShowAd(std::string placement) {
        co_return co_await _showAd.ShowAd("rewarded", ViewModelAd(std::move(placement)));
    }

    static void Apply(IContainerStoreItem& item, const OptionsWalletChange& optionsWalletChange) {
        item.Apply(optionsWalletChange);
    }

    // Read anew at each counted ad, so a changed limit applies from the next one. Without a config
    // the limit is 0, and the first counted ad starts the rest, as 1 >= 0.
    int GetLimitCountAds() const {
        const std::shared_ptr<ConfigAppAds> config = _configAds.Value();
        return config ? config->Rewarded.screenShop.dailyShowLimit : 0;
    }

    IProviderShared<ConfigAppAds>& _configAds;
    IStorage<StateStoreItemAds>& _storage;
    ConfigStoreItemAds _config;
    IServiceRewardInflow& _inflow;
    IServiceCooldown& _cooldown;
    ICommandShowAdFullscreen& _showAd;
    IServiceSendChanges& _saves;
};

/// The item of a button's context; its lack is logged.
StoreItemPtr ItemOf(const ContextPtr& context) {
    StoreItemPtr item =
        context ? context->GetComponent<ComponentContextStoreItem>().ContainerStoreItem : nullptr;
    // The null item is still returned after the log, and both widget callers then do nothing.
    if (!item) RirEreruv::Exception("Not null containerStoreItem expected");
    return item;
}

/// The shop's row: resting, it says so; without an ad, the no-ad alert.
class CommandActionPurchaseStoreItemAds final : public ICommandActionPurchaseStoreItemAds,
                                                public ICommandActionWidget,
                                                public Owner {
public:
    CommandActionPurchaseStoreItemAds(IServiceStoreItemAds& service, IProviderConfigViewModelAsync& snackbar,
                                      ICommandShowSnackbarAlert& showSnackbar,
                                      ICommandShowAlertNoAdAvailable& noAd,
                                      ICommandShowDialogPurchaseSuccess& dialog)
        : _service(service), _snackbar(snackbar), _showSnackbar(showSnackbar), _noAd(noAd), _dialog(dialog) {}

    // The rest is asked about before the ad, so a resting item shows the snackbar even when there
    // is no ad either. False covers those two refusals and also an ad that was started but did not
    // pay.
    Task<bool> Invoke(StoreItemPtr item, bool showPurchaseSuccess) override {
        if (!_service.IsCooldownReady()) {
            const ConfigViewModelPtr config = co_await _snackbar.Value();
            co_await _showSnackbar.Show(config, MakeContext());
            co_return false;
        }
        if (!_service.IsAdAvailable(OptionsScreenShop)) {
            co_await _noAd.ShowAlertNoAds(nullptr);
            co_return false;
        }
        const bool applied = co_await _service.InvokeApply(item, OptionsScreenShop);
        // Started but not awaited: the caller learns of the grant without waiting for the dialog.
        if (applied && showPurchaseSuccess) _dialog.Show(item, OptionsAwaitActions(true), nullptr).Forget();
        co_return applied;
    }

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        if (const StoreItemPtr item = ItemOf(context)) co_await Invoke(item, true);
    }

private:
    IServiceStoreItemAds& _service;
    IProviderConfigViewModelAsync& _snackbar;
    ICommandShowSnackbarAlert& _showSnackbar;
    ICommandShowAlertNoAdAvailable& _noAd;
    ICommandShowDialogPurchaseSuccess& _dialog;
};

// Has no cooldown branch, so it works while the shop's row rests. The caller's options go to both
// the check and the run, so the ad asked about is the one shown.
class CommandActionPurchaseStoreItemAdsNoLimit final : public ICommandActionPurchaseStoreItemAdsNoLimit,
                                                       public ICommandActionWidget,
                                                       public Owner {
public:
    CommandActionPurchaseStoreItemAdsNoLimit(IServiceStoreItemAds& service,
                                             ICommandShowAlertNoAdAvailable& noAd,
                                             ICommandShowDialogPurchaseSuccess& dialog)
        : _service(service), _noAd(noAd), _dialog(dialog) {}

    Task<bool> Invoke(StoreItemPtr item, OptionsStoreItemAds options, bool showPurchaseSuccess) override {
        if (!_service.IsAdAvailable(options)) {
            co_await _noAd.ShowAlertNoAds(nullptr);
            co_return false;
        }
        const bool applied = co_await _service.InvokeApplyForce(item, options);
        if (applied && showPurchaseSuccess) _dialog.Show(item, OptionsAwaitActions(true), nullptr).Forget();
        co_return applied;
    }

    // Hands on the other overload's task. That overload takes its options by value, so the
    // coroutine works on its own copy of `OptionsScreenShop`.
    Task<bool> Invoke(StoreItemPtr item, bool showPurchaseSuccess) override {
        return Invoke(std::move(item), OptionsScreenShop, showPurchaseSuccess);
    }

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        if (const StoreItemPtr item = ItemOf(context)) co_await Invoke(item, true);
    }

private:
    IServiceStoreItemAds& _service;
    ICommandShowAlertNoAdAvailable& _noAd;
    ICommandShowDialogPurchaseSuccess& _dialog;
};

/// What the row's widgets ask of the rest. Pooled: whoever takes one gives it the service.
class ComponentViewModelStoreItemAdsTimer final
    : public IComponentViewModelWidget,
      public std::enable_shared_from_this<ComponentViewModelStoreItemAdsTimer> {
public:
    void OnSpawn(IServiceStoreItemAds& service) { _service = &service; }

    // Without a service the item counts as ready with no time left, so the row does not grey on
    // the cooldown's account.
    bool IsCooldownReady() const { return !_service || _service->IsCooldownReady(); }
    TimeSpan GetCooldownTimeLeft() const { return _service ? _service->GetCooldownTimeLeft() : TimeSpan(); }

    // `shared_from_this` throws for an object that no shared pointer holds, so an instance must
    // not live on the stack.
    void Dispose() override { PoolClass<ComponentViewModelStoreItemAdsTimer>::Recycle(shared_from_this()); }

private:
    // Not owned: the service must outlive each component that points to it.
    IServiceStoreItemAds* _service = nullptr;
};

class BuilderViewModelStoreItemAdsTimer final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelStoreItemAdsTimer(IServiceStoreItemAds& service) : _service(service) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        auto timer = PoolClass<ComponentViewModelStoreItemAdsTimer>::Spawn();
        timer->OnSpawn(_service);
        viewModel.AddComponent(std::move(timer));
    }

private:
    IServiceStoreItemAds& _service;
};

/// The ad's icon, or while resting the time left within the day: 02:05:00 for a day, two hours and five
/// minutes.
class ProviderLabelStoreItemPriceCoinsAds final : public IProviderLabelValueString,
                                                  public ISubscriberOnChanged,
                                                  public Owner {
public:
    static constexpr auto TextAvailable = "<sprite name=\"iconad\">";

    // One timer serves all subscribed labels: a tick goes through `_relay` to `_ticked`, which
    // passes it on. It starts here and keeps running while the item is ready, so a label turns
    // back to the icon at the first tick after the rest ends.
    explicit ProviderLabelStoreItemPriceCoinsAds(IServiceStoreItemAds& service)
        : _service(service), _timer(TimeSpan::FromSeconds(1), true) {
        // The timer wants a listener before its first tick.
        _relay = _timer.SubscribeOnTick({this, [this] { _ticked(); }});
        _timer.Start();
    }

    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override {
        if (_service.IsCooldownReady()) return TextAvailable;
        // The service gives the time left as a negative span, hence the sign: minus five minutes
        // becomes 00:05:00.
        return FormatTimeLeft(-_service.GetCooldownTimeLeft());
    }

    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _ticked.Subscribe(action);
    }

    /// The hours within the day: whole days are not shown.
    static std::string FormatTimeLeft(TimeSpan left) {
        return fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
    }

private:
    IServiceStoreItemAds& _service;
    TimerActionWithEvent _timer;
    Subscription _relay;
    Event<> _ticked;
};

/// Greys the row while its ad cannot play, and while it rests. A row whose view model does not follow the
/// ads (`BuilderViewModelAdAvailability`) never greys.
class ModuleAvailabilityStoreItemAds final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleAvailabilityStoreItemAds>& fields) {
        fields("adFormat", &ModuleAvailabilityStoreItemAds::_adFormat).Required();
        fields("placement", &ModuleAvailabilityStoreItemAds::_placement).Required();
    }

    void OnInit() override {
        // Starting is left to `DoPassViewModel`, since without a view model there is nothing to
        // poll.
        _timer.emplace(Callback<>{this, &ModuleAvailabilityStoreItemAds::UpdateGrayscale},
                       TimeSpan::FromSeconds(1), true);
    }

    void OnDeInit() override { CleanupViewModel(); }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        _viewModel = viewModel;
        if (_timer) _timer->Start();
        // Set at once, or the row would keep its former look until the first tick.
        UpdateGrayscale();
    }

    // The grey is taken off along with the view model, so a row used again for another item does
    // not begin with the old state. `OnDeInit` comes here too, perhaps with no view model passed,
    // and each step allows for that.
    void CleanupViewModel() override {
        if (_timer) _timer->Stop();
        if (windowComponent) SetGrayscaleEffect(*windowComponent, false);
        _viewModel = nullptr;
    }

private:
    void UpdateGrayscale() {
        if (windowComponent) SetGrayscaleEffect(*windowComponent, GetValueGrayscale());
    }

    // The ad is asked about first, then the cooldown. A row that has the ad component but no timer
    // component greys for a missing ad alone.
    bool GetValueGrayscale() const {
        if (!_viewModel) return false;
        const auto availability = _viewModel->GetComponent<ComponentViewModelAdAvailability>();
        if (!availability) return false;
        if (!availability->IsAdAvailableAndReady(_adFormat.value, _placement.value).Status) return true;
        const auto timer = _viewModel->GetComponent<ComponentViewModelStoreItemAdsTimer>();
        return timer && !timer->IsCooldownReady();
    }

    ValueTextDropdown _adFormat;
    ValueTextDropdown _placement;
    ViewModelPtr _viewModel;
    std::optional<TimerAction> _timer;
};

JIGSAW_TYPE(ModuleAvailabilityStoreItemAds);

}  // namespace

void InstallerPurchasesStoreItemAds::InstallBindings(Container& container) {
    container.Bind<ProviderLabelStoreItemPriceCoinsAds>();
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModelSnackbar)
        .OnlyFor<CommandActionPurchaseStoreItemAds>();
    container.Bind<CommandActionPurchaseStoreItemAds>()
        .As<ICommandActionPurchaseStoreItemAds, CommandActionPurchaseStoreItemAds>();
    container.Bind<CommandActionPurchaseStoreItemAdsNoLimit>()
        .As<ICommandActionPurchaseStoreItemAdsNoLimit, CommandActionPurchaseStoreItemAdsNoLimit>();
    // This cooldown is bound for the service alone; the label and the row learn of the rest
    // through it.
    DiExtensions::BindServiceCooldown(container, KeyStorageServiceStoreItemAds::KeySmartStateCooldown)
        .OnlyFor<ServiceStoreItemAds>();
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateStoreItemAds>(
        container, KeyStorageServiceStoreItemAds::KeySmartStateStoreItemAds);
    container.Bind<ServiceStoreItemAds>().As<IServiceStoreItemAds>().WithArguments(configStoreItemAds);
    container.Bind<BuilderViewModelStoreItemAdsTimer>();
}

}  // namespace jigsaw::inline features
