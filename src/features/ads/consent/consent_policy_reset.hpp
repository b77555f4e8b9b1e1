// A player who answered the consent form without consenting is asked again once a cooldown of days has run
// out. The rule is evaluated after each consent request, and once a launch when the ad-mediation service has
// started.
#pragma once

#include "engine/di/lifecycle.hpp"
#include "features/ads/consent/consent_flow.hpp"

namespace jigsaw::inline platform {
class IAdMediation;
}

namespace jigsaw::inline features {

class IServiceConsentPolicyReset {
public:
    virtual ~IServiceConsentPolicyReset() = default;
    virtual void UpdateConsentReset() = 0;
};

/// A refusal is a given answer that left the ad-mediation service without consent. Its cooldown starts at the
/// first evaluation that sees it, by the device's own clock, and ends when the answer changes or when it has
/// run out; then every provider forgets the answer, so that the next start asks again.
class ServiceConsentPolicyReset final : public IServiceConsentPolicyReset {
public:
    ServiceConsentPolicyReset(IServiceConsentPolicy& policy, IServiceConsentConsumer& consumer,
                              IStorageConsentPolicy& storage, IProviderConfigConsentPolicy& config,
                              const LogConsentPolicy* log = nullptr)
        : _policy(policy),
          _consumer(consumer),
          _storage(storage),
          _config(config),
          _log(log ? *log : LogConsentPolicy()) {}

    void UpdateConsentReset() override;

private:
    bool IsRefused();
    void StopCooldown();

    IServiceConsentPolicy& _policy;
    IServiceConsentConsumer& _consumer;
    IStorageConsentPolicy& _storage;
    IProviderConfigConsentPolicy& _config;
    LogConsentPolicy _log;
};

class HandlerConsentUpdateReset final : public IHandlerConsentRequestFinished {
public:
    explicit HandlerConsentUpdateReset(IServiceConsentPolicyReset& reset) : _reset(reset) {}

    void HandleConsentRequestFinished(TypeConsentStatus, std::string_view) override {
        _reset.UpdateConsentReset();
    }

private:
    IServiceConsentPolicyReset& _reset;
};

/// Evaluates the rule once, as soon as the ad-mediation service reports that it has started. It asks once a
/// second of game time, for as long as it takes.
class ControllerConsentResetOnAdsInit final : public IInitializable, public Owner {
public:
    ControllerConsentResetOnAdsInit(IServiceConsentPolicyReset& reset, IAdMediation& mediation)
        : _reset(reset), _mediation(mediation) {}

    void Initialize() override;

private:
    Task<> ResetWhenAdsStarted();

    IServiceConsentPolicyReset& _reset;
    IAdMediation& _mediation;
};

}  // namespace jigsaw::inline features
