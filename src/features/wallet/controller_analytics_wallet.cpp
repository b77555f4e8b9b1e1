/*
 * Listens on the event bus for currency changes and reports each one that has options: first as an
 * earn or spend event, then as a user property with the new value. Nothing is reported until
 * `InitializeProject` has registered the handler.
 */
#include "features/wallet/controller_analytics_wallet.hpp"

#include <cstdint>
#include <cstdlib>

namespace jigsaw::inline features {
namespace {

struct KeyAnalyticsWallet {
    static constexpr auto EventWallet = "currency";
    static constexpr auto Earn = "earn";
    static constexpr auto Spend = "spend";
    static constexpr auto CurrencyType = "currency_type";
    static constexpr auto Place = "place";
};

struct EventAnalyticCurrencyChanged {
    static constexpr auto EventId = KeyAnalyticsWallet::EventWallet;
    EventCurrencyChanged _eventCurrencyChanged;

    void BuildEvent(IContainerEventParams& event) const {
        const OptionsWalletChange& options = _eventCurrencyChanged.OptionsWalletChange;
        // Widened to 64 bits so that `std::abs` also has a result for the lowest `int`.
        const std::int64_t delta = _eventCurrencyChanged.DeltaValue;
        const Json amount = ParamMap({{options.CurrencyType, std::abs(delta)}});
        // The sign moves into the parameter's name and the amount is sent without it: a delta of
        // -50 becomes `spend` with 50 under the currency's type.
        event.SetParam(delta > 0 ? KeyAnalyticsWallet::Earn : KeyAnalyticsWallet::Spend,
                       ParamMap({{KeyAnalyticsWallet::Place, options.Place},
                                 {KeyAnalyticsWallet::CurrencyType, amount}}));
    }
};

}  // namespace

Task<> ControllerAnalyticsWallet::InitializeProject() {
    _eventBus.Register<EventCurrencyChanged>({this, &ControllerAnalyticsWallet::OnCurrencyChanged});
    return {};
}

void ControllerAnalyticsWallet::OnCurrencyChanged(const EventCurrencyChanged& change) {
    if (change.OptionsWalletChange.IsEmpty()) return;
    _serviceAnalyticEvents.SendEvent(EventAnalyticCurrencyChanged{change});
    _serviceAnalyticUserProperty.SetUserProperty(KeyAnalyticUserProfile::Coins, change.Value);
}

}  // namespace jigsaw::inline features
