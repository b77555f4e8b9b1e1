#include "features/ads/consent/installer_consent_policy.hpp"

namespace jigsaw::inline features {

void InstallerConsentPolicy::Install(Container& container, ConfigUserGeoLocation configGeo,
                                     ConfigConsentPolicy config, ConfigConsentPolicyTermsUse configTermsUse) {
    container.Bind<ServiceConsentConsumerMediation>().As<IServiceConsentConsumer>();
    BindHandlerConsentInfoUpdate<HandlerConsentInfoUpdateConsumer>(container);
    BindHandlerConsentRequestFinished<HandlerConsentUpdateReset>(container);
    container.Bind<ServiceConsentPolicyReset>().As<IServiceConsentPolicyReset>();

    container.Bind<SerializerConsentPolicyJson>().As<ISerializerConsentPolicy>();
    container.Bind<ParserUserGeoLocation>().As<IParserUserGeoLocation>();
    container.Bind<ServiceLoadLocation>().As<IServiceLoadLocation>();
    container.Bind<ProviderUserGeoLocation>().As<IProviderUserGeoLocation>().WithArguments(
        std::move(configGeo));

    container.Bind<ProviderConsentPolicySdk>()
        .As<IProviderConsentPolicy, IProviderConsentPolicySdk>()
        .WithArguments(config);
    container.Bind<ProviderConsentPolicyTermsUse>().As<IProviderConsentPolicy>().WithArguments(
        std::move(configTermsUse));
    container.Bind<ServiceConsentPolicy>().As<IServiceConsentPolicy>();

    container.Bind<HandlerConsentFlowPrivacy>().As<IHandlerConsentFlow>();
    container.Bind<HandlerConsentFlowStartup>().As<IHandlerConsentFlow>();
    container.Bind<ControllerConsentResetOnAdsInit>().As<IInitializable>();
    container.Bind<ServiceConsentFlow>().As<IServiceConsentFlow>();
}

}  // namespace jigsaw::inline features
