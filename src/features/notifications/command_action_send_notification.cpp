#include "features/notifications/command_action_send_notification.hpp"

#include "services/device/notifications/service_notifications.hpp"

namespace jigsaw::inline features {

Task<> CommandActionSendNotification::InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>,
                                                   CancellationToken) {
    const auto config = _config.Value();
    for (const auto& entry : config->configs) {
        ModelNotification model = DrawNotification(*entry, _texts, _providerTime.GetTimeNow().AddSeconds(10));
        // So that the analytics can tell it from a real one.
        model.typeId.reset();
        model.keyLocalization.reset();
        _notifications.ScheduleNotification(model);
    }
    return {};
}

}  // namespace jigsaw::inline features
