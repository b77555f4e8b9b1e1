/*
 * Binds the consent component's services, providers, flows and handlers to their interfaces, and
 * supplies the default log and look-up settings. `InstallBindings` is the single entry and calls
 * the three private steps. Where several classes share an interface, the order of the bindings
 * matters, because the services walk their lists from the front and take the first match.
 */
#include "features/ads/consent/installer_consent_policy.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "platform/geo_lookup.hpp"

namespace jigsaw::inline features {

LogConsentPolicy LogConsentPolicyToGameLog() {
    // The view is copied into a string because a literal and a view cannot be joined with `+`.
    return [](std::string_view message) { Log::Info("#ConsentPolicy# " + std::string(message)); };
}

ConfigUserGeoLocation ConfigUserGeoLocationDefault() {
    return {.urlToLookupGeo = GeoLookupUrl(), .timeoutRequestMs = 3000};
}

InstallerConsentPolicy::InstallerConsentPolicy(LogConsentPolicy log) : _log(std::move(log)) {}

// The public settings are handed to the bindings during this call, so set them beforehand.
void InstallerConsentPolicy::InstallBindings(Container& container) const {
    container.Bind<ServiceConsentConsumerMediation>().As<IServiceConsentConsumer>().WithArguments(_log);
    // Bound ahead of the host's own update handlers, so those run when the mediation flags have
    // already been set.
    DiExtensionsConsentPolicy::BindHandlerConsentInfoUpdate<HandlerConsentInfoUpdateConsumer>(container);
    DiExtensionsConsentPolicy::BindHandlerConsentRequestFinished<HandlerConsentUpdateReset>(container);
    container.Bind<ServiceConsentPolicyReset>().As<IServiceConsentPolicyReset>().WithArguments(_log);
    BindProviderUserGeoLocation(container);
    BuildServiceConsentPolicy(container);
    BindServiceConsentFlow(container);
}

// The storage for the location is not bound here; the host adds it with
// `BindStorageUserGeoLocation`.
void InstallerConsentPolicy::BindProviderUserGeoLocation(Container& container) const {
    container.Bind<SerializerConsentPolicyJson>().As<ISerializerConsentPolicy>();
    container.Bind<ParserUserGeoLocation>().As<IParserUserGeoLocation>();
    container.Bind<ServiceLoadLocation>().As<IServiceLoadLocation>();
    container.Bind<ProviderUserGeoLocation>().As<IProviderUserGeoLocation>().WithArguments(
        configUserGeoLocation, _log);
}

// Keep this order: `ChooseProvider` stops at the first provider that accepts the location.
// Swapping the two would let the terms of use serve wherever they can.
void InstallerConsentPolicy::BuildServiceConsentPolicy(Container& container) const {
    container.Bind<ProviderConsentPolicySdk>()
        .As<IProviderConsentPolicy, IProviderConsentPolicySdk>()
        .WithArguments(configConsentPolicy, _log);
    container.Bind<ProviderConsentPolicyTermsUse>().As<IProviderConsentPolicy>().WithArguments(
        configConsentPolicyTermsUse);
    container.Bind<ServiceConsentPolicy>().As<IServiceConsentPolicy>().WithArguments(_log);
}

// The two flows have different keys, so their order does not change which one runs: for "startup"
// the privacy flow is compared first and passed over.
void InstallerConsentPolicy::BindServiceConsentFlow(Container& container) const {
    container.Bind<HandlerConsentFlowPrivacy>().As<IHandlerConsentFlow>();
    container.Bind<HandlerConsentFlowStartup>().As<IHandlerConsentFlow>();
    container.Bind<ControllerConsentResetOnAdsInit>().As<IInitializable>();
    container.Bind<ServiceConsentFlow>().As<IServiceConsentFlow>();
}

}  // namespace jigsaw::inline features
