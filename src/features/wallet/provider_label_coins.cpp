/*
 * Supplies the coin counters with a number and tells them when to read it again. While a blocker
 * is registered the balance provider answers with the amount from before the first block; the
 * custom provider shows what it is given.
 */
#include "features/wallet/provider_label_coins.hpp"

#include <algorithm>
#include <memory>

#include "engine/di/container.hpp"

namespace jigsaw::inline features {

ProviderLabelCoins::ProviderLabelCoins(IServiceWallet& serviceWallet, IEventBus& eventBus)
    : _serviceWallet(serviceWallet), _eventBus(eventBus) {}

Subscription ProviderLabelCoins::SubscribeOnChanged(Callback<> action, IViewModelWidget&) {
    auto released = std::make_shared<Subscription>(_changed.Subscribe(action));
    // Currency events still arrive during a block, but `GetValue` then returns the frozen amount.
    // `_changed` covers the moment of release, when no currency event need occur.
    auto changed = std::make_shared<Subscription>(
        _eventBus.Register<EventCurrencyChanged>([action](const EventCurrencyChanged&) { action(); }));
    return Subscription([released, changed] {
        released->Dispose();
        changed->Dispose();
    });
}

int ProviderLabelCoins::GetValue(const IContextViewModel&) {
    return _blockers.empty() ? _serviceWallet.GetCurrencyAmount(KeyCurrency::KeyCoins)
                             : _currencyAmountBeforeBlocking;
}

void ProviderLabelCoins::AddBlock(const void* blocker) {
    // Only the first blocker takes the amount: with 100 coins at block A and 150 at block B, the
    // counters stay at 100 until both have left.
    if (_blockers.empty())
        _currencyAmountBeforeBlocking = _serviceWallet.GetCurrencyAmount(KeyCurrency::KeyCoins);
    if (std::ranges::count(_blockers, blocker) == 0) _blockers.push_back(blocker);
}

void ProviderLabelCoins::RemoveBlock(const void* blocker) {
    if (std::erase(_blockers, blocker) > 0 && _blockers.empty()) _changed.Invoke();
}

void ProviderLabelCoinsCustom::SetShownValue(int value) {
    // Stored before the callbacks run, so that they read the new value.
    _value = value;
    _changed.Invoke();
}

void InstallerComponentCoins::InstallBindings(Container& container) {
    container.Bind<ConditionShowWidgetCoins>();
    container.Bind<ProviderLabelCoins>().As<ProviderLabelCoins, IProviderLabelCoinsBlocker>();
    container.Bind<ProviderLabelCoinsCustom>().As<ProviderLabelCoinsCustom, IProviderLabelCoinsCustom>();
}

}  // namespace jigsaw::inline features
