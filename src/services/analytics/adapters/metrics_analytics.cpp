#include "services/analytics/adapters/metrics_analytics.hpp"

#include <stdexcept>

#include "engine/task/wait.hpp"
#include "engine/task/workers.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline services {

void ProviderMetrics::Initialize() {
    const auto config = _configValue.Value();
    if (!config) throw std::runtime_error("The app metrics have no configuration");
    _sdk.Activate(*config);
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
    if (!std::exchange(_hasAsked, true)) Ask().Forget();
    return _deviceId.GetTask();
}

Task<> ProviderDeviceIdMetrics::Ask() {
    co_await WaitUntil([this] { return _providerMetrics.Initialized(); });

    const Callback<const IMetricsSdk::StartupParams&> answer{this, &ProviderDeviceIdMetrics::OnStartupParams};
    _sdk.RequestStartupParams(
        {"metrics_device_id_hash", "metrics_device_id", "metrics_uuid"},
        [answer](IMetricsSdk::StartupParams params) { PostToMain([answer, params] { answer(params); }); });
}

void ProviderDeviceIdMetrics::OnStartupParams(const IMetricsSdk::StartupParams& params) {
    if (params.error) RirEreruv::Exception(*params.error);
    if (params.deviceIdHash) _deviceId.TrySetResult(params.deviceIdHash);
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
    _serviceUserProperty.SetUserProperty(KeyAnalyticUserProfile::MetricsId, id.value_or(""));
}

}  // namespace jigsaw::inline services
