#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ordered_map.hpp"
#include "remote_config/remote_value.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline platform {
class IMobileSuiteSdk;
class IRemoteConfigSdk;
}  // namespace jigsaw::inline platform

namespace jigsaw::inline app {
class IServiceMobileSuite;
}

namespace jigsaw::inline remote_config {

class IProviderRemoteValue;
class RootContainerRemoteConfig;

/// Holds every remote value by its key. Features do not ask it: they are given providers
/// (bind_remote_value.hpp).
class IServiceRemoteConfig {
public:
    virtual ~IServiceRemoteConfig() = default;

    /// Gives every value its default, and then the text that an earlier run stored for it. Once only.
    virtual void Initialize() = 0;

    /// Null for an unknown key; null after a report before `Initialize` and for a value of another class.
    /// Throws std::invalid_argument for an empty key.
    template <class Remote>
    Remote* GetValue(std::string_view key) {
        return static_cast<Remote*>(FindValue(key, typeid(Remote)));
    }

    /// Fetches the remote texts, applies them and stores those that were taken. True when any was.
    virtual Task<bool> Synchronize() = 0;

    /// Adds to `OnRemoteConfigUpdated`, and calls back at once if the last fetch succeeded.
    virtual void SubscribeEventUpdate(const Callback<>& updateCallback) = 0;

    /// Until the synchronisation that is running, if any, has ended.
    virtual Task<> WaitSynchronized() = 0;

    /// Raised whenever a fetched set has been applied, even if nothing changed.
    Event<> OnRemoteConfigUpdated;

protected:
    virtual IRemoteConfigValue* FindValue(std::string_view key, const std::type_info& type) = 0;
};

// Helpers over the remote values; the provider module adds its own.
namespace ExtensionsValues {

// The value object of a key, as `GetValue` gives it.
RemoteConfigValueInt* GetIntValue(IServiceRemoteConfig& service, std::string_view key);
RemoteConfigValueFloat* GetFloatValue(IServiceRemoteConfig& service, std::string_view key);
RemoteConfigValueString* GetStringValue(IServiceRemoteConfig& service, std::string_view key);
RemoteConfigValueBool* GetBoolValue(IServiceRemoteConfig& service, std::string_view key);

// The current value of a key, or else the fallback.
int GetInt(IServiceRemoteConfig& service, std::string_view key, int defaultValue);
float GetFloat(IServiceRemoteConfig& service, std::string_view key, float defaultValue);
std::string GetString(IServiceRemoteConfig& service, std::string_view key, std::string defaultValue);
bool GetBool(IServiceRemoteConfig& service, std::string_view key);

}  // namespace ExtensionsValues

/// A gate that may hold a synchronisation back. The gates are passed one after another.
class IHandlerCanActivate {
public:
    virtual ~IHandlerCanActivate() = default;

    virtual void StartActivate() = 0;

    /// Asked in every frame until it agrees.
    virtual bool CanActivate() = 0;
};

/// The last text that a key's value took.
struct StateRemoteParameter {
    std::optional<std::string> value;

    static void Describe(Fields<StateRemoteParameter>& fields);
};

class ServiceRemoteConfig final : public IServiceRemoteConfig, public Owner {
public:
    /// The values are read from `remoteProviderValues` once, by `Initialize`.
    ServiceRemoteConfig(IProviderShared<RootContainerRemoteConfig>& remoteProviderValues,
                        IStorage<StateRemoteParameter>& storageRemoteConfig,
                        IProviderRemoteValue& providerRemoteValue,
                        std::vector<IHandlerCanActivate*> handlersCanActivate,
                        IServiceMobileSuite& serviceMobileSuite, IMobileSuiteSdk& sdk);

    void Initialize() override;
    Task<bool> Synchronize() override;
    void SubscribeEventUpdate(const Callback<>& updateCallback) override;
    Task<> WaitSynchronized() override;

    /// While this is off, a synchronisation gives false at once.
    void SetIsLoadConfig(bool isLoadRemoteConfig) { _isLoadConfig = isLoadRemoteConfig; }

    /// Lets another synchronisation start beside one that hangs.
    void CompleteSyncing() { _isSyncing = false; }

private:
    IRemoteConfigValue* FindValue(std::string_view key, const std::type_info& type) override;
    /// Skips a value without a key, and one whose key an earlier value took.
    void AddRemoteValue(std::shared_ptr<IRemoteConfigValue> value);
    bool IsValidate(const IRemoteConfigValue& value) const;
    /// Gives the value the text that it last took, and logs what fails.
    void TryUpdateDefaultValueForConfig(IRemoteConfigValue& value);
    /// Every key with its default text, in the order of registration.
    OrderedMap<std::string, std::string> GetDefaults() const;
    Task<bool> SynchronizeConfig();
    Task<bool> ProcessSync();
    Task<bool> FetchAndActivate(IRemoteConfigSdk* remote);
    bool UpdateValuesFromRemote();

    IProviderShared<RootContainerRemoteConfig>& _remoteProviderValues;
    IStorage<StateRemoteParameter>& _storageRemoteConfig;
    IProviderRemoteValue& _providerRemoteValue;
    std::vector<IHandlerCanActivate*> _handlersCanActivate;
    IServiceMobileSuite& _serviceMobileSuite;
    IMobileSuiteSdk& _sdk;

    OrderedMap<std::string, std::shared_ptr<IRemoteConfigValue>> _values;
    Task<> _isSyncingTask;
    bool _valuesInitialized = false;
    bool _isSyncing = false;
    bool _isInitialized = false;
    bool _isSynchronization = false;
    bool _isLoadConfig = true;
};

}  // namespace jigsaw::inline remote_config
