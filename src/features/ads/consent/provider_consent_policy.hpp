// The two ways of asking for consent: the consent-management service's own form, and a view of the game's
// that is shown once to players in some countries before the service is asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/reflect/describe.hpp"
#include "features/ads/consent/consent_policy.hpp"
#include "platform/consent_sdk.hpp"

namespace jigsaw::inline features {

struct ConfigConsentPolicy {
    /// Tells the service to treat the player as under the age of consent.
    bool underAgeOfConsent = false;

    static void Describe(Fields<ConfigConsentPolicy>& fields);
};

/// Serves every location, and keeps no answer of its own: the service keeps it between starts. Each
/// operation ends when the service has called back; its failures come back as results with status `Error`.
class ProviderConsentPolicySdk final : public IProviderConsentPolicySdk, public Owner {
public:
    ProviderConsentPolicySdk(ConfigConsentPolicy config, IConsentSdk& sdk,
                             const LogConsentPolicy* log = nullptr);

    bool CanProvideConsentFlow(const ModelUserGeoLocation&) override { return true; }
    Task<ResultConsentPolicy> UpdateConsentInformation() override;
    Task<ResultConsentPolicy> RequestConsent() override;
    TypeConsentStatus GetConsentStatus() override;
    bool ArePrivacyOptionsRequired() override;
    Task<ResultConsentPolicy> ShowPrivacyOptions() override;
    void ResetUserConsent() override;
    std::string GetKeyProvider() override { return KeyProviderConsentPolicy::ConsentSdk; }

private:
    /// The first report wins; the status is read after it, not before the call.
    Task<ResultConsentPolicy> AwaitReport(std::function<void(ConsentCallback)> operation);

    ConfigConsentPolicy _config;
    IConsentSdk& _sdk;
    LogConsentPolicy _log;
    /// The service's statuses as the component knows them; any other is `Error`.
    std::map<ConsentInformationStatus, TypeConsentStatus> _mapStatus;
};

struct ConfigConsentPolicyTermsUse {
    /// Compared exactly with the country that the look-up gives.
    std::vector<std::string> forceCountries{"US", "BR"};

    static void Describe(Fields<ConfigConsentPolicyTermsUse>& fields);
};

/// Shows the game's built-in view, remembers for good that it was shown, and then still asks the service.
/// Its status is only whether the view was shown, so its reset does nothing.
class ProviderConsentPolicyTermsUse final : public IProviderConsentPolicy, public Owner {
public:
    ProviderConsentPolicyTermsUse(ConfigConsentPolicyTermsUse config, IProviderConsentPolicySdk& sdk,
                                  IProviderViewConsentBuiltIn& view, IStorageConsentPolicy& storage)
        : _config(std::move(config)), _sdk(sdk), _view(view), _storage(storage) {}

    bool CanProvideConsentFlow(const ModelUserGeoLocation& location) override;
    Task<ResultConsentPolicy> UpdateConsentInformation() override;
    Task<ResultConsentPolicy> RequestConsent() override;
    TypeConsentStatus GetConsentStatus() override;
    bool ArePrivacyOptionsRequired() override { return false; }
    /// Shows nothing, and answers the empty result.
    Task<ResultConsentPolicy> ShowPrivacyOptions() override { return TaskFromResult(ResultConsentPolicy{}); }
    void ResetUserConsent() override {}
    std::string GetKeyProvider() override { return KeyProviderConsentPolicy::TermsUse; }

private:
    ResultConsentPolicy CurrentResult();

    ConfigConsentPolicyTermsUse _config;
    IProviderConsentPolicySdk& _sdk;
    IProviderViewConsentBuiltIn& _view;
    IStorageConsentPolicy& _storage;
};

}  // namespace jigsaw::inline features
