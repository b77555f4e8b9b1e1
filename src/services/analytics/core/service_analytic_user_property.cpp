/*
 * Passes each user property to every handler, and keeps what is set before a service has started
 * in _pending until that service can take it.
 */
#include "services/analytics/core/service_analytic_user_property.hpp"

#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline services {

void ServiceAnalyticPropertyContainer::SetUserProperty(std::string_view propertyKey,
                                                       const UserPropertyValue& value) {
    for (IHandlerAnalyticProperty* handler : _propertyHandlers) handler->SetUserProperty(propertyKey, value);
}

void HandlerAnalyticProperty::SetUserProperty(std::string_view propertyKey, const UserPropertyValue& value) {
    if (IsInitialized()) {
        // The service may have started before the waiting task has noticed, so the older values
        // are sent here first.
        ProcessPending();
        ProcessSetProperty(propertyKey, value);
        return;
    }
    _pending.emplace_back(propertyKey, value);
    // Only the first entry starts a wait, which serves those added after it.
    if (_pending.size() == 1) WaitInitializeAndProcess().Forget();
}

Task<> HandlerAnalyticProperty::WaitInitializeAndProcess() {
    co_await WaitUntil([this] { return IsInitialized(); });
    ProcessPending();
}

void HandlerAnalyticProperty::ProcessPending() {
    // Emptied before the loop, so the waiting task finds nothing to send twice after an earlier
    // flush.
    for (const auto& [key, value] : std::exchange(_pending, {}))
        Guarded([&] { ProcessSetProperty(key, value); });
}

}  // namespace jigsaw::inline services
