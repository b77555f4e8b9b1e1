// Sources of the true time, for a clock that does not trust the device.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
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

    /// The same with a callback. A failure is logged, and the callback then not called.
    void LoadTime(Callback<std::optional<ContainerDateTime>> completeCallback);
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

private:
    ConfigProviderTimeNTP _config;
};

/// The first answer of its sources, asked one after another.
class ServiceLoadTimeContainer final : public IServiceLoadTime, public Owner {
public:
    explicit ServiceLoadTimeContainer(std::vector<std::shared_ptr<IServiceLoadTime>> providers)
        : _providers(std::move(providers)) {}

    Task<std::optional<ContainerDateTime>> LoadTimeAsync() override;

private:
    std::vector<std::shared_ptr<IServiceLoadTime>> _providers;
};

/// The older source, whose exchange blocks the calling thread: IPv4 only, and at most 3 s for the reply.
class ProviderRemoteTimeServerNTP final : public IServiceLoadTime {
public:
    explicit ProviderRemoteTimeServerNTP(ConfigProviderTimeNTP config) : _config(std::move(config)) {}

    Task<std::optional<ContainerDateTime>> LoadTimeAsync() override;

private:
    ConfigProviderTimeNTP _config;
};

using IProviderRemoteTime = IServiceLoadTime;
using ProviderRemoteTimeContainer = ServiceLoadTimeContainer;

}  // namespace jigsaw::inline app
