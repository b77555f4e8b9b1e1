/*
 * Keeps the remote values by key and feeds them texts from two sources: the storage left by an
 * earlier run, and the remote SDK. Initialize fills the map once and restores the stored texts;
 * lookups give null and synchronisations wait until it has finished. A synchronisation then passes
 * the gates, fetches, activates, and offers each value its remote text. Accepted texts go to the
 * storage, so the next start begins with them even when offline.
 */
#include "remote_config/service_remote_config.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "app/startup/service_mobile_suite.hpp"
#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"
#include "platform/rir_ereruv.hpp"
#include "remote_config/container_remote_values.hpp"
#include "remote_config/provider_remote_value.hpp"

namespace jigsaw::inline remote_config {
namespace {

// A null remote, which is what a lookup gives for an unknown key or a wrong class, leads to the
// fallback. The fallback is held by value so that a string can be moved out instead of copied.
template <class Remote>
Remote::Type ValueOr(Remote* remote, typename Remote::Type fallback) {
    return remote ? remote->Value() : std::move(fallback);
}

}  // namespace

namespace ExtensionsValues {

RemoteConfigValueInt* GetIntValue(IServiceRemoteConfig& service, std::string_view key) {
    return service.GetValue<RemoteConfigValueInt>(key);
}

RemoteConfigValueFloat* GetFloatValue(IServiceRemoteConfig& service, std::string_view key) {
    return service.GetValue<RemoteConfigValueFloat>(key);
}

RemoteConfigValueString* GetStringValue(IServiceRemoteConfig& service, std::string_view key) {
    return service.GetValue<RemoteConfigValueString>(key);
}

RemoteConfigValueBool* GetBoolValue(IServiceRemoteConfig& service, std::string_view key) {
    return service.GetValue<RemoteConfigValueBool>(key);
}

int GetInt(IServiceRemoteConfig& service, std::string_view key, int defaultValue) {
    return ValueOr(GetIntValue(service, key), defaultValue);
}

float GetFloat(IServiceRemoteConfig& service, std::string_view key, float defaultValue) {
    return ValueOr(GetFloatValue(service, key), defaultValue);
}

std::string GetString(IServiceRemoteConfig& service, std::string_view key, std::string defaultValue) {
    return ValueOr(GetStringValue(service, key), std::move(defaultValue));
}

// There is no fallback parameter: a key without a usable value reads as false.
bool GetBool(IServiceRemoteConfig& service, std::string_view key) {
    return ValueOr(GetBoolValue(service, key), false);
}

}  // namespace ExtensionsValues

void StateRemoteParameter::Describe(Fields<StateRemoteParameter>& fields) {
    fields("value", &StateRemoteParameter::value);
}

ServiceRemoteConfig::ServiceRemoteConfig(IProviderShared<RootContainerRemoteConfig>& remoteProviderValues,
                                         IStorage<StateRemoteParameter>& storageRemoteConfig,
                                         IProviderRemoteValue& providerRemoteValue,
                                         std::vector<IHandlerCanActivate*> handlersCanActivate,
                                         IServiceMobileSuite& serviceMobileSuite, IMobileSuiteSdk& sdk)
    : _remoteProviderValues(remoteProviderValues),
      _storageRemoteConfig(storageRemoteConfig),
      _providerRemoteValue(providerRemoteValue),
      _handlersCanActivate(std::move(handlersCanActivate)),
      _serviceMobileSuite(serviceMobileSuite),
      _sdk(sdk) {}

void ServiceRemoteConfig::Initialize() {
    // The flag is set only at the end, so a call that threw for want of the container can be
    // repeated, while a call after a success does nothing.
    if (_valuesInitialized) return;
    const std::shared_ptr<RootContainerRemoteConfig> root = _remoteProviderValues.Value();
    // Its provider has said why; until a start that can read it, every key gives the empty value.
    if (!root) throw std::runtime_error("The remote values could not be loaded");
    for (const auto& value : root->GetValues()) Guarded([&] { AddRemoteValue(value); });
    // Set after the loop, because it opens FindValue and ends the wait in SynchronizeConfig, and
    // both count on a full map.
    _valuesInitialized = true;
}

void ServiceRemoteConfig::AddRemoteValue(std::shared_ptr<IRemoteConfigValue> value) {
    if (!IsValidate(*value)) return;
    // The default has to be in place before the stored text is tried, so that a refused text
    // leaves a usable value.
    value->Initialize();
    TryUpdateDefaultValueForConfig(*value);
    const std::string key(value->Key());
    _values[key] = std::move(value);
}

bool ServiceRemoteConfig::IsValidate(const IRemoteConfigValue& value) const {
    return !value.Key().empty() && !_values.contains(value.Key());
}

void ServiceRemoteConfig::TryUpdateDefaultValueForConfig(IRemoteConfigValue& value) {
    try {
        const std::string_view key = value.Key();
        // With a default of "10", an accepted stored "25" is set again below, while an accepted
        // stored "10" is applied without touching the record.
        const std::string rawDefault = value.RawValueDefault();
        const StateRemoteParameter stored = _storageRemoteConfig.Get(key);
        // A restored text that is not the default is stored again, and so written with the next save.
        if (value.ValidateUpdate(stored.value)) {
            if (stored.value != rawDefault) _storageRemoteConfig.Set(key, stored);
        } else if (stored.value && stored.value->size() > MostTextBytes) {
            // Kept, it would be read and refused at every start.
            _storageRemoteConfig.Set(key, {});
        }
    } catch (const std::exception& error) {
        // The error ends here, so AddRemoteValue still registers the value and its key stays
        // known.
        RirEreruv::Exception(fmt::format("Error update value {}", error.what()));
    }
}

// Asks for the default texts and not the current values, so a restored or fetched text is not
// handed to the SDK as a default.
OrderedMap<std::string, std::string> ServiceRemoteConfig::GetDefaults() const {
    OrderedMap<std::string, std::string> defaults;
    for (const auto& [key, value] : _values) defaults[key] = value->RawValueDefault();
    return defaults;
}

IRemoteConfigValue* ServiceRemoteConfig::FindValue(std::string_view key, const std::type_info& type) {
    if (key.empty()) throw std::invalid_argument("The key of a remote value is empty");
    if (!_valuesInitialized) {
        RirEreruv::Exception("Remote Config is not initialized");
        return nullptr;
    }

    // Callers get a bare pointer. The map keeps its share of the ownership, and entries are
    // neither replaced nor removed, so the pointer lasts as long as the service.
    IRemoteConfigValue* value = _values.GetOr(key, nullptr).get();
    // The static_cast in GetValue relies on this test. It compares the exact dynamic class, so an
    // object of a class derived from the requested one is refused as well. An unknown key goes
    // back as null without a report.
    if (!value || typeid(*value) == type) return value;
    RirEreruv::Exception(fmt::format("The remote value {} is no {}", key, TypeName(type)));
    return nullptr;
}

Task<bool> ServiceRemoteConfig::Synchronize() {
    // The call runs up to its first unfinished wait before it returns. A refusal has no wait, so
    // its task is already complete at the check below.
    const Task<bool> syncing = SynchronizeConfig();
    // One that was turned away must not hide the one that is running from `WaitSynchronized`.
    if (!syncing.IsCompleted()) _isSyncingTask = syncing;
    return syncing;
}

Task<> ServiceRemoteConfig::WaitSynchronized() {
    return _isSyncingTask;
}

void ServiceRemoteConfig::SubscribeEventUpdate(const Callback<>& updateCallback) {
    if (!updateCallback) return;
    // Only the new callback is called, and before it is added, so a late subscriber catches up
    // without the earlier ones being raised again.
    if (_isSynchronization) updateCallback();
    OnRemoteConfigUpdated += updateCallback;
}

Task<bool> ServiceRemoteConfig::SynchronizeConfig() {
    if (_isSyncing || !_isLoadConfig) co_return false;
    // The map must be full before remote texts can be applied, and the mobile suite must be up
    // before its SDK is asked for anything.
    co_await WaitUntil([this] { return _valuesInitialized; });
    co_await _serviceMobileSuite.WaitInitialization();

    _isSyncing = true;
    const Task<bool> sync = ProcessSync();
    // Success is awaited apart from the result, so the running flag is cleared before the result
    // is read. A run that did not succeed gives false without its result being asked for.
    const bool succeeded = co_await Succeeds(sync);
    _isSyncing = false;
    co_return succeeded&& sync.Result();
}

Task<bool> ServiceRemoteConfig::ProcessSync() {
    for (IHandlerCanActivate* handler : _handlersCanActivate) {
        handler->StartActivate();
        // The next gate is started only after this one agrees. A gate that never agrees keeps the
        // run here with _isSyncing set, and further calls give false until CompleteSyncing.
        co_await WaitUntil([handler] { return handler->CanActivate(); });
    }

    IRemoteConfigSdk* remote = _sdk.RemoteConfig();
    // Without an SDK object nothing is fetched, and _isSynchronization keeps the outcome of the
    // previous fetch.
    if (!remote) co_return false;

    _isSynchronization = co_await FetchAndActivate(remote);
    // After a failed fetch the values are not touched. False therefore means either a failed fetch
    // or a good one from which no text was taken.
    co_return _isSynchronization&& UpdateValuesFromRemote();
}

Task<bool> ServiceRemoteConfig::FetchAndActivate(IRemoteConfigSdk* remote) {
    try {
        // Defaults are sent until one pass has got through activation, so an attempt after a
        // failed first fetch sends them again.
        if (!_isInitialized) co_await remote->SetDefaults(GetDefaults());
        co_await remote->Fetch(0);
        // A fetch can end without throwing and still have failed, so the status decides whether to
        // activate.
        if (remote->LastFetchStatus() != IRemoteConfigSdk::FetchStatus::Success) co_return false;

        co_await remote->Activate();
        _isInitialized = true;
        co_return true;
    } catch (const MobileSuiteError&) {
        // Being offline is no fault.
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    co_return false;
}

bool ServiceRemoteConfig::UpdateValuesFromRemote() {
    bool changed = false;
    for (const auto& [key, value] : _values) {
        Guarded([&] {
            const std::optional<std::string> text = _providerRemoteValue.GetValue(key);
            // This return leaves only the lambda: a refused text is not stored, and the loop goes
            // on with the next key.
            if (!value->ValidateUpdate(text)) return;
            _storageRemoteConfig.Set(key, {text});
            changed = true;
        });
    }
    // Raised once after the loop, so a listener that reads several keys finds all of them already
    // processed.
    OnRemoteConfigUpdated();
    return changed;
}

}  // namespace jigsaw::inline remote_config
