// The one outside library that carries mobile analytics, crash reports and the remote configuration.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/ordered_map.hpp"
#include "engine/task/task.hpp"
#include "platform/analytics/stand_in_support.hpp"

namespace jigsaw::inline platform {

/// A failure that the suite has already dealt with in its own way.
struct MobileSuiteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class IRemoteConfigSdk {
public:
    enum class FetchStatus { Success, Failure, Pending };
    using Texts = OrderedMap<std::string, std::string>;

    virtual ~IRemoteConfigSdk() = default;

    virtual Task<> SetDefaults(Texts defaults) = 0;
    virtual Task<> Fetch(double cacheExpirationSeconds) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;

    /// Lets `GetValue` see what was fetched. Answers whether that differs from what it saw before.
    virtual Task<bool> Activate() = 0;

    /// The remote text, else the default, else the empty text.
    virtual std::string GetValue(std::string_view key) const = 0;
};

class IMobileSuiteSdk {
public:
    enum class DependencyStatus { Available, Unavailable };

    struct Parameter {
        std::string name;
        std::variant<std::int64_t, double, std::string> value;
    };

    virtual ~IMobileSuiteSdk() = default;

    /// Until this has answered `Available` there is no remote configuration, and the other calls throw.
    virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;
    virtual IRemoteConfigSdk* RemoteConfig() = 0;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::span<const Parameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

    virtual void SetCrashCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void SetCrashUserId(std::string_view userId) = 0;
};

/// A stand-in that fetches what the settings' section `remoteConfig` names. It has no cache.
class RemoteConfigStandIn final : public IRemoteConfigSdk, public Owner {
public:
    Task<> SetDefaults(Texts defaults) override;
    Task<> Fetch(double cacheExpirationSeconds) override;
    FetchStatus LastFetchStatus() const override { return _status; }
    Task<bool> Activate() override;
    std::string GetValue(std::string_view key) const override;

private:
    Texts _defaults;
    Texts _fetched;
    Texts _active;
    FetchStatus _status = FetchStatus::Pending;
};

/// A stand-in that sends nothing anywhere: see `StandInJournal`.
class MobileSuiteStandIn final : public IMobileSuiteSdk {
public:
    Task<DependencyStatus> CheckAndFixDependencies() override;
    IRemoteConfigSdk* RemoteConfig() override { return _isAvailable ? &_remoteConfig : nullptr; }

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const Parameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetCrashCustomKey(std::string_view key, std::string_view value) override;
    void SetCrashUserId(std::string_view userId) override;

    /// The latest of each, in this run.
    OrderedMap<std::string, std::string> userProperties;

private:
    void Receive(const Json& entry) const;

    StandInJournal _journal{"mobile_suite"};
    RemoteConfigStandIn _remoteConfig;
    TaskSource<DependencyStatus> _check;
    bool _isAvailable = false;
};

}  // namespace jigsaw::inline platform
