#include "services/device/notifications/config_notifications.hpp"

#include <fmt/format.h>

#include "engine/core/time_span.hpp"
#include "engine/reflect/serialize.hpp"
#include "remote_config/remote_bounds.hpp"

namespace jigsaw::inline services {
namespace {

constexpr int MostReminderDays = 366;
constexpr std::size_t MostReminders = 8;

/// A time of day.
const TimeSpan MostTimeOfDay = TimeSpan::FromDays(1);

/// Checked as the text arrives, so that a bad one is refused at its key and the last good times hold. A time
/// below nothing, or beyond `most`, would schedule a reminder before its moment or at none.
void RequireSpan(const std::string& text, std::string_view member, TimeSpan most) {
    const std::optional<TimeSpan> span = TimeSpan::TryParseExact(text, "g");
    if (!span) throw JsonError(fmt::format("{}: the text is no time", member));
    if (*span < TimeSpan::Zero || *span > most)
        throw JsonError(fmt::format("{}: a time is not within 0 and {} days", member, most.TotalDays()));
}

}  // namespace

void ConfigNotification::Describe(Fields<ConfigNotification>& fields) {
    fields("type", &ConfigNotification::type).Required();
    fields("id", &ConfigNotification::id).Required();
    fields("icon_small", &ConfigNotification::iconSmall);
    fields("icon_large", &ConfigNotification::iconLarge);
    fields("localization_keys", &ConfigNotification::localizationIds).Required();
}

void ConfigNotificationRegular::Describe(Fields<ConfigNotificationRegular>& fields) {
    fields.Base<ConfigNotification>();
    fields("time", &ConfigNotificationRegular::Time).Required();
    fields.AfterLoad(
        [](const ConfigNotificationRegular& entry) { RequireSpan(entry.Time, "time", MostTimeOfDay); });
}

void ConfigNotificationOneTime::Describe(Fields<ConfigNotificationOneTime>& fields) {
    fields.Base<ConfigNotification>();
    fields("timespan_since_session", &ConfigNotificationOneTime::TimespanSinceSession).Required();
    fields.AfterLoad([](const ConfigNotificationOneTime& entry) {
        RequireSpan(entry.TimespanSinceSession, "timespan_since_session",
                    TimeSpan::FromDays(remote_bounds::MostDays));
    });
}

void ConfigNotificationsLocal::Describe(Fields<ConfigNotificationsLocal>& fields) {
    fields("active", &ConfigNotificationsLocal::active).Required();
    fields("start_night_time", &ConfigNotificationsLocal::startNightTime).Required();
    fields("finish_night_time", &ConfigNotificationsLocal::finishNightTime).Required();
    // A regular entry schedules a reminder for each of its days at every rescheduling, and the device keeps
    // them all: a year of each at most.
    fields("send_notification_regular_days", &ConfigNotificationsLocal::sendNotificationRegularDays)
        .Within(0, MostReminderDays)
        .Required();
    fields("notification_list", &ConfigNotificationsLocal::configs).AtMost(MostReminders);
    fields.AfterLoad([](const ConfigNotificationsLocal& config) {
        RequireSpan(config.startNightTime, "start_night_time", MostTimeOfDay);
        RequireSpan(config.finishNightTime, "finish_night_time", MostTimeOfDay);
    });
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
