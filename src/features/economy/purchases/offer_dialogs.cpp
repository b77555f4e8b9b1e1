/*
 * Runs two offers for a player short of coins: one sells a store item, the other grants coins for
 * a watched ad. Each Show checks its item, reports the opening, registers a handler per button,
 * and waits for the window to return a key. The handlers and the wait are joined by one shared
 * answer, and only the purchase key leads to the thanks dialog and a result of true. The ad offer
 * also holds a block on the coin label, from the press of the button until the thanks appear or
 * the attempt fails. The installers bind each command with its keys and view model.
 */
#include "features/economy/purchases/offer_dialogs.hpp"

#include <optional>

#include "app/support/value_text_dropdown.hpp"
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
#include "platform/rir_ereruv.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {

/// The remote value "vq_not_enough_coins".
struct ConfigOfferPurchase {
    // The product to offer, matched against the store items on Show(). {"shop_item_id":
    // "coins_ads"} would offer the product "coins_ads".
    std::string productId;

    static void Describe(Fields<ConfigOfferPurchase>& fields) {
        fields("shop_item_id", &ConfigOfferPurchase::productId);
    }
};

using RemoteConfigOfferPurchase = RemoteConfigValueSerializableJson<ConfigOfferPurchase>;
JIGSAW_TYPE(RemoteConfigOfferPurchase);

namespace {

/// The analytics terms of both offers: each event is "dialog" {"not_enough_coins": value}.
struct KeyAnalyticOfferRewarded {
    // The buy-coins offer uses this name too, so the show and hide events of the two offers look
    // the same. The item and the button values tell them apart.
    static constexpr auto EventDialogOfferRewarded = "not_enough_coins";
    // Sent by the ad offer only; the buy-coins offer sends "buy" for its own button.
    static constexpr auto Buy = "watch_ad";
    static constexpr auto ItemId = "item_id";
    static constexpr auto PreviousAction = "previous_action";
    static constexpr auto ToShop = "to_shop";
    static constexpr auto SpendCoins = "spend_coins";

    /// The previous action that a place reports; null for a place it does not hold.
    static Json MapPlace(std::string_view place) {
        if (place == KeyOptionsShowOfferRewarded::PlaceShopReplacement) return ToShop;
        if (place == KeyOptionsShowOfferRewarded::PlaceOfferIncreaseCurrency) return SpendCoins;
        return nullptr;
    }
};

/// The action keys of the buy-coins offer's buttons.
class IConfigShowOfferPurchase {
public:
    virtual ~IConfigShowOfferPurchase() = default;
    virtual const std::string& KeyActionClose() const = 0;
    virtual const std::string& KeyActionPurchase() const = 0;
    virtual const std::string& KeyActionOpenStore() const = 0;
};

/// The keys as the offer's installer sets them.
struct ConfigShowOfferPurchase : IConfigShowOfferPurchase {
    // Declared because the constructor below suppresses the implicit one, and the derived asset
    // could not be default-constructed without it.
    ConfigShowOfferPurchase() = default;
    ConfigShowOfferPurchase(std::string close, std::string purchase, std::string openStore)
        : keyActionClose(std::move(close)),
          keyActionPurchase(std::move(purchase)),
          keyActionOpenStore(std::move(openStore)) {}

    static void Describe(Fields<ConfigShowOfferPurchase>& fields) {
        fields("keyActionClose", &ConfigShowOfferPurchase::keyActionClose);
        fields("keyActionPurchase", &ConfigShowOfferPurchase::keyActionPurchase);
        fields("keyActionOpenStore", &ConfigShowOfferPurchase::keyActionOpenStore);
    }

    const std::string& KeyActionClose() const override { return keyActionClose.value; }
    const std::string& KeyActionPurchase() const override { return keyActionPurchase.value; }
    const std::string& KeyActionOpenStore() const override { return keyActionOpenStore.value; }

    ValueTextDropdown keyActionClose;
    ValueTextDropdown keyActionPurchase;
    ValueTextDropdown keyActionOpenStore;
};

/// The same keys as an asset of their own, for a dialog that takes them from its settings.
struct ConfigShowOfferPurchaseAsset final : ConfigShowOfferPurchase {
    static void Describe(Fields<ConfigShowOfferPurchaseAsset>& fields) {
        // The asset adds no fields: the three names described by the base are its whole form.
        fields.Base<ConfigShowOfferPurchase>();
    }
};

JIGSAW_TYPE(ConfigShowOfferPurchaseAsset);

/// The action keys of the watch-an-ad offer's buttons, as its installer sets them.
struct ConfigShowOfferRewarded {
    // With no constructor or virtual method this stays an aggregate, which lets the installer fill
    // it by field name.
    const std::string& KeyActionClose() const { return keyActionClose.value; }
    const std::string& KeyActionPurchase() const { return keyActionPurchase.value; }

    ValueTextDropdown keyActionClose;
    ValueTextDropdown keyActionPurchase;
};

void SetParamOffer(IContainerEventParams& event, Json value) {
    event.SetParam(KeyAnalyticOfferRewarded::EventDialogOfferRewarded, std::move(value));
}

Json ParamItemId(const StoreItemPtr& item) {
    // The item is dereferenced unchecked, so it must not be null. Both commands test it before
    // they send their first event. For "coins_ads" the parameter becomes "not_enough_coins":
    // {"item_id": "coins_ads"}.
    return ParamMap({{KeyAnalyticOfferRewarded::ItemId, item->ProductId()}});
}

struct EventAnalyticOfferPurchaseShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(
            event, KeyAnalyticOfferRewarded::EventDialogOfferRewarded, state);
    }
};

struct EventAnalyticOfferPurchaseItemId {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    StoreItemPtr item;

    void BuildEvent(IContainerEventParams& event) const { SetParamOffer(event, ParamItemId(item)); }
};

struct EventAnalyticOfferPurchaseBuy {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;

    void BuildEvent(IContainerEventParams& event) const { SetParamOffer(event, "buy"); }
};

struct EventAnalyticOfferPurchaseOpenStore {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;

    void BuildEvent(IContainerEventParams& event) const {
        SetParamOffer(event, KeyAnalyticOfferRewarded::ToShop);
    }
};

struct EventAnalyticOfferRewardedShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(
            event, KeyAnalyticOfferRewarded::EventDialogOfferRewarded, state);
    }
};

struct EventAnalyticOfferRewardedItemId {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    StoreItemPtr item;

    void BuildEvent(IContainerEventParams& event) const { SetParamOffer(event, ParamItemId(item)); }
};

struct EventAnalyticOfferRewardedPlace {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string place;

    void BuildEvent(IContainerEventParams& event) const {
        // A place unknown to MapPlace does not stop the event; its previous action is then null.
        // PlaceOfferIncreaseCurrency gives {"previous_action": "spend_coins"}.
        SetParamOffer(event, ParamMap({{KeyAnalyticOfferRewarded::PreviousAction,
                                        KeyAnalyticOfferRewarded::MapPlace(place)}}));
    }
};

struct EventAnalyticOfferRewardedPurchase {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;

    void BuildEvent(IContainerEventParams& event) const {
        SetParamOffer(event, KeyAnalyticOfferRewarded::Buy);
    }
};

// Offers one item for money. Close and the shop button answer at once, while the buy button
// answers only after a successful purchase, so a failed one leaves the offer unanswered and the
// player can press again.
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
        // Read on each call and not kept from construction, so the offer follows whatever the
        // provider holds at that time.
        const std::string productId = _offer.Value().productId;
        StoreItemPtr item = _items.GetByProductId(productId);
        if (!item) {
            // The id is a remote value's, and is not quoted.
            RirEreruv::Exception("The offer names a product that the store does not have");
            // The caller gets the same false as for an offer that the player closed.
            co_return false;
        }
        co_return co_await Show(std::move(item));
    }

    Task<bool> Show(StoreItemPtr item) override {
        // Checked here as well, because callers may pass an item directly and the events below
        // dereference it.
        if (!item) {
            RirEreruv::Exception("No store item to offer");
            co_return false;
        }
        _analytics.SendEvent(EventAnalyticOfferPurchaseShowHide{true});
        _analytics.SendEvent(EventAnalyticOfferPurchaseItemId{item});
        // Each handler captures a copy, and ShowWindow gets one too. The copies must share one
        // result, since that is how a handler ends the wait below.
        const TaskSource<std::string> answer;
        OptionsAwaitActions options(true);
        // The key registered here and the key that Close answers with come from the same field,
        // and the same holds for the other two buttons. Keep them paired, as the check after the
        // wait relies on the answer.
        options.AddAction(_keys.KeyActionClose(), OptionsAwaitActions::Action{this, [this, item, answer] {
                                                                                  return Close(item, answer);
                                                                              }});
        options.AddAction(_keys.KeyActionPurchase(), OptionsAwaitActions::Action{this, [this, item, answer] {
                                                                                     // The lambda only forwards to a member coroutine
                                                                                     // that takes its arguments by value. A coroutine
                                                                                     // lambda would read its captures from the closure,
                                                                                     // which may be gone by the time it resumes.
                                                                                     return Buy(item, answer);
                                                                                 }});
        options.AddAction(
            _keys.KeyActionOpenStore(),
            OptionsAwaitActions::Action{this, [this, item, answer] { return OpenStore(item, answer); }});
        const ConfigViewModelPtr config = co_await _config.Value();
        const ResultShowWindow result = co_await _showWindow.ShowWindow(
            KeyWindow::WindowDialogOfferPurchase, config,
            MakeContext(ComponentContextStoreItem{.ContainerStoreItem = item}), std::move(options), answer);
        // "button_buy" goes on to the thanks; "button_close" and "button_shop" both end in false.
        // A player who goes to the shop and buys there therefore still counts as not having bought
        // here.
        if (result.KeyResponse != _keys.KeyActionPurchase()) co_return false;
        // Awaited, so the caller learns of the purchase only after the thanks have closed. The
        // thanks dialog makes its own context when given null.
        co_await _success.Show(item, OptionsAwaitActions(true), nullptr);
        co_return true;
    }

private:
    Task<> Close(StoreItemPtr item, TaskSource<std::string> answer) {
        // The events go out before the answer, so they precede whatever Show's caller does once
        // the wait ends.
        _analytics.SendEvent(EventAnalyticOfferPurchaseShowHide{false});
        _analytics.SendEvent(EventAnalyticOfferPurchaseItemId{item});
        answer.TrySetResult(_keys.KeyActionClose());
        return {};
    }

    Task<> Buy(StoreItemPtr item, TaskSource<std::string> answer) {
        // Reported before the purchase is tried, so these events count presses and not sales: two
        // failed tries and a success send "buy" three times.
        _analytics.SendEvent(EventAnalyticOfferPurchaseBuy{});
        _analytics.SendEvent(EventAnalyticOfferPurchaseItemId{item});
        // On false the answer stays unset and Show keeps waiting.
        if (co_await _purchase.Invoke(item, {})) answer.TrySetResult(_keys.KeyActionPurchase());
    }

    Task<> OpenStore(StoreItemPtr item, TaskSource<std::string> answer) {
        // The offer is answered before the shop is requested, so the wait in Show does not depend
        // on the shop.
        answer.TrySetResult(_keys.KeyActionOpenStore());
        _analytics.SendEvent(EventAnalyticOfferPurchaseOpenStore{});
        _analytics.SendEvent(EventAnalyticOfferPurchaseItemId{item});
        // Not awaited: otherwise this handler would last until the shop's own task had ended.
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
    // Used both to register the buttons and to read the response, so the two cannot drift apart.
    ConfigShowOfferPurchase _keys;
};

// Offers the coins of an ad. Once the player presses watch, the label block must be released on
// each way out: a refused ad, an exception, another response, or the thanks. All blocks and
// removals use this command as their owner.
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
        // The coins component is required along with the item, because the dialog's body text
        // takes its amount from there. When either is missing, no event is sent and no window
        // opens.
        if (!item || !item->GetComponent<ComponentStoreItemCoins>()) {
            RirEreruv::Exception("The catalogue has no coins for an ad to offer");
            co_return false;
        }
        // A copy of its own, as the handlers capture it and send it again with later events.
        const std::string place = options.Place;
        SendOffer(EventAnalyticOfferRewardedShowHide{true}, item, place);
        const TaskSource<std::string> answer;
        OptionsAwaitActions awaits(true);
        awaits.AddAction(_keys.KeyActionClose(),
                         OptionsAwaitActions::Action{this, [this, item, place, answer] {
                                                         // Sent before the answer, as in the buy-coins offer,
                                                         // so the hide event comes ahead of the caller's next
                                                         // step.
                                                         SendOffer(EventAnalyticOfferRewardedShowHide{false},
                                                                   item, place);
                                                         answer.TrySetResult(_keys.KeyActionClose());
                                                         return Task<>();
                                                     }});
        awaits.AddAction(_keys.KeyActionPurchase(),
                         OptionsAwaitActions::Action{
                             this, [this, item, place, answer] { return Watch(item, place, answer); }});
        const ConfigViewModelPtr config = co_await _config.Value();
        const ResultShowWindow result = co_await _showWindow.ShowWindow(
            KeyWindow::WindowDialogOfferRewarded, config,
            MakeContext(ComponentContextStoreItem{.ContainerStoreItem = item}), std::move(awaits), answer);
        if (result.KeyResponse != _keys.KeyActionPurchase()) {
            // Also reached after a plain close, when no block was added, so RemoveBlock has to
            // accept an owner that holds none.
            _blocker.RemoveBlock(this);
            co_return false;
        }
        // The block from Watch is still in place here, and ThankAndUnblock takes over its release.
        co_await ThankAndUnblock(item);
        // True even if the thanks failed to show, since the reward had been granted before them.
        co_return true;
    }

private:
    /// The event, then the item and the place, as every moment of this offer reports them.
    template <class Event>
    void SendOffer(const Event& event, const StoreItemPtr& item, const std::string& place) {
        // Three separate events, in this order. A press of watch after a failed spend sends
        // "watch_ad", then {"item_id": "coins_ads"}, then {"previous_action": "spend_coins"}, all
        // under "not_enough_coins".
        _analytics.SendEvent(event);
        _analytics.SendEvent(EventAnalyticOfferRewardedItemId{item});
        _analytics.SendEvent(EventAnalyticOfferRewardedPlace{place});
    }

    Task<> Watch(StoreItemPtr item, std::string place, TaskSource<std::string> answer) {
        SendOffer(EventAnalyticOfferRewardedPurchase{}, item, place);
        // The counter keeps the old balance until the thanks are on screen.
        _blocker.AddBlock(this);
        bool granted = false;
        // An exception would leave without an answer, so Show could not lift the block. It is
        // lifted here and the exception passed on.
        try {
            granted = co_await _watch.Invoke(item,
                                             {.KeyPlacementRewarded = "rewarded_dialog_free_coins",
                                              .KeyPlacementApply = "dialog_free_coins"},
                                             false);
        } catch (...) {
            _blocker.RemoveBlock(this);
            throw;
        }
        // A granted reward answers the offer and leaves the block for the thanks to lift. Without
        // one the label is freed at once and the answer stays unset, so the player can watch again
        // or close.
        if (granted)
            answer.TrySetResult(_keys.KeyActionPurchase());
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
                                                                                   // Lifting the block at this point lets the counter
                                                                                   // change while the dialog is in view and not after
                                                                                   // it.
                                                                                   _blocker.RemoveBlock(this);
                                                                                   return Task<>();
                                                                               }});
        // A failure to show becomes false here and does not leave the method, so the removal on
        // the next line is still reached.
        const bool thanked = co_await Succeeds(_success.Show(item, std::move(onShown), nullptr));
        // Repeats the removal made by the shown handler, for the case where the dialog ended or
        // failed before that handler ran.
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

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        const StoreItemPtr item = context.GetComponent<ComponentContextStoreItem>().ContainerStoreItem;
        const auto coins = item ? item->GetComponent<ComponentStoreItemCoins>() : nullptr;
        // Without an item, or with an item that grants no coins, the body is empty and not a
        // sentence lacking its number.
        if (!coins) return {};
        // The localized text is the pattern and the item's coins are its argument, formatted for
        // the device's culture. Changing the amount in the catalogue thus changes the text without
        // a new translation.
        return FormatText(Culture::Device(), _localization.GetText("DialogOfferRewarded.Body"), coins->Coins);
    }

private:
    IServiceLocalization& _localization;
};

}  // namespace

void InstallerDialogOfferPurchase::InstallBindings(Container& container) {
    // Supplies the offered product id that the command takes as
    // IProviderValue<ConfigOfferPurchase>.
    ExtensionsContainer::BindRemoteValue<RemoteConfigOfferPurchase>(container,
                                                                    KeyRemoteConfig::VqNotEnoughCoins);
    // Limited to this command because the ad offer and the thanks dialog bind a view model of the
    // same kind for themselves.
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/dialog_offer_purchase"))
        .OnlyFor<CommandShowDialogOfferPurchase>();
    // This binding serves the offer alone, so it does not supply ICommandPurchase to other
    // classes.
    container.Bind<CommandPurchase>().As<ICommandPurchase>().OnlyFor<CommandShowDialogOfferPurchase>();
    // The order is close, purchase, open store. All three are strings, so a wrong order compiles
    // and would attach the handlers to the wrong buttons.
    container.Bind<CommandShowDialogOfferPurchase>().As<ICommandShowDialogOfferPurchase>().WithArguments(
        ConfigShowOfferPurchase("button_close", "button_buy", "button_shop"));
}

void InstallerDialogOfferRewarded::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/dialog_offer_rewarded"))
        .OnlyFor<CommandShowDialogOfferRewarded>();
    container.Bind<ProviderLabelDialogOfferRewardedBody>();
    // Fields are named here, so close and watch cannot be swapped unnoticed, but they must stay in
    // the order in which the struct declares them.
    container.Bind<CommandShowDialogOfferRewarded>().As<ICommandShowDialogOfferRewarded>().WithArguments(
        ConfigShowOfferRewarded{.keyActionClose = ValueTextDropdown("button_close"),
                                .keyActionPurchase = ValueTextDropdown("button_watch")});
}

}  // namespace jigsaw::inline features
