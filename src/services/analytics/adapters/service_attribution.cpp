/*
 * Starts the attribution SDK, brings its install data to the main thread and serves its device id
 * as the user id. The listener parses the SDK's text and raises OnInstallData, which
 * ServiceAttribution stores, announces and uses to release those waiting. Initialize has to finish
 * before RequestUserId answers, whereas GetUserId gives an empty text until the id is loaded.
 */
#include "services/analytics/adapters/service_attribution.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "engine/task/workers.hpp"
#include "services/analytics/core/event_analytic.hpp"

namespace jigsaw::inline services {

void ConfigAttribution::Describe(Fields<ConfigAttribution>& fields) {
    fields("sdkKey", &ConfigAttribution::sdkKey);
    fields("appId", &ConfigAttribution::appId);
    fields("hostName", &ConfigAttribution::hostName);
    fields("revenueDebug", &ConfigAttribution::revenueDebug);
}

std::optional<std::string> ConversionData::TryGetString(std::string_view key) const {
    const Json* value = _conversionData.Find(key);
    if (!value || value->IsNull()) return std::nullopt;
    return TextOfParam(*value);
}

// A null value keeps its line with nothing after the colon: a null "campaign" gives "campaign : "
// and a line break.
std::string ConversionData::ToString() const {
    std::string text;
    for (const auto& [key, value] : _conversionData.Members())
        text += fmt::format("{} : {}\n", key, value.IsNull() ? "" : TextOfParam(value));
    return text;
}

ListenerAttributionConversion::ListenerAttributionConversion(IAttributionSdk& sdk)
    : _sdk(sdk), _raise(this, [this](const ConversionData& data) { OnInstallData(data); }) {}

// The text is parsed on the calling thread, inside the try, and only the finished data is posted.
// The posted closure holds copies of the callback and the data, not the listener itself.
void ListenerAttributionConversion::onInstallData(std::string_view conversionData) try {
    PostToMain(
        [raise = _raise, data = ConversionData(_sdk.ParseCallbackText(conversionData))] { raise(data); });
} catch (const std::exception&) {
    // The install then counts as one that nothing is known of.
}

ServiceAttribution::ServiceAttribution(IProviderValueAsync<std::shared_ptr<ConfigAttribution>>& configValue,
                                       ListenerAttributionConversion& listener, IEventBus& eventBus,
                                       IAttributionSdk& sdk)
    : _configValue(configValue), _listener(listener), _eventBus(eventBus), _sdk(sdk) {}

Task<> ServiceAttribution::Initialize() {
    using enum IAttributionSdk::PurchaseKind;
    if (_isInitialized) co_return;
    // Once, however many starts wait for the configuration.
    const Event<const ConversionData&>::Handler handler(this, &ServiceAttribution::OnInstallData);
    // Subscribed before the SDK is given the listener, so that an early answer is not missed.
    if (!_listener.OnInstallData.Has(handler)) _listener.OnInstallData += handler;

    const auto loaded = co_await _configValue.Value();
    if (!loaded) throw std::runtime_error("The attribution has no configuration");
    // Another start may have finished during the wait; without this second check the SDK would be
    // initialized twice.
    if (_isInitialized) co_return;
    const ConfigAttribution& config = *loaded;
    _sdk.Initialize(config.sdkKey, config.appId, _listener);
    _sdk.SetHost("", config.hostName);
    _sdk.BuildPurchaseReporter({AutoRenewableSubscriptions, InAppPurchases});
    _sdk.Start();
    _sdk.StartAdRevenue(config.revenueDebug);
    // Comes before the flag is set, so handlers of the event it raises still see IsInitialized()
    // as false.
    LoadAttributionIdInternal();
    _isInitialized = true;
}

Task<ConversionData> ServiceAttribution::WaitConversionData() {
    // After the wait the data is certain to be there, since OnInstallData stores it before it
    // completes the source.
    if (!_conversionData) co_await _completionSourceConversion.GetTask();
    co_return *_conversionData;
}

void ServiceAttribution::SendEvent(std::string_view eventId, const IAttributionSdk::Params& eventParams) {
    _sdk.SendEvent(eventId, eventParams);
}

Task<std::optional<std::string>> ServiceAttribution::RequestUserId() {
    co_await WaitUntil([this] { return _isInitialized; });
    co_return LoadAttributionIdInternal();
}

std::optional<std::string> ServiceAttribution::LoadAttributionIdInternal() {
    if (_userId) return _userId;
    _userId = _sdk.GetDeviceId();
    // Raised after the id is stored, so a handler that calls GetUserId gets it. Calls that find an
    // id already held raise nothing.
    _eventBus.Raise(EventProfileUserIdGained{});
    return _userId;
}

void ServiceAttribution::OnInstallData(const ConversionData& data) {
    // Later data replaces the earlier and is announced again, while the source stays completed by
    // the first.
    _conversionData = data;
    OnConversionDataReceived(data);
    _completionSourceConversion.TrySetResult();
}

}  // namespace jigsaw::inline services
