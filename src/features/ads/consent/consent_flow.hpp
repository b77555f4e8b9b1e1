// The two times the game deals with consent: "startup", once a launch during start-up, and "privacy", when
// the player opens the privacy options. Each flow tells its plug-in handlers what it learnt: when the
// information is known, and when the player has gone through a form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "features/ads/consent/consent_policy.hpp"

namespace jigsaw::inline platform {
class IAdMediation;
}

namespace jigsaw::inline features {

struct KeyConsentFlow {
    static constexpr auto Startup = "startup";
    static constexpr auto Privacy = "privacy";
};

/// The game's only entry to consent.
class IServiceConsentFlow {
public:
    virtual ~IServiceConsentFlow() = default;

    /// False for a key that no flow has.
    virtual bool IsConsentFlowRequired(std::string_view keyFlow) = 0;
    /// Ends at once for a key that no flow has, or whose flow is not needed now. Errors are passed on.
    virtual Task<> ExecuteConsentFlow(std::string_view keyFlow) = 0;
};

class IHandlerConsentFlow {
public:
    virtual ~IHandlerConsentFlow() = default;
    virtual std::string GetKeyConsentFlow() = 0;
    virtual bool IsFlowRequired() = 0;
    virtual Task<> ExecuteConsentFlow() = 0;
};

/// Told what the consent information is, before any form.
class IHandlerConsentInfoUpdate {
public:
    virtual ~IHandlerConsentInfoUpdate() = default;
    virtual void HandleInfoUpdate(const std::string& keyProvider, TypeConsentStatus consentStatus,
                                  std::string_view keyConsentFlow) = 0;
};

/// Told the status once the player has gone through a form.
class IHandlerConsentRequestFinished {
public:
    virtual ~IHandlerConsentRequestFinished() = default;
    virtual void HandleConsentRequestFinished(TypeConsentStatus consentStatus,
                                              std::string_view keyConsentFlow) = 0;
};

/// What the ad-mediation service is told of the player's consent.
class IServiceConsentConsumer {
public:
    virtual ~IServiceConsentConsumer() = default;
    virtual bool HasUserConsent() = 0;
    virtual void SetHasUserConsent(bool value) = 0;
    virtual void SetDoNotSell(bool value) = 0;
};

class ServiceConsentConsumerMediation final : public IServiceConsentConsumer {
public:
    explicit ServiceConsentConsumerMediation(IAdMediation& mediation, const LogConsentPolicy* log = nullptr)
        : _mediation(mediation), _log(log ? *log : LogConsentPolicy()) {}

    bool HasUserConsent() override;
    void SetHasUserConsent(bool value) override;
    void SetDoNotSell(bool value) override;

private:
    IAdMediation& _mediation;
    LogConsentPolicy _log;
};

/// Where no answer is needed, or before the player gives one, the ads may use what they know of the player;
/// an answer that the player has given is left as the consent service passed it on.
class HandlerConsentInfoUpdateConsumer final : public IHandlerConsentInfoUpdate {
public:
    explicit HandlerConsentInfoUpdateConsumer(IServiceConsentConsumer& consumer) : _consumer(consumer) {}

    void HandleInfoUpdate(const std::string& keyProvider, TypeConsentStatus consentStatus,
                          std::string_view keyConsentFlow) override;

private:
    IServiceConsentConsumer& _consumer;
};

/// Hands a key to the first flow that has it.
class ServiceConsentFlow final : public IServiceConsentFlow {
public:
    explicit ServiceConsentFlow(std::vector<IHandlerConsentFlow*> handlers)
        : _handlers(std::move(handlers)) {}

    bool IsConsentFlowRequired(std::string_view keyFlow) override;
    Task<> ExecuteConsentFlow(std::string_view keyFlow) override;

private:
    std::vector<IHandlerConsentFlow*> _handlers;
};

/// Looks the location up, updates the information, and asks unless the update failed. It lasts until the
/// player has dismissed a form that is shown.
class HandlerConsentFlowStartup final : public IHandlerConsentFlow, public Owner {
public:
    HandlerConsentFlowStartup(IServiceConsentPolicy& policy,
                              std::vector<IHandlerConsentInfoUpdate*> infoUpdates,
                              std::vector<IHandlerConsentRequestFinished*> requestsFinished,
                              IProviderUserGeoLocation& location)
        : _policy(policy),
          _infoUpdates(std::move(infoUpdates)),
          _requestsFinished(std::move(requestsFinished)),
          _location(location) {}

    std::string GetKeyConsentFlow() override { return KeyConsentFlow::Startup; }
    bool IsFlowRequired() override { return true; }
    Task<> ExecuteConsentFlow() override;

private:
    IServiceConsentPolicy& _policy;
    std::vector<IHandlerConsentInfoUpdate*> _infoUpdates;
    std::vector<IHandlerConsentRequestFinished*> _requestsFinished;
    IProviderUserGeoLocation& _location;
};

/// Only where the provider says that privacy options must be offered.
class HandlerConsentFlowPrivacy final : public IHandlerConsentFlow, public Owner {
public:
    HandlerConsentFlowPrivacy(IServiceConsentPolicy& policy,
                              std::vector<IHandlerConsentInfoUpdate*> infoUpdates,
                              std::vector<IHandlerConsentRequestFinished*> requestsFinished)
        : _policy(policy),
          _infoUpdates(std::move(infoUpdates)),
          _requestsFinished(std::move(requestsFinished)) {}

    std::string GetKeyConsentFlow() override { return KeyConsentFlow::Privacy; }
    bool IsFlowRequired() override { return _policy.ArePrivacyOptionsRequired(); }
    Task<> ExecuteConsentFlow() override;

private:
    IServiceConsentPolicy& _policy;
    std::vector<IHandlerConsentInfoUpdate*> _infoUpdates;
    std::vector<IHandlerConsentRequestFinished*> _requestsFinished;
};

}  // namespace jigsaw::inline features
