/*
 * Stands in for a mobile suite of remote configuration, analytics and crash reports. Fetch gathers
 * configuration texts from a file or URL and from the settings, but GetValue does not see them
 * until Activate. The analytics side writes JSON entries to a journal and throws until
 * CheckAndFixDependencies has found the suite available. Both sides take their behaviour from the
 * settings, so a delay, a stall or a failure can be set there.
 */
#include "platform/analytics/mobile_suite_sdk.hpp"

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/host/settings.hpp"
#include "engine/net/http.hpp"
#include "engine/task/wait.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline platform {
namespace {

/// Well beyond the start-up's patience, since a late answer is still of use.
constexpr double FetchTimeoutSeconds = 60;

struct SettingsRemoteConfig {
    static constexpr std::string_view Section = "remoteConfig";
    static void Describe(Fields<SettingsRemoteConfig>& fields) {
        fields("source", &SettingsRemoteConfig::source);
        fields("values", &SettingsRemoteConfig::values);
        fields("delaySec", &SettingsRemoteConfig::delaySec).Within(0, Settings::LongestWaitSec);
    }

    std::string source;
    OrderedMap<std::string, Json> values;
    float delaySec = 0;
};

Task<std::string> ReadSource(std::string source) {
    // Text with "://" in it is taken for a URL, anything else for a file path. The file is read on
    // a worker, which holds its own copy of the path, so the caller's thread does not wait on the
    // disk.
    if (!Contains(source, "://")) co_return co_await RunOnWorker([source] { return ReadFile(source); });

    const HttpResponse response = co_await SendHttp({.url = source, .timeoutSeconds = FetchTimeoutSeconds});
    if (!response.Succeeded()) throw MobileSuiteError(response.error);
    co_return response.body;
}

// A string comes out without quotes, other values as JSON text: both "5" and 5 give the text 5.
std::string TextOf(const Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

}  // namespace

Task<> RemoteConfigStandIn::SetDefaults(Texts defaults) {
    _defaults = std::move(defaults);
    return {};
}

Task<> RemoteConfigStandIn::Fetch(double) {
    const SettingsRemoteConfig& settings = Settings::Get<SettingsRemoteConfig>();
    _status = FetchStatus::Pending;
    if (settings.delaySec > 0) co_await DelayRealtime(settings.delaySec);

    try {
        // Filled apart from _fetched, so a failure halfway leaves the previous result whole.
        Texts fetched;
        if (!settings.source.empty()) {
            const Json document = Json::Parse(co_await ReadSource(settings.source));
            for (const auto& [key, value] : document.Members()) fetched[key] = TextOf(value);
        }
        // Comes after the source so that the settings win: with a=1 in the source and a=2 here, a
        // is 2.
        for (const auto& [key, value] : settings.values) fetched[key] = TextOf(value);
        _fetched = std::move(fetched);
        _status = FetchStatus::Success;
    } catch (const OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("The remote configuration was not fetched: {}", error.what()));
        _status = FetchStatus::Failure;
    }
}

Task<bool> RemoteConfigStandIn::Activate() {
    // The exchange returns the old active texts, which are compared with the fetched ones: going
    // from a=1 to a=2 gives true, and a second call with no fetch between gives false.
    co_return std::exchange(_active, _fetched) != _fetched;
}

std::string RemoteConfigStandIn::GetValue(std::string_view key) const {
    return _active.GetOr(key, _defaults.GetOr(key, ""));
}

Task<IMobileSuiteSdk::DependencyStatus> MobileSuiteStandIn::CheckAndFixDependencies() {
    using enum SettingsAnalytics::Behaviour;
    const auto behaviour = SettingsAnalytics::Current().mobileSuite;
    _isAvailable = behaviour == Work;
    // Under Stall nothing completes the task here and the suite stays unavailable, so reports
    // throw.
    if (behaviour != Stall)
        _check.TrySetResult(_isAvailable ? DependencyStatus::Available : DependencyStatus::Unavailable);
    return _check.GetTask();
}

void MobileSuiteStandIn::LogEvent(std::string_view name) {
    Receive(Json::Object({{"event", name}}));
}

void MobileSuiteStandIn::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    Json params = Json::Object();
    // A repeated name keeps its last value.
    for (const Parameter& parameter : parameters)
        params[parameter.name] = std::visit([](const auto& value) { return Json(value); }, parameter.value);
    Receive(Json::Object({{"event", name}, {"params", params}}));
}

void MobileSuiteStandIn::SetUserProperty(std::string_view name, std::string_view value) {
    // Goes first because it throws while the suite is unavailable, which leaves userProperties
    // unchanged.
    Receive(Json::Object({{"property", name}, {"value", value}}));
    userProperties[name] = value;
}

void MobileSuiteStandIn::SetCrashCustomKey(std::string_view key, std::string_view value) {
    Receive(Json::Object({{"crashKey", key}, {"value", value}}));
}

void MobileSuiteStandIn::SetCrashUserId(std::string_view userId) {
    Receive(Json::Object({{"crashUserId", userId}}));
}

void MobileSuiteStandIn::Receive(const Json& entry) const {
    if (!_isAvailable) throw MobileSuiteError("The mobile suite has not started");
    _journal.Write(entry);
}

}  // namespace jigsaw::inline platform
