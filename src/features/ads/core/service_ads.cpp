/*
 * Starts the ad SDKs side by side and keeps the ad switches in stored state. A setter reads the
 * whole state, changes one flag and writes it back, so the other flags survive. AdsActive is
 * worked out from two of the flags on each call, and its value goes out on the event bus when one
 * of them is set or the storage reports an update.
 */
#include "features/ads/core/service_ads.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline features {

void StateAdsPreferences::Describe(Fields<StateAdsPreferences>& fields) {
    fields("adsActiveForce", &StateAdsPreferences::adsActiveForce);
    fields("adsDeactivated", &StateAdsPreferences::adsDeactivated);
    fields("verboseLogging", &StateAdsPreferences::verboseLogging);
    fields("adsImmediate", &StateAdsPreferences::adsImmediate);
}

ServiceAds::ServiceAds(IStorage<StateAdsPreferences>& storage,
                       std::vector<IHandlerAdsInitialization*> initializations,
                       std::vector<IHandlerAdsRuntimeConfig*> runtimeConfigs, IEventBus& eventBus)
    : _storage(storage),
      _initializations(std::move(initializations)),
      _runtimeConfigs(std::move(runtimeConfigs)),
      _eventBus(eventBus) {
    storage.OnStatesUpdated += {this, [this] { RaiseEnabledChanged(); }};
}

Task<> ServiceAds::Initialize() {
    // The settings go first because the bidding handler only remembers them and passes them on in
    // its own Initialize; set later, they would miss that start.
    for (IHandlerAdsRuntimeConfig* config : _runtimeConfigs) config->SetLocationTracking(false);
    for (IHandlerAdsRuntimeConfig* config : _runtimeConfigs) config->SetVerboseLogging(true);
    std::vector<Task<>> tasks;
    for (IHandlerAdsInitialization* initialization : _initializations)
        tasks.push_back(initialization->Initialize());
    co_await WhenAll(std::move(tasks));
    _adsInitialized = true;
    _eventBus.Raise(EventAdsInitialized{});
}

bool ServiceAds::AdsActive() const {
    const StateAdsPreferences state = _storage.SmartState().Get();
    // The force flag matters only once ads are deactivated: deactivated with force gives true,
    // deactivated without it false, and not deactivated true either way.
    return !(state.adsDeactivated && !state.adsActiveForce);
}

void ServiceAds::SetAdsActive(bool value) {
    Store(&StateAdsPreferences::adsDeactivated, !value);
}

void ServiceAds::SetAdsActiveForce(bool value) {
    Store(&StateAdsPreferences::adsActiveForce, value);
}

// Raises no event, unlike Store: adsImmediate plays no part in AdsActive.
void ServiceAds::SetAdsImmediate(bool value) {
    StateAdsPreferences state = _storage.SmartState().Get();
    state.adsImmediate = value;
    _storage.SmartState().Set(state);
}

void ServiceAds::Store(bool StateAdsPreferences::* flag, bool value) {
    StateAdsPreferences state = _storage.SmartState().Get();
    state.*flag = value;
    _storage.SmartState().Set(state);
    RaiseEnabledChanged();
}

void ServiceAds::RaiseEnabledChanged() {
    _eventBus.Raise(EventAdEnabledChanged{AdsActive()});
}

}  // namespace jigsaw::inline features
