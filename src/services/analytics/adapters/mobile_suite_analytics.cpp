/*
 * Passes events, user properties and the crash reporter's user id to the mobile suite SDK. Events
 * arrive as Json and become a typed parameter list, while user properties become text. The
 * start-up steps return without waiting: the suite starts in one, and the crash labels follow in
 * another once both the suite and the id are there.
 */
#include "services/analytics/adapters/mobile_suite_analytics.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline services {

void ServiceMobileSuiteAnalytics::SendEvent(std::string_view eventId, const Json& eventParams) {
    if (eventParams.Members().empty()) return _sdk.LogEvent(eventId);

    // The buffer is shared by successive events, so what the last one left must go first.
    _bufferEvents.clear();
    for (const auto& [key, value] : eventParams.Members()) {
        if (value.IsInteger()) {
            _bufferEvents.push_back({key, value.AsInteger()});
        } else if (value.IsFloat() && !value.IsSingleFloat()) {
            _bufferEvents.push_back({key, value.AsDouble()});
        } else if (value.IsString()) {
            _bufferEvents.push_back({key, value.AsString()});
        } else {
            Log::Error(fmt::format("at {} value for key {} is null", eventId, key));
        }
    }
    // Reached also when every parameter was left out; the event then goes with an empty list.
    _sdk.LogEvent(eventId, _bufferEvents);
}

void HandlerAnalyticPropertyMobileSuite::ProcessSetProperty(std::string_view propertyKey,
                                                            const UserPropertyValue& value) {
    _sdk.SetUserProperty(propertyKey, std::visit([](const auto& held) { return TextOfParam(held); }, value));
}

Task<> InitializableMobileSuite::InitializeProject() {
    try {
        _serviceMobileSuite.Initialize().Forget();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    return {};
}

Task<> InitializableCrashReports::InitializeProject() {
    SetUserId().Forget();
    return {};
}

Task<> InitializableCrashReports::SetUserId() {
    co_await _serviceMobileSuite.WaitInitialization();
    const std::optional<std::string> id = co_await _providerDeviceId.RequestDeviceId();
    // Without an id the failure is reported, and neither the key nor the user id is set.
    if (!id) co_return RirEreruv::Exception("Can't set device id to crashreports");

    try {
        _sdk.SetCrashCustomKey(KeyAnalyticUserProfile::AttributionId, *id);
        _sdk.SetCrashUserId(*id);
    } catch (const MobileSuiteError&) {
        // The suite did not start, so there will be no reports to label.
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
}

}  // namespace jigsaw::inline services
