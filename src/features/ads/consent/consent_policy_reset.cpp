#include "features/ads/consent/consent_policy_reset.hpp"

#include <exception>

#include "engine/core/date_time.hpp"
#include "engine/task/wait.hpp"
#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {

bool ServiceConsentPolicyReset::IsRefused() {
    return _config.GetCooldownResetDays() >= 1 && !_consumer.HasUserConsent() &&
           _policy.GetConsentStatus() == TypeConsentStatus::Obtained;
}

void ServiceConsentPolicyReset::StopCooldown() {
    StateUserConsentPolicy state = _storage.GetState();
    state.StopTimerReject();
    _storage.SetState(state);
}

void ServiceConsentPolicyReset::UpdateConsentReset() {
    if (!IsRefused()) {
        if (_storage.GetState().IsTimerRejectSet()) StopCooldown();
        return;
    }

    StateUserConsentPolicy state = _storage.GetState();
    // The device's own clock: a cooldown of days need not follow the game's.
    const DateTime now = DateTime::Now();
    if (!state.IsTimerRejectSet()) {
        state.SetTimerRejectStarted(now);
        _storage.SetState(state);
        return;
    }
    // A clock set back before the start gives a negative span, and so waits on.
    if ((now - state.GetTimerRejectStarted()).TotalDays() >= _config.GetCooldownResetDays()) {
        StopCooldown();
        _policy.ResetUserConsent();
    }
}

void ControllerConsentResetOnAdsInit::Initialize() {
    ResetWhenAdsStarted().Forget();
}

Task<> ControllerConsentResetOnAdsInit::ResetWhenAdsStarted() {
    while (!_mediation.IsInitialized()) co_await Delay(1);
    try {
        _reset.UpdateConsentReset();
    } catch (const std::exception&) {
        // Dropped: the rule is evaluated again after the next consent request.
    }
}

}  // namespace jigsaw::inline features
