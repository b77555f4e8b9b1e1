/*
 * Runs the consent operations and reports where the player's consent stands, in two ways.
 * ProviderConsentPolicySdk turns the service's callbacks into tasks, all through AwaitReport, and
 * reads the status from the service each time. ProviderConsentPolicyTermsUse wraps such a
 * provider: it shows the game's view, saves that it was shown, and awaits the wrapped provider
 * without using its results.
 */
#include "features/ads/consent/provider_consent_policy.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "platform/consent_sdk.hpp"

namespace jigsaw::inline features {

JIGSAW_TYPE(ConfigConsentPolicy);
JIGSAW_TYPE(ConfigConsentPolicyTermsUse);

void ConfigConsentPolicy::Describe(Fields<ConfigConsentPolicy>& fields) {
    fields("underAgeOfConsent", &ConfigConsentPolicy::underAgeOfConsent);
}

void ConfigConsentPolicyTermsUse::Describe(Fields<ConfigConsentPolicyTermsUse>& fields) {
    fields("forceCountries", &ConfigConsentPolicyTermsUse::forceCountries);
}

// The operation is taken by value, so that it and what its lambda captured live in the coroutine's
// frame for the whole wait.
Task<ResultConsentPolicy> ProviderConsentPolicySdk::AwaitReport(
    std::function<void(ConsentCallback)> operation) {
    TaskSource<std::optional<ConsentFormError>> reported;
    operation([reported](std::optional<ConsentFormError> error) { reported.TrySetResult(std::move(error)); });
    const std::optional<ConsentFormError> error = co_await reported.GetTask();
    // A reported error carries the service's code and message. A status that the map lacks also
    // ends as Error below, but with code 0 and no message.
    if (error)
        co_return ResultConsentPolicy{KeyProviderConsentPolicy::ConsentSdk, TypeConsentStatus::Error,
                                      error->code, error->message};
    co_return ResultConsentPolicy{KeyProviderConsentPolicy::ConsentSdk, GetConsentStatus(), 0, std::nullopt};
}

Task<ResultConsentPolicy> ProviderConsentPolicySdk::UpdateConsentInformation() {
    const ConsentRequestParameters parameters{.tagForUnderAgeOfConsent = _config.underAgeOfConsent};
    // Captured by copy, as this function returns while the operation may still be waiting.
    return AwaitReport([this, parameters](ConsentCallback done) {
        _sdk.RequestConsentInfoUpdate(parameters, std::move(done));
    });
}

Task<ResultConsentPolicy> ProviderConsentPolicySdk::RequestConsent() {
    return AwaitReport(
        [this](ConsentCallback dismissed) { _sdk.LoadAndShowConsentFormIfRequired(std::move(dismissed)); });
}

Task<ResultConsentPolicy> ProviderConsentPolicySdk::ShowPrivacyOptions() {
    return AwaitReport(
        [this](ConsentCallback dismissed) { _sdk.ShowPrivacyOptionsForm(std::move(dismissed)); });
}

// The log is copied, so its pointer matters only during construction. The service is held by
// reference and must outlive the provider and its pending operations.
ProviderConsentPolicySdk::ProviderConsentPolicySdk(ConfigConsentPolicy config, IConsentSdk& sdk,
                                                   const LogConsentPolicy* log)
    : _config(config),
      _sdk(sdk),
      _log(log ? *log : LogConsentPolicy()),
      _mapStatus{{ConsentInformationStatus::Unknown, TypeConsentStatus::Unknown},
                 {ConsentInformationStatus::NotRequired, TypeConsentStatus::NotRequired},
                 {ConsentInformationStatus::Required, TypeConsentStatus::Required},
                 {ConsentInformationStatus::Obtained, TypeConsentStatus::Obtained}} {}

TypeConsentStatus ProviderConsentPolicySdk::GetConsentStatus() {
    const auto found = _mapStatus.find(_sdk.ConsentStatus());
    return found == _mapStatus.end() ? TypeConsentStatus::Error : found->second;
}

bool ProviderConsentPolicySdk::ArePrivacyOptionsRequired() {
    return _sdk.PrivacyOptionsRequirement() == PrivacyOptionsRequirementStatus::Required;
}

void ProviderConsentPolicySdk::ResetUserConsent() {
    _sdk.Reset();
}

// Without a country the answer is no, and that test must precede the dereference. With the default
// list "US" matches, while "us" and "DE" do not.
bool ProviderConsentPolicyTermsUse::CanProvideConsentFlow(const ModelUserGeoLocation& location) {
    return location.country &&
           std::ranges::find(_config.forceCountries, *location.country) != _config.forceCountries.end();
}

TypeConsentStatus ProviderConsentPolicyTermsUse::GetConsentStatus() {
    return _storage.GetState().builtInConsentShown ? TypeConsentStatus::Obtained
                                                   : TypeConsentStatus::Required;
}

ResultConsentPolicy ProviderConsentPolicyTermsUse::CurrentResult() {
    return {KeyProviderConsentPolicy::TermsUse, GetConsentStatus(), 0, std::nullopt};
}

Task<ResultConsentPolicy> ProviderConsentPolicyTermsUse::UpdateConsentInformation() {
    // What the service answers plays no part in this provider's own status.
    co_await _sdk.UpdateConsentInformation();
    co_return CurrentResult();
}

// Each call shows the view, whatever the flag says. The state is read only after the view has
// ended, so what changed meanwhile is kept, and it is saved before the service is asked, so a
// failure there does not lose the mark.
Task<ResultConsentPolicy> ProviderConsentPolicyTermsUse::RequestConsent() {
    co_await _view.ShowView();
    StateUserConsentPolicy state = _storage.GetState();
    state.builtInConsentShown = true;
    _storage.SetState(state);
    co_await _sdk.RequestConsent();
    co_return CurrentResult();
}

}  // namespace jigsaw::inline features
