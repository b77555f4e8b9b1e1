// Wires the consent component into a container. The host then binds what the component needs of it, with
// the functions below, before the container starts, and runs the "startup" flow during its start-up.
#pragma once

#include "engine/di/container.hpp"
#include "features/ads/consent/consent_policy_reset.hpp"
#include "features/ads/consent/log_consent_policy.hpp"
#include "features/ads/consent/provider_consent_policy.hpp"

namespace jigsaw::inline features {

/// The look-up service of the game, answered within 3 s, and no location until it answers.
ConfigUserGeoLocation ConfigUserGeoLocationDefault();

/// Binds the whole component, each service one instance for the container's life. The binding order decides
/// which provider serves (the consent service's first, and it serves everyone) and which flow is tried first.
class InstallerConsentPolicy {
public:
    explicit InstallerConsentPolicy(LogConsentPolicy log = LogConsentPolicyToGameLog());

    void InstallBindings(Container& container) const;

    ConfigConsentPolicy configConsentPolicy;
    ConfigConsentPolicyTermsUse configConsentPolicyTermsUse;
    ConfigUserGeoLocation configUserGeoLocation = ConfigUserGeoLocationDefault();

private:
    void BindProviderUserGeoLocation(Container& container) const;
    /// The consent service's provider first: it serves every location, so the terms of use never do.
    void BuildServiceConsentPolicy(Container& container) const;
    /// The privacy flow is tried before the start-up one.
    void BindServiceConsentFlow(Container& container) const;

    LogConsentPolicy _log;
};

/// What the host gives the component, in one record: its four implementations, the log and the settings,
/// which start as the installer's.
struct BuilderConsentPolicy {
    IProviderViewConsentBuiltIn* providerViewConsentBuiltIn = nullptr;
    IProviderConfigConsentPolicy* providerConfigConsentPolicy = nullptr;
    IStorageConsentPolicy* storageConsentPolicy = nullptr;
    IStorageUserGeoLocation* storageUserGeoLocation = nullptr;
    LogConsentPolicy log = LogConsentPolicyToGameLog();
    ConfigConsentPolicy configConsentPolicy;
    ConfigConsentPolicyTermsUse configConsentPolicyTermsUse;
    ConfigUserGeoLocation configUserGeoLocation = ConfigUserGeoLocationDefault();
};

/// How the host binds what the component needs of it: each binds its type as one instance for the container's
/// life, and hands back the binding for further options.
struct DiExtensionsConsentPolicy {
    template <class T>
    static Binder<T> BindProviderViewConsentBuiltIn(Container& container) {
        return container.Bind<T>().template As<IProviderViewConsentBuiltIn>();
    }

    template <class T>
    static Binder<T> BindProviderConfigConsentPolicy(Container& container) {
        return container.Bind<T>().template As<IProviderConfigConsentPolicy>();
    }

    template <class T>
    static Binder<T> BindStorageConsentPolicy(Container& container) {
        return container.Bind<T>().template As<IStorageConsentPolicy>();
    }

    template <class T>
    static Binder<T> BindStorageUserGeoLocation(Container& container) {
        return container.Bind<T>().template As<IStorageUserGeoLocation>();
    }

    /// Called after those that come with the component, in both flows.
    template <class T>
    static Binder<T> BindHandlerConsentInfoUpdate(Container& container) {
        return container.Bind<T>().template As<IHandlerConsentInfoUpdate>();
    }

    template <class T>
    static Binder<T> BindHandlerConsentRequestFinished(Container& container) {
        return container.Bind<T>().template As<IHandlerConsentRequestFinished>();
    }
};

}  // namespace jigsaw::inline features
