#include "features/wallet/controller_analytics_wallet.hpp"

#include <cstdint>
#include <cstdlib>

namespace jigsaw::inline features {
namespace {

struct EventAnalyticCurrencyChanged {
    static constexpr auto EventId = "currency";
    const EventCurrencyChanged& change;

    void BuildEvent(ContainerEventParams& event) const {
        const OptionsWalletChange& options = change.OptionsWalletChange;
        const Json amount = ParamMap({{options.CurrencyType, std::abs(std::int64_t{change.DeltaValue})}});
        event.SetParam(change.DeltaValue > 0 ? "earn" : "spend",
                       ParamMap({{"place", options.Place}, {"currency_type", amount}}));
    }
};

}  // namespace

Task<> ControllerAnalyticsWallet::InitializeProject() {
    _eventBus.Register<EventCurrencyChanged>({this, &ControllerAnalyticsWallet::OnCurrencyChanged}).Detach();
    return {};
}

void ControllerAnalyticsWallet::OnCurrencyChanged(const EventCurrencyChanged& change) {
    if (change.OptionsWalletChange.IsEmpty()) return;
    _serviceAnalyticEvents.SendEvent(EventAnalyticCurrencyChanged{change});
    _serviceAnalyticUserProperty.SetUserProperty(KeyAnalyticUserProfile::Coins, change.Value);
}

}  // namespace jigsaw::inline features
