/*
 * Starts the app-metrics SDK, sends it mapped events and fetches its device id for a user
 * property. ProviderMetrics holds the only started flag: the adapters ask it, and the device id
 * request waits for it. The SDK's answer goes through PostToMain to OnStartupParams, which
 * completes the one request that concurrent callers share.
 */
#include "services/analytics/adapters/metrics_analytics.hpp"

#include <stdexcept>
#include <utility>

#include "engine/task/wait.hpp"
#include "engine/task/workers.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline services {

void ProviderMetrics::Initialize() {
    const auto config = _configValue.Value();
    if (!config) throw std::runtime_error("The app metrics have no configuration");
    _sdk.Activate(*config);
    // Set last, so that an activation that throws leaves Initialized() false.
    _initialized = true;
}

void HandlerAnalyticEventMetrics::ProcessSendEvent(const ContainerEventParams& mapped) {
    if (mapped.Params().Members().empty()) {
        _serviceMetrics.ReportEvent(mapped.EventId());
    } else {
        _serviceMetrics.ReportEvent(mapped.EventId(), mapped.Params());
    }
}

Task<std::optional<std::string>> ProviderDeviceIdMetrics::RequestDeviceId() {
    if (_deviceId && !_deviceId->empty()) co_return _deviceId;
    if (_requestDeviceId) co_return co_await _requestDeviceId->GetTask();

    // The source is in place before the wait below, so a caller that comes during the wait joins
    // this request instead of starting a second one.
    const Task<std::optional<std::string>> answered = _requestDeviceId.emplace().GetTask();
    co_await WaitUntil([this] { return _providerMetrics.Initialized(); });
    const Callback<const IMetricsSdk::StartupParams&> answer{this, &ProviderDeviceIdMetrics::OnStartupParams};
    _sdk.RequestStartupParams(_identifiers, [answer](IMetricsSdk::StartupParams params) {
        PostToMain([answer, params] { answer(params); });
    });
    co_return co_await answered;
}

void ProviderDeviceIdMetrics::OnStartupParams(const IMetricsSdk::StartupParams& params) {
    // An error is reported but does not end the handling: a hash that comes with it is still used.
    if (params.error && !params.error->empty()) RirEreruv::Exception(*params.error);
    if (!params.deviceIdHash) return;
    // Kept before the waiting callers resume, so that one that asks again at once is answered with it.
    _deviceId = params.deviceIdHash;
    // The exchange empties the member before the result is set, so a caller resumed by it finds no
    // finished request here.
    if (_requestDeviceId) std::exchange(_requestDeviceId, std::nullopt)->TrySetResult(_deviceId);
}

Task<> InitializableMetrics::InitializeProject() {
    _providerMetrics.Initialize();
    return {};
}

Task<> InitializableMetricsDeviceId::InitializeProject() {
    SetProperty().Forget();
    return {};
}

Task<> InitializableMetricsDeviceId::SetProperty() {
    const std::optional<std::string> id = co_await _providerDeviceId.RequestDeviceId();
    // A missing id is written as an empty text.
    _serviceUserProperty.SetUserProperty(KeyAnalyticUserProfile::MetricsId, id.value_or(""));
}

}  // namespace jigsaw::inline services
