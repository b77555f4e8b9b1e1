/*
 * Keeps a game clock as a base time and the engine's realtime reading at which that base was
 * taken. The constructor bases it on the device first and then starts a sync task, which asks the
 * load service until it answers and then rebases the clock. The builder makes such a clock from
 * the configured hosts, which are asked in their listed order.
 */
#include "app/time/provider_time_remote.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline app {

JIGSAW_TYPE(ConfigProviderTimeRemote);

void ConfigLoadTime::Describe(Fields<ConfigLoadTime>& fields) {
    fields("delayTryLoadTimeSeconds", &ConfigLoadTime::delayTryLoadTimeSeconds);
}

void ConfigProviderTimeRemote::Describe(Fields<ConfigProviderTimeRemote>& fields) {
    fields("configLoadTime", &ConfigProviderTimeRemote::configLoadTime);
    fields("NTPHosts", &ConfigProviderTimeRemote::NTPHosts);
}

ProviderTimeRemote::ProviderTimeRemote(std::shared_ptr<IServiceLoadTime> serviceLoadTime,
                                       ConfigLoadTime configLoadTime)
    : _serviceLoadTime(std::move(serviceLoadTime)), _configLoadTime(configLoadTime) {
    SetupInitTime();
    UpdateRemoteTime();
}

void ProviderTimeRemote::SetupInitTime() {
    UpdateServerTime(DateTime::Now());
}

DateTime ProviderTimeRemote::GetTimeNow() const {
    // A base of 12:00:00 taken at realtime 40 reads 12:00:30 at realtime 70.
    return _serverTime.AddSeconds(Time::Realtime() - _gameOffsetSeconds);
}

void ProviderTimeRemote::UpdateRemoteTime() {
    // One sync at a time: a call while one is pending changes nothing, not even the synced flag.
    if (_syncTask.IsPending()) return;
    _isTimeSynced = false;
    _syncTask = SyncTimeFromServer();
    _syncTask.Forget();
    _syncTask.OnFinished({this, &ProviderTimeRemote::CompleteSync});
}

Task<> ProviderTimeRemote::SyncTimeFromServer() {
    while (!_isTimeSynced) {
        co_await UpdateTime();
        // Leaves at once on success, without sleeping through one more delay.
        if (_isTimeSynced) break;
        co_await DelayRealtime(_configLoadTime.delayTryLoadTimeSeconds);
    }
}

Task<> ProviderTimeRemote::UpdateTime() {
    const std::optional<ContainerDateTime> time = co_await _serviceLoadTime->LoadTimeAsync();
    if (!time) co_return;
    UpdateServerTime(time->TimeLocal);
    _isTimeSynced = true;
    // Raised after the base and the flag are set, so a listener that reads the clock gets the
    // confirmed time.
    OnTimeSynced();
}

void ProviderTimeRemote::CompleteSync() {
    _syncTask = {};
}

void ProviderTimeRemote::UpdateServerTime(DateTime time) {
    _serverTime = time;
    _gameOffsetSeconds = Time::Realtime();
}

std::shared_ptr<IProviderTime> BuilderTimeProvider::BuildTimeProviderRemote(
    const ConfigProviderTimeRemote& config) {
    std::vector<std::shared_ptr<IServiceLoadTime>> servers;
    for (const ConfigProviderTimeNTP& host : config.NTPHosts) {
        servers.push_back(std::make_shared<ServiceLoadTimeServerNtp>(host));
    }
    return std::make_shared<ProviderTimeRemote>(
        std::make_shared<ServiceLoadTimeContainer>(std::move(servers)), config.configLoadTime);
}

}  // namespace jigsaw::inline app
