/*
 * Forwards each consent operation to the provider that serves the player's current location, and
 * gives a neutral answer when there is none. All calls but the reset go through `ChooseProvider`,
 * so the service itself holds no consent status. It also describes the fields of the saved consent
 * record.
 */
#include "features/ads/consent/consent_policy.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline features {
namespace {

// `Unknown`, not the default `Error`, because having no provider is not a failure: `Error` would
// end the start-up flow before its request step.
const ResultConsentPolicy ResultWithoutProvider{std::string(), TypeConsentStatus::Unknown, 0, std::nullopt};

}  // namespace

void StateUserConsentPolicy::Describe(Fields<StateUserConsentPolicy>& fields) {
    fields("bs", &StateUserConsentPolicy::builtInConsentShown);
    fields("t", &StateUserConsentPolicy::_timeConsentReject);
}

// Nothing is cached, so two calls in one flow can reach different providers if the location
// changes between them. Null is a normal answer, and each caller must handle it.
IProviderConsentPolicy* ServiceConsentPolicy::ChooseProvider() {
    const ModelUserGeoLocation location = _location.UserGeoLocation();
    if (location.IsEmpty()) return nullptr;
    for (IProviderConsentPolicy* provider : _providers)
        if (provider->CanProvideConsentFlow(location)) return provider;
    return nullptr;
}

Task<ResultConsentPolicy> ServiceConsentPolicy::UpdateConsentInformation() {
    if (IProviderConsentPolicy* provider = ChooseProvider()) return provider->UpdateConsentInformation();
    return TaskFromResult(ResultWithoutProvider);
}

Task<ResultConsentPolicy> ServiceConsentPolicy::RequestConsent() {
    if (IProviderConsentPolicy* provider = ChooseProvider()) return provider->RequestConsent();
    return TaskFromResult(ResultWithoutProvider);
}

bool ServiceConsentPolicy::ArePrivacyOptionsRequired() {
    IProviderConsentPolicy* provider = ChooseProvider();
    return provider && provider->ArePrivacyOptionsRequired();
}

Task<ResultConsentPolicy> ServiceConsentPolicy::ShowPrivacyOptions() {
    if (IProviderConsentPolicy* provider = ChooseProvider()) return provider->ShowPrivacyOptions();
    return TaskFromResult(ResultWithoutProvider);
}

TypeConsentStatus ServiceConsentPolicy::GetConsentStatus() {
    IProviderConsentPolicy* provider = ChooseProvider();
    return provider ? provider->GetConsentStatus() : TypeConsentStatus::Unknown;
}

std::string ServiceConsentPolicy::GetKeyProvider() {
    IProviderConsentPolicy* provider = ChooseProvider();
    return provider ? provider->GetKeyProvider() : std::string();
}

// Does not use `ChooseProvider`: an answer held by a provider that does not serve the current
// location would otherwise survive the reset.
void ServiceConsentPolicy::ResetUserConsent() {
    for (IProviderConsentPolicy* provider : _providers) provider->ResetUserConsent();
}

}  // namespace jigsaw::inline features
