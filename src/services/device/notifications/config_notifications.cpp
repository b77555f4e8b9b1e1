#include "services/device/notifications/config_notifications.hpp"

#include "engine/reflect/serialize.hpp"
#include "remote_config/remote_bounds.hpp"

namespace jigsaw::inline services {

void ConfigNotification::Describe(Fields<ConfigNotification>& fields) {
    fields("type", &ConfigNotification::Type).Required();
    fields("id", &ConfigNotification::Id).Required();
    fields("icon_small", &ConfigNotification::IconSmall);
    fields("icon_large", &ConfigNotification::IconLarge);
    fields("localization_keys", &ConfigNotification::LocalizationIds).Required();
}

void ConfigNotificationRegular::Describe(Fields<ConfigNotificationRegular>& fields) {
    fields.Base<ConfigNotification>();
    fields("time", &ConfigNotificationRegular::Time).Required();
}

void ConfigNotificationOneTime::Describe(Fields<ConfigNotificationOneTime>& fields) {
    fields.Base<ConfigNotification>();
    fields("timespan_since_session", &ConfigNotificationOneTime::TimespanSinceSession).Required();
}

void ConfigNotificationsLocal::Describe(Fields<ConfigNotificationsLocal>& fields) {
    fields("active", &ConfigNotificationsLocal::active).Required();
    fields("start_night_time", &ConfigNotificationsLocal::startNightTime).Required();
    fields("finish_night_time", &ConfigNotificationsLocal::finishNightTime).Required();
    fields("send_notification_regular_days", &ConfigNotificationsLocal::sendNotificationRegularDays)
        .Within(0, remote_bounds::MostDays)
        .Required();
    fields("notification_list", &ConfigNotificationsLocal::configs);
}

}  // namespace jigsaw::inline services

namespace jigsaw {

using EntryPointer = std::shared_ptr<const ConfigNotification>;

void CodecFor<EntryPointer>::FromJson(const Json& json, EntryPointer& entry) {
    const std::string& type = json.At("type").AsString();
    if (type == "regular") {
        entry = std::make_shared<ConfigNotificationRegular>(FromJsonValue<ConfigNotificationRegular>(json));
    } else if (type == "once") {
        entry = std::make_shared<ConfigNotificationOneTime>(FromJsonValue<ConfigNotificationOneTime>(json));
    } else {
        // The types it knows, and never the one given, which is a remote value's.
        throw JsonError("type: a name is neither regular nor once");
    }
}

Json CodecFor<EntryPointer>::ToJson(const EntryPointer& entry) {
    if (const auto* regular = dynamic_cast<const ConfigNotificationRegular*>(entry.get()))
        return ToJsonValue(*regular);
    return ToJsonValue(dynamic_cast<const ConfigNotificationOneTime&>(*entry));
}

}  // namespace jigsaw
