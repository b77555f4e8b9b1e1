// Sources of the true time, for a clock that does not trust the device.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/core/delegate.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline app {

struct ContainerDateTime {
    DateTime TimeLocal;
    DateTime TimeUtc;
};

class IServiceLoadTime {
public:
    virtual ~IServiceLoadTime() = default;

    /// None when the source does not answer.
    virtual Task<std::optional<ContainerDateTime>> LoadTimeAsync() = 0;
};

struct ConfigProviderTimeNTP {
    std::string Host;
    /// 0 stands for 3 s.
    int timeoutMs = 0;
    int port = 123;

    static void Describe(Fields<ConfigProviderTimeNTP>& fields);
};

/// One exchange of the simple network time protocol, on a worker. It never fails.
class ServiceLoadTimeServerNtp final : public IServiceLoadTime, public Owner {
public:
    explicit ServiceLoadTimeServerNtp(ConfigProviderTimeNTP config) : _config(std::move(config)) {}

    Task<std::optional<ContainerDateTime>> LoadTimeAsync() override;

    /// The exchange itself: a failure other than the network's own is thrown.
    Task<std::optional<ContainerDateTime>> ProcessLoadTimeAsync();

private:
    ConfigProviderTimeNTP _config;
};

/// The first answer of its sources, asked one after another. A source that throws ends the walk with it.
class ServiceLoadTimeContainer final : public IServiceLoadTime, public Owner {
public:
    explicit ServiceLoadTimeContainer(std::vector<std::shared_ptr<IServiceLoadTime>> providers)
        : _providers(std::move(providers)) {}

    Task<std::optional<ContainerDateTime>> LoadTimeAsync() override;

private:
    Task<> LoadTimeCallback(Callback<std::optional<ContainerDateTime>> callback);

    std::vector<std::shared_ptr<IServiceLoadTime>> _providers;
};

/// The older sources, which answer with the local time alone.
namespace TimeRemote {

struct ContainerDateTime {
    DateTime TimeNow;
};

struct ConfigProviderTimeNTP {
    std::string Host;
    int port = 123;

    static void Describe(Fields<ConfigProviderTimeNTP>& fields);
};

}  // namespace TimeRemote

class IProviderRemoteTime {
public:
    virtual ~IProviderRemoteTime() = default;

    /// Calls back with the answer, or none.
    virtual void LoadTime(Callback<std::optional<TimeRemote::ContainerDateTime>> completeCallback) = 0;
    virtual Task<std::optional<TimeRemote::ContainerDateTime>> LoadTimeAsync() = 0;
};

/// An exchange that blocks the calling thread: IPv4 only, at most 3 s for the reply, and silent whatever
/// goes wrong. The callback is called before `LoadTime` returns.
class ProviderRemoteTimeServerNTP final : public IProviderRemoteTime {
public:
    explicit ProviderRemoteTimeServerNTP(TimeRemote::ConfigProviderTimeNTP config)
        : _config(std::move(config)) {}

    void LoadTime(Callback<std::optional<TimeRemote::ContainerDateTime>> completeCallback) override;
    Task<std::optional<TimeRemote::ContainerDateTime>> LoadTimeAsync() override;

private:
    TimeRemote::ConfigProviderTimeNTP _config;
};

/// The first answer of its sources, asked one after another.
class ProviderRemoteTimeContainer final : public IProviderRemoteTime, public Owner {
public:
    explicit ProviderRemoteTimeContainer(std::vector<std::shared_ptr<IProviderRemoteTime>> providers)
        : _providers(std::move(providers)) {}

    /// A walk that fails is logged, and the callback then not called.
    void LoadTime(Callback<std::optional<TimeRemote::ContainerDateTime>> completeCallback) override;
    Task<std::optional<TimeRemote::ContainerDateTime>> LoadTimeAsync() override;

private:
    std::vector<std::shared_ptr<IProviderRemoteTime>> _providers;
};

}  // namespace jigsaw::inline app
