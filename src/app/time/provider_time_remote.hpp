#pragma once

#include <memory>
#include <vector>

#include "app/time/provider_time.hpp"
#include "app/time/service_load_time.hpp"

namespace jigsaw::inline app {

struct ConfigLoadTime {
    float delayTryLoadTimeSeconds = 5;

    static void Describe(Fields<ConfigLoadTime>& fields);
};

struct ConfigProviderTimeRemote {
    ConfigLoadTime configLoadTime;
    std::vector<ConfigProviderTimeNTP> NTPHosts = {
        {"0.pool.ntp.org"}, {"1.pool.ntp.org"}, {"2.pool.ntp.org"}};

    static void Describe(Fields<ConfigProviderTimeRemote>& fields);
};

/// A game clock set from the network and run forward on real time, so that changing the device's clock does
/// not move it. Until a source answers it runs from the device's time at its creation. Not bound by default.
class ProviderTimeRemote final : public IProviderTime, public Owner {
public:
    ProviderTimeRemote(std::shared_ptr<IServiceLoadTime> serviceLoadTime, ConfigLoadTime configLoadTime);

    bool IsTimeSynced() const override { return _isTimeSynced; }
    DateTime GetTimeNow() const override;
    bool IsTimeMock() const override { return false; }

    /// Asks until a source answers, unless that is under way.
    void UpdateRemoteTime();

private:
    /// The device's time now, run forward from here until a source answers.
    void SetupInitTime();
    /// Asks again after each attempt that found no answer. A failure ends the asking until the next
    /// `UpdateRemoteTime`.
    Task<> SyncTimeFromServer();
    /// One attempt: every source in turn, until one answers.
    Task<> UpdateTime();
    void CompleteSync();
    void UpdateServerTime(DateTime time);

    std::shared_ptr<IServiceLoadTime> _serviceLoadTime;
    ConfigLoadTime _configLoadTime;
    DateTime _serverTime;
    double _gameOffsetSeconds = 0;
    Task<> _syncTask;
    bool _isTimeSynced = false;
};

struct BuilderTimeProvider {
    static std::shared_ptr<IProviderTime> BuildTimeProviderRemote(const ConfigProviderTimeRemote& config);
};

}  // namespace jigsaw::inline app
