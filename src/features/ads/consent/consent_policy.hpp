// The player's privacy consent: which provider asks for it, chosen by where the player is, and one facade
// for everything that the consent flows do with it. The game supplies the saved records, the cooldown and
// the built-in view through the small interfaces below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "features/ads/consent/user_geo_location.hpp"

namespace jigsaw::inline features {

enum class TypeConsentStatus : std::int32_t {
    Error = 0,    ///< The provider's last operation failed.
    Unknown = 1,  ///< No provider, or it does not know yet.
    NotRequired = 2,
    Required = 3,  ///< Needed, and not given yet.
    Obtained = 4,  ///< The player has answered, either way.
};

struct KeyProviderConsentPolicy {
    static constexpr auto ConsentSdk = "ConsentSdk";
    static constexpr auto TermsUse = "TermsUse";
};

/// What every asynchronous consent operation answers. The empty result reads as status `Error`.
struct ResultConsentPolicy {
    std::optional<std::string> KeyProvider;
    TypeConsentStatus ConsentStatus = TypeConsentStatus::Error;
    std::int32_t ErrorCode = 0;
    std::optional<std::string> ErrorMessage;

    bool operator==(const ResultConsentPolicy&) const = default;
};

/// Whether the built-in view was shown, and when the cooldown after a refusal began.
struct StateUserConsentPolicy {
    bool builtInConsentShown = false;

    void SetTimerRejectStarted(DateTime time) { _timeConsentReject = time; }
    void StopTimerReject() { _timeConsentReject = DateTime::MinValue; }
    bool IsTimerRejectSet() const { return _timeConsentReject != DateTime::MinValue; }
    DateTime GetTimerRejectStarted() const { return _timeConsentReject; }

    static void Describe(Fields<StateUserConsentPolicy>& fields);

private:
    /// Local time; the least date-time while no cooldown runs.
    DateTime _timeConsentReject = DateTime::MinValue;
};

/// Kept by the game; the empty record when nothing is stored.
class IStorageConsentPolicy {
public:
    virtual ~IStorageConsentPolicy() = default;
    virtual StateUserConsentPolicy GetState() = 0;
    virtual void SetState(const StateUserConsentPolicy& state) = 0;
};

class IProviderConfigConsentPolicy {
public:
    virtual ~IProviderConfigConsentPolicy() = default;
    /// Days after a refusal until the player is asked again; below 1, never.
    virtual std::int32_t GetCooldownResetDays() = 0;
};

class IProviderViewConsentBuiltIn {
public:
    virtual ~IProviderViewConsentBuiltIn() = default;
    /// Ends when the player has dismissed the view.
    virtual Task<> ShowView() = 0;
};

/// One way of asking for consent.
class IProviderConsentPolicy {
public:
    virtual ~IProviderConsentPolicy() = default;

    virtual bool CanProvideConsentFlow(const ModelUserGeoLocation& location) = 0;
    virtual Task<ResultConsentPolicy> UpdateConsentInformation() = 0;
    /// Asks the player where the provider needs to.
    virtual Task<ResultConsentPolicy> RequestConsent() = 0;
    virtual TypeConsentStatus GetConsentStatus() = 0;
    /// Whether the game must offer a way to the privacy options.
    virtual bool ArePrivacyOptionsRequired() = 0;
    virtual Task<ResultConsentPolicy> ShowPrivacyOptions() = 0;
    /// Forgets the player's answer, so that it is asked again.
    virtual void ResetUserConsent() = 0;
    virtual std::string GetKeyProvider() = 0;
};

/// The provider over the consent-management service, by itself.
class IProviderConsentPolicySdk : public IProviderConsentPolicy {};

/// The game's only entry to consent, used by the flows and the reset rule.
class IServiceConsentPolicy {
public:
    virtual ~IServiceConsentPolicy() = default;

    virtual Task<ResultConsentPolicy> UpdateConsentInformation() = 0;
    virtual Task<ResultConsentPolicy> RequestConsent() = 0;
    virtual bool ArePrivacyOptionsRequired() = 0;
    virtual Task<ResultConsentPolicy> ShowPrivacyOptions() = 0;
    virtual TypeConsentStatus GetConsentStatus() = 0;
    virtual std::string GetKeyProvider() = 0;
    /// Every provider forgets, whether or not the location is known.
    virtual void ResetUserConsent() = 0;
};

/// Chooses the provider at every call: the first in binding order that serves the current location, and
/// none while the location is unknown. Without a provider nothing is asked and the status is `Unknown`.
class ServiceConsentPolicy final : public IServiceConsentPolicy {
public:
    ServiceConsentPolicy(IProviderUserGeoLocation& location, std::vector<IProviderConsentPolicy*> providers,
                         const LogConsentPolicy* log = nullptr)
        : _location(location), _providers(std::move(providers)), _log(log ? *log : LogConsentPolicy()) {}

    Task<ResultConsentPolicy> UpdateConsentInformation() override;
    Task<ResultConsentPolicy> RequestConsent() override;
    bool ArePrivacyOptionsRequired() override;
    Task<ResultConsentPolicy> ShowPrivacyOptions() override;
    TypeConsentStatus GetConsentStatus() override;
    std::string GetKeyProvider() override;
    void ResetUserConsent() override;

private:
    IProviderConsentPolicy* ChooseProvider();

    IProviderUserGeoLocation& _location;
    std::vector<IProviderConsentPolicy*> _providers;
    LogConsentPolicy _log;
};

}  // namespace jigsaw::inline features
