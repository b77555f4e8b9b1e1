/*
 * Chooses between two ways of selling by one flag, `enabledShop` in the purchases config. The
 * button's command opens the shop while the flag is set and shows the rewarded offer otherwise.
 * The settings condition can hold only in the second case, and then needs the no-ads product to be
 * available. Both read the flag when they are asked, so a changed config counts from the next tap
 * or check.
 */
#include "features/economy/purchases/shop_button.hpp"

#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "features/economy/purchases/offer_dialogs.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/economy/purchases/screen_shop.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline features {
namespace {

// No config counts as the shop being off, so the button then leads to the offer.
bool IsShopEnabled(IProviderShared<ConfigPurchasesApp>& config) {
    const std::shared_ptr<ConfigPurchasesApp> document = config.Value();
    return document && document->enabledShop;
}

class CommandActionShowShop final : public ICommandActionWidget, public Owner {
public:
    CommandActionShowShop(ICommandShowScreenShop& showShop, ICommandShowDialogOfferRewarded& offer,
                          IProviderShared<ConfigPurchasesApp>& config)
        : _showShop(showShop), _offer(offer), _config(config) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        if (IsShopEnabled(_config)) {
            co_await _showShop.Invoke();
            co_return;
        }
        co_await _offer.Show({.Place = std::string(KeyOptionsShowOfferRewarded::PlaceShopReplacement)});
    }

private:
    ICommandShowScreenShop& _showShop;
    ICommandShowDialogOfferRewarded& _offer;
    IProviderShared<ConfigPurchasesApp>& _config;
};

/// Asked again after every purchase, which may have removed the ads.
class ConditionAvailableNoAdsInSettings final : public IConditionContext, public ISubscriberOnChanged {
public:
    ConditionAvailableNoAdsInSettings(IProviderShared<ConfigPurchasesApp>& config, IServiceStoreItems& items,
                                      IEventBus& eventBus)
        : _config(config), _items(items), _eventBus(eventBus) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override {
        if (IsShopEnabled(_config)) return false;
        const StoreItemPtr item = _items.GetByProductId(KeyProductId::ProductNoAds);
        return item && item->IsAvailable();
    }

    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        // A purchase is the only thing that fires the action; a change of the config alone does
        // not. The lambda holds its own copy of the action, since the parameter is gone once this
        // returns.
        return _eventBus.Register<EventPurchaseComplete>(
            Callback<const EventPurchaseComplete&>([action](const EventPurchaseComplete&) { action(); }));
    }

private:
    IProviderShared<ConfigPurchasesApp>& _config;
    IServiceStoreItems& _items;
    IEventBus& _eventBus;
};

}  // namespace

void InstallerPurchasesShowShop::InstallBindings(Container& container) {
    container.Bind<ConditionAvailableNoAdsInSettings>();
    container.Bind<CommandActionShowShop>();
}

}  // namespace jigsaw::inline features
