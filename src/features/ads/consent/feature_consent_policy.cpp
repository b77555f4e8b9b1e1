/*
 * Connects the consent component to the game's storage, remote configuration, start-up and
 * settings screen. Small adapters implement the interfaces that the component asks for, and the
 * rest of the classes start a flow or ask whether it is needed, by its key.
 * `InstallerFeatureConsentPolicy` binds the component first and then the adapters with the stored
 * and remote values they read. The start-up step is bound by an installer of its own.
 */
#include "features/ads/consent/feature_consent_policy.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/reflect/fields.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/ads/consent/installer_consent_policy.hpp"
#include "platform/consent_sdk.hpp"
#include "platform/geo_lookup.hpp"
#include "platform/rir_ereruv.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "storage/states/bind_storage.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline features {
namespace {

// Both records go to the same default storage, so their keys must stay different.
struct KeyStorageState {
    static constexpr auto StateUserConsentPolicy = "StateUserConsentPolicy";
    static constexpr auto StateUserLocation = "StateUserLocation";
};

struct ConfigFeatureConsentPolicy {
    static void Describe(Fields<ConfigFeatureConsentPolicy>& fields) {
        // Below one day the reset is off.
        fields("cooldown_reset_days", &ConfigFeatureConsentPolicy::cooldownResetDays);
    }

    // Zero keeps the reset off until the configuration gives at least 1. With 0, `IsRefused` is
    // false even for a refusal, so the next evaluation also stops a cooldown that is already
    // running.
    int cooldownResetDays = 0;
};

using RemoteConfigFeatureConsentPolicy = RemoteConfigValueSerializableJson<ConfigFeatureConsentPolicy>;
JIGSAW_TYPE(RemoteConfigFeatureConsentPolicy);

class StorageConsentPolicy final : public IStorageConsentPolicy {
public:
    explicit StorageConsentPolicy(IStorage<StateUserConsentPolicy>& storage) : _storage(storage) {}

    // The state is handed out by value, so a change to it is kept only after `SetState`.
    // `StopCooldown` works this way: it reads, changes and writes back.
    StateUserConsentPolicy GetState() override { return _storage.SmartState().Get(); }
    void SetState(const StateUserConsentPolicy& state) override { _storage.SmartState().Set(state); }

private:
    IStorage<StateUserConsentPolicy>& _storage;
};

class StorageUserGeoLocation final : public IStorageUserGeoLocation {
public:
    explicit StorageUserGeoLocation(IStorage<StateUserLocation>& storage) : _storage(storage) {}

    StateUserLocation GetState() override { return _storage.SmartState().Get(); }
    void SetState(const StateUserLocation& state) override { _storage.SmartState().Set(state); }

private:
    IStorage<StateUserLocation>& _storage;
};

class ProviderConfigConsentPolicy final : public IProviderConfigConsentPolicy {
public:
    explicit ProviderConfigConsentPolicy(IProviderValue<ConfigFeatureConsentPolicy>& config)
        : _config(config) {}

    // Read at every call, so a changed value counts from the next evaluation. If a refusal is 5
    // days old and the value goes from 7 to 5, that evaluation finds the cooldown finished.
    std::int32_t GetCooldownResetDays() override { return _config.Value().cooldownResetDays; }

private:
    IProviderValue<ConfigFeatureConsentPolicy>& _config;
};

/// The game has no view of its own: the consent service asks every player whose location is known.
class ProviderViewConsentBuiltIn final : public IProviderViewConsentBuiltIn {
public:
    // The error travels in the returned task and is not thrown by the call itself, so a caller
    // meets it when it awaits the view.
    Task<> ShowView() override {
        TaskSource<> failed;
        failed.TrySetException(
            std::make_exception_ptr(std::logic_error("The game has no built-in consent view")));
        return failed.GetTask();
    }
};

class InitializableStartupConsentFlow final : public IInitializableProject {
public:
    explicit InitializableStartupConsentFlow(IServiceConsentFlow& flow) : _flow(flow) {}

    // Hands back the flow's own task, so an error in the flow reaches the start-up code that
    // awaits this step.
    Task<> InitializeProject() override { return _flow.ExecuteConsentFlow(KeyConsentFlow::Startup); }

private:
    IServiceConsentFlow& _flow;
};

class ConditionEnabledPrivacyOptions final : public Condition<IContextViewModel> {
public:
    explicit ConditionEnabledPrivacyOptions(IServiceConsentFlow& flow) : _flow(flow) {}

    // Asks the flow afresh at each check. The answer comes from the provider in charge, so it is
    // false while the location is unknown, and can become true once the look-up has succeeded.
    bool IsSatisfiedBy(const IContextViewModel&) const override {
        return _flow.IsConsentFlowRequired(KeyConsentFlow::Privacy);
    }

private:
    IServiceConsentFlow& _flow;
};

class CommandShowPrivacyOptions final : public ICommandActionWidget {
public:
    explicit CommandShowPrivacyOptions(IServiceConsentFlow& flow) : _flow(flow) {}

    // None of the arguments is used, so cancelling the token does not reach the flow. If the
    // options are no longer required when the command runs, the flow ends at once and nothing is
    // shown.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        return _flow.ExecuteConsentFlow(KeyConsentFlow::Privacy);
    }

private:
    IServiceConsentFlow& _flow;
};

}  // namespace

void InstallerFeatureConsentPolicy::InstallBindings(Container& container) {
    container.Bind<GeoLookupStandIn>().NonLazy();
    container.Bind<ConsentSdkStandIn>().As<IConsentSdk, ConsentSdkStandIn>();
    // The installer is a temporary, so its public settings keep their defaults. To change one,
    // give the installer a name and set the field before calling `InstallBindings`. The log passed
    // here replaces the default one but keeps the same prefix.
    InstallerConsentPolicy([](std::string_view message) {
        RirEreruv::LogForce("#ConsentPolicy# " + std::string(message));
    }).InstallBindings(container);

    // These four interfaces are the ones that the component needs and does not bind itself. Each
    // must have an implementation before the container starts.
    DiExtensionsConsentPolicy::BindProviderViewConsentBuiltIn<ProviderViewConsentBuiltIn>(container);
    DiExtensionsConsentPolicy::BindProviderConfigConsentPolicy<ProviderConfigConsentPolicy>(container);
    DiExtensionsConsentPolicy::BindStorageConsentPolicy<StorageConsentPolicy>(container);
    DiExtensionsConsentPolicy::BindStorageUserGeoLocation<StorageUserGeoLocation>(container);

    // The remote value and the two stored states below are what the adapters bound above take in
    // their constructors.
    ExtensionsContainer::BindRemoteValue<RemoteConfigFeatureConsentPolicy>(container,
                                                                           KeyRemoteConfig::VqConsentPolicy);
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateUserConsentPolicy>(
        container, KeyStorageState::StateUserConsentPolicy);
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateUserLocation>(
        container, KeyStorageState::StateUserLocation);

    container.Bind<ConditionEnabledPrivacyOptions>();
    container.Bind<CommandShowPrivacyOptions>();
}

// Kept apart from the bindings above because the step goes into the container of the start-up
// stage, not the project's.
void InstallerInitializableConsentPolicy::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableStartupConsentFlow>(stage);
}

}  // namespace jigsaw::inline features
