#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/event.hpp"
#include "remote_config/remote_value.hpp"

namespace jigsaw::inline remote_config {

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

// The current value of a key, or else the fallback.
int GetInt(IServiceRemoteConfig& service, std::string_view key, int defaultValue);
float GetFloat(IServiceRemoteConfig& service, std::string_view key, float defaultValue);
std::string GetString(IServiceRemoteConfig& service, std::string_view key, std::string defaultValue);
bool GetBool(IServiceRemoteConfig& service, std::string_view key);

}  // namespace jigsaw::inline remote_config
