/*
 * Runs the consent flows over the policy facade and passes what they learn to two lists of
 * handlers. `ServiceConsentFlow` picks a flow by its key. The start-up flow then goes through
 * location, information update and request in that order, while the privacy flow reports what is
 * already known and opens the options. `HandlerConsentInfoUpdateConsumer` is the link to the ads:
 * it turns a reported status into the mediation flags.
 */
#include "features/ads/consent/consent_flow.hpp"

#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {

bool ServiceConsentConsumerMediation::HasUserConsent() {
    return _mediation.HasUserConsent();
}

void ServiceConsentConsumerMediation::SetHasUserConsent(bool value) {
    _mediation.SetHasUserConsent(value);
}

void ServiceConsentConsumerMediation::SetDoNotSell(bool value) {
    _mediation.SetDoNotSell(value);
}

void HandlerConsentInfoUpdateConsumer::HandleInfoUpdate(const std::string& keyProvider,
                                                        TypeConsentStatus consentStatus, std::string_view) {
    // `Obtained`, `Unknown` and `Error` leave the flags untouched unless the terms of use are the
    // provider. A player who refused earlier reports `Obtained` at the next start, and setting
    // true here would overwrite that refusal.
    const bool open = keyProvider == KeyProviderConsentPolicy::TermsUse ||
                      consentStatus == TypeConsentStatus::NotRequired ||
                      consentStatus == TypeConsentStatus::Required;
    if (!open) return;
    _consumer.SetHasUserConsent(true);
    _consumer.SetDoNotSell(false);
}

bool ServiceConsentFlow::IsConsentFlowRequired(std::string_view keyFlow) {
    // The first handler with the key decides, even if a later one shares it. `ExecuteConsentFlow`
    // differs: it passes over a handler whose flow is not required and looks on.
    for (IHandlerConsentFlow* handler : _handlers)
        if (handler->GetKeyConsentFlow() == keyFlow) return handler->IsFlowRequired();
    return false;
}

Task<> ServiceConsentFlow::ExecuteConsentFlow(std::string_view keyFlow) {
    for (IHandlerConsentFlow* handler : _handlers)
        if (handler->GetKeyConsentFlow() == keyFlow && handler->IsFlowRequired())
            return handler->ExecuteConsentFlow();
    return {};
}

Task<> HandlerConsentFlowStartup::ExecuteConsentFlow() {
    // The look-up sets the location that the facade chooses its provider by.
    co_await _location.LoadUserLocationRemote();

    const ResultConsentPolicy update = co_await _policy.UpdateConsentInformation();
    for (IHandlerConsentInfoUpdate* handler : _infoUpdates)
        handler->HandleInfoUpdate(update.KeyProvider.value_or(""), update.ConsentStatus,
                                  KeyConsentFlow::Startup);
    // The update handlers above hear of a failure too; only the request is skipped. `Unknown` goes
    // on: while no provider serves, the request also answers `Unknown` and the finished handlers
    // still run.
    if (update.ConsentStatus == TypeConsentStatus::Error) co_return;

    const ResultConsentPolicy request = co_await _policy.RequestConsent();
    for (IHandlerConsentRequestFinished* handler : _requestsFinished)
        handler->HandleConsentRequestFinished(request.ConsentStatus, KeyConsentFlow::Startup);
}

Task<> HandlerConsentFlowPrivacy::ExecuteConsentFlow() {
    // Checked here as well as in `ServiceConsentFlow`, so a direct call also ends before any
    // handler is told.
    if (!_policy.ArePrivacyOptionsRequired()) co_return;
    for (IHandlerConsentInfoUpdate* handler : _infoUpdates)
        handler->HandleInfoUpdate(_policy.GetKeyProvider(), _policy.GetConsentStatus(),
                                  KeyConsentFlow::Privacy);

    const ResultConsentPolicy result = co_await _policy.ShowPrivacyOptions();
    for (IHandlerConsentRequestFinished* handler : _requestsFinished)
        handler->HandleConsentRequestFinished(result.ConsentStatus, KeyConsentFlow::Privacy);
}

}  // namespace jigsaw::inline features
