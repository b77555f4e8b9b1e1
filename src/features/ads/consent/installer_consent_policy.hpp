// Wires the consent component into a container. The host then binds what the component needs of it, with
// the functions below, before the container starts, and runs the "startup" flow during its start-up.
#pragma once

#include "engine/di/container.hpp"
#include "features/ads/consent/consent_policy_reset.hpp"
#include "features/ads/consent/provider_consent_policy.hpp"

namespace jigsaw::inline features {

/// The binding order decides which provider serves (the consent service's first, and it serves everyone)
/// and which flow is tried first.
struct InstallerConsentPolicy {
    static void Install(Container& container, ConfigUserGeoLocation configGeo,
                        ConfigConsentPolicy config = {}, ConfigConsentPolicyTermsUse configTermsUse = {});
};

template <class T>
Binder<T> BindProviderViewConsentBuiltIn(Container& container) {
    return container.Bind<T>().template As<IProviderViewConsentBuiltIn>();
}

template <class T>
Binder<T> BindProviderConfigConsentPolicy(Container& container) {
    return container.Bind<T>().template As<IProviderConfigConsentPolicy>();
}

template <class T>
Binder<T> BindStorageConsentPolicy(Container& container) {
    return container.Bind<T>().template As<IStorageConsentPolicy>();
}

template <class T>
Binder<T> BindStorageUserGeoLocation(Container& container) {
    return container.Bind<T>().template As<IStorageUserGeoLocation>();
}

/// Called after those that come with the component, in both flows.
template <class T>
Binder<T> BindHandlerConsentInfoUpdate(Container& container) {
    return container.Bind<T>().template As<IHandlerConsentInfoUpdate>();
}

template <class T>
Binder<T> BindHandlerConsentRequestFinished(Container& container) {
    return container.Bind<T>().template As<IHandlerConsentRequestFinished>();
}

}  // namespace jigsaw::inline features
