#include "features/economy/purchases/offer_dialogs.hpp"

#include <optional>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "features/economy/purchases/dialog_purchase_success.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/economy/purchases/screen_shop.hpp"
#include "features/economy/purchases/store_item_ads.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/provider_label_coins.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {

/// The remote value "vq_not_enough_coins".
struct ConfigOfferPurchase {
    std::string productId;

    static void Describe(Fields<ConfigOfferPurchase>& fields) {
        fields("shop_item_id", &ConfigOfferPurchase::productId);
    }
};

using RemoteConfigOfferPurchase = RemoteConfigValueSerializableJson<ConfigOfferPurchase>;
JIGSAW_TYPE(RemoteConfigOfferPurchase);

namespace {

constexpr auto EventDialogOffer = "not_enough_coins";

struct ConfigShowOfferPurchase {
    std::string keyActionClose;
    std::string keyActionPurchase;
    std::string keyActionOpenStore;
};

struct ConfigShowOfferRewarded {
    std::string keyActionClose;
    std::string keyActionPurchase;
};

/// "dialog" {"not_enough_coins": value}, for both offers.
struct EventAnalyticOffer {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    Json value;

    void BuildEvent(ContainerEventParams& event) const { event.SetParam(EventDialogOffer, value); }

    static EventAnalyticOffer ShowHide(bool state) { return {GetKeyShowHide(state)}; }
    static EventAnalyticOffer ItemId(const StoreItemPtr& item) {
        return {ParamMap({{"item_id", item->ProductId()}})};
    }
    static EventAnalyticOffer Place(const std::string& place) {
        Json action;
        if (place == KeyOptionsShowOfferRewarded::PlaceShopReplacement) action = "to_shop";
        if (place == KeyOptionsShowOfferRewarded::PlaceOfferIncreaseCurrency) action = "spend_coins";
        return {ParamMap({{"previous_action", action}})};
    }
};

class CommandShowDialogOfferPurchase final : public ICommandShowDialogOfferPurchase, public Owner {
public:
    CommandShowDialogOfferPurchase(IProviderConfigViewModelAsync& config, ICommandPurchase& purchase,
                                   ICommandShowScreenShop& showShop,
                                   IProviderValue<ConfigOfferPurchase>& offer, IServiceStoreItems& items,
                                   ICommandShowWindowAwaitActions& showWindow,
                                   IServiceAnalyticEvents& analytics,
                                   ICommandShowDialogPurchaseSuccess& success, ConfigShowOfferPurchase keys)
        : _config(config),
          _purchase(purchase),
          _showShop(showShop),
          _offer(offer),
          _items(items),
          _showWindow(showWindow),
          _analytics(analytics),
          _success(success),
          _keys(std::move(keys)) {}

    Task<bool> Show() override {
        const std::string productId = _offer.Value().productId;
        StoreItemPtr item = _items.GetByProductId(productId);
        if (!item) {
            // The id is a remote value's, and is not quoted.
            Log::Exception("The offer names a product that the store does not have");
            co_return false;
        }
        co_return co_await Show(std::move(item));
    }

    Task<bool> Show(StoreItemPtr item) override {
        if (!item) {
            Log::Exception("No store item to offer");
            co_return false;
        }
        _analytics.SendEvent(EventAnalyticOffer::ShowHide(true));
        _analytics.SendEvent(EventAnalyticOffer::ItemId(item));
        const TaskSource<std::string> answer;
        OptionsAwaitActions options(true);
        options.AddAction(_keys.keyActionClose, OptionsAwaitActions::Action{this, [this, item, answer] {
                                                                                return Close(item, answer);
                                                                            }});
        options.AddAction(_keys.keyActionPurchase, OptionsAwaitActions::Action{this, [this, item, answer] {
                                                                                   return Buy(item, answer);
                                                                               }});
        options.AddAction(
            _keys.keyActionOpenStore,
            OptionsAwaitActions::Action{this, [this, item, answer] { return OpenStore(item, answer); }});
        const ConfigViewModelPtr config = co_await _config.Value();
        const ResultShowWindow result = co_await _showWindow.ShowWindow(
            KeyWindow::WindowDialogOfferPurchase, config,
            MakeContext(ComponentContextStoreItem{.ContainerStoreItem = item}), std::move(options), answer);
        if (result.KeyResponse != _keys.keyActionPurchase) co_return false;
        co_await _success.Show(item, OptionsAwaitActions(true), nullptr);
        co_return true;
    }

private:
    Task<> Close(StoreItemPtr item, TaskSource<std::string> answer) {
        _analytics.SendEvent(EventAnalyticOffer::ShowHide(false));
        _analytics.SendEvent(EventAnalyticOffer::ItemId(item));
        answer.TrySetResult(std::string(_keys.keyActionClose));
        return {};
    }

    Task<> Buy(StoreItemPtr item, TaskSource<std::string> answer) {
        _analytics.SendEvent(EventAnalyticOffer{"buy"});
        _analytics.SendEvent(EventAnalyticOffer::ItemId(item));
        if (co_await _purchase.Invoke(item, {})) answer.TrySetResult(std::string(_keys.keyActionPurchase));
    }

    Task<> OpenStore(StoreItemPtr item, TaskSource<std::string> answer) {
        answer.TrySetResult(std::string(_keys.keyActionOpenStore));
        _analytics.SendEvent(EventAnalyticOffer{"to_shop"});
        _analytics.SendEvent(EventAnalyticOffer::ItemId(item));
        _showShop.Invoke().Forget();
        return {};
    }

    IProviderConfigViewModelAsync& _config;
    ICommandPurchase& _purchase;
    ICommandShowScreenShop& _showShop;
    IProviderValue<ConfigOfferPurchase>& _offer;
    IServiceStoreItems& _items;
    ICommandShowWindowAwaitActions& _showWindow;
    IServiceAnalyticEvents& _analytics;
    ICommandShowDialogPurchaseSuccess& _success;
    ConfigShowOfferPurchase _keys;
};

class CommandShowDialogOfferRewarded final : public ICommandShowDialogOfferRewarded, public Owner {
public:
    CommandShowDialogOfferRewarded(IProviderConfigViewModelAsync& config, IServiceStoreItems& items,
                                   ICommandShowWindowAwaitActions& showWindow,
                                   IServiceAnalyticEvents& analytics,
                                   ICommandActionPurchaseStoreItemAdsNoLimit& watch,
                                   ICommandShowDialogPurchaseSuccess& success,
                                   IProviderLabelCoinsBlocker& blocker, ConfigShowOfferRewarded keys)
        : _config(config),
          _items(items),
          _showWindow(showWindow),
          _analytics(analytics),
          _watch(watch),
          _success(success),
          _blocker(blocker),
          _keys(std::move(keys)) {}

    Task<bool> Show(OptionsShowOfferRewarded options) override {
        const StoreItemPtr item = _items.GetByProductId(KeyProductId::ProductCoinsAds);
        if (!item || !item->GetComponent<ComponentStoreItemCoins>()) {
            Log::Exception("The catalogue has no coins for an ad to offer");
            co_return false;
        }
        const std::string place = options.Place;
        SendOffer(EventAnalyticOffer::ShowHide(true), item, place);
        const TaskSource<std::string> answer;
        OptionsAwaitActions awaits(true);
        awaits.AddAction(
            _keys.keyActionClose,
            OptionsAwaitActions::Action{this, [this, item, place, answer] {
                                            SendOffer(EventAnalyticOffer::ShowHide(false), item, place);
                                            answer.TrySetResult(std::string(_keys.keyActionClose));
                                            return Task<>();
                                        }});
        awaits.AddAction(_keys.keyActionPurchase,
                         OptionsAwaitActions::Action{
                             this, [this, item, place, answer] { return Watch(item, place, answer); }});
        const ConfigViewModelPtr config = co_await _config.Value();
        const ResultShowWindow result = co_await _showWindow.ShowWindow(
            KeyWindow::WindowDialogOfferRewarded, config,
            MakeContext(ComponentContextStoreItem{.ContainerStoreItem = item}), std::move(awaits), answer);
        if (result.KeyResponse != _keys.keyActionPurchase) {
            _blocker.RemoveBlock(this);
            co_return false;
        }
        co_await ThankAndUnblock(item);
        co_return true;
    }

private:
    void SendOffer(const EventAnalyticOffer& event, const StoreItemPtr& item, const std::string& place) {
        _analytics.SendEvent(event);
        _analytics.SendEvent(EventAnalyticOffer::ItemId(item));
        _analytics.SendEvent(EventAnalyticOffer::Place(place));
    }

    Task<> Watch(StoreItemPtr item, std::string place, TaskSource<std::string> answer) {
        SendOffer(EventAnalyticOffer{"watch_ad"}, item, place);
        // The counter keeps the old balance until the thanks are on screen.
        _blocker.AddBlock(this);
        bool granted = false;
        try {
            granted = co_await _watch.Invoke(item,
                                             {.KeyPlacementRewarded = "rewarded_dialog_free_coins",
                                              .KeyPlacementApply = "dialog_free_coins"},
                                             false);
        } catch (...) {
            _blocker.RemoveBlock(this);
            throw;
        }
        if (granted)
            answer.TrySetResult(std::string(_keys.keyActionPurchase));
        else
            _blocker.RemoveBlock(this);
    }

    /// The block goes once the thanks show, and in any case once they have gone, so the counter never stays
    /// frozen.
    Task<> ThankAndUnblock(StoreItemPtr item) {
        const TaskSource<> shown;
        OptionsAwaitActions onShown(true);
        onShown.AddAction(KeyCommandShow::OnShown, OptionsAwaitActions::Action{this, [this, shown] {
                                                                                   shown.TrySetResult();
                                                                                   _blocker.RemoveBlock(this);
                                                                                   return Task<>();
                                                                               }});
        const bool thanked = co_await Succeeds(_success.Show(item, std::move(onShown), nullptr));
        _blocker.RemoveBlock(this);
        if (!thanked) Log::Warning("The thanks for the coins of an ad did not show");
    }

    IProviderConfigViewModelAsync& _config;
    IServiceStoreItems& _items;
    ICommandShowWindowAwaitActions& _showWindow;
    IServiceAnalyticEvents& _analytics;
    ICommandActionPurchaseStoreItemAdsNoLimit& _watch;
    ICommandShowDialogPurchaseSuccess& _success;
    IProviderLabelCoinsBlocker& _blocker;
    ConfigShowOfferRewarded _keys;
};

/// "Watch an ad and get 50 coins".
class ProviderLabelDialogOfferRewardedBody final : public IProviderLabelValueString {
public:
    explicit ProviderLabelDialogOfferRewardedBody(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const ContextViewModel& context, ViewModelWidget&) override {
        const StoreItemPtr item = context.GetComponent<ComponentContextStoreItem>().ContainerStoreItem;
        const auto coins = item ? item->GetComponent<ComponentStoreItemCoins>() : nullptr;
        if (!coins) return {};
        return FormatText(Culture::Device(), _localization.GetText("DialogOfferRewarded.Body"), coins->Coins);
    }

private:
    IServiceLocalization& _localization;
};

}  // namespace

void InstallerDialogOfferPurchase::Install(Container& container) {
    BindRemoteValue<RemoteConfigOfferPurchase>(container, KeyRemoteConfig::VqNotEnoughCoins);
    BindResourceConfigViewModelAsync(container, "viewmodels/dialog_offer_purchase")
        .WhenInjectedInto<CommandShowDialogOfferPurchase>();
    container.Bind<CommandPurchase>()
        .As<ICommandPurchase>()
        .WhenInjectedInto<CommandShowDialogOfferPurchase>();
    container.Bind<CommandShowDialogOfferPurchase>().As<ICommandShowDialogOfferPurchase>().WithArguments(
        ConfigShowOfferPurchase{.keyActionClose = "button_close",
                                .keyActionPurchase = "button_buy",
                                .keyActionOpenStore = "button_shop"});
}

void InstallerDialogOfferRewarded::Install(Container& container) {
    BindResourceConfigViewModelAsync(container, "viewmodels/dialog_offer_rewarded")
        .WhenInjectedInto<CommandShowDialogOfferRewarded>();
    container.Bind<ProviderLabelDialogOfferRewardedBody>();
    container.Bind<CommandShowDialogOfferRewarded>().As<ICommandShowDialogOfferRewarded>().WithArguments(
        ConfigShowOfferRewarded{.keyActionClose = "button_close", .keyActionPurchase = "button_watch"});
}

}  // namespace jigsaw::inline features
