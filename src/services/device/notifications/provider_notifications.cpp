#include "services/device/notifications/provider_notifications.hpp"

#include "app/support/rounding.hpp"
#include "services/device/notifications/provider_notification_localization.hpp"
#include "services/device/notifications/service_notifications.hpp"
#include "services/device/service_app_launch.hpp"

namespace jigsaw::inline services {
namespace {

TimeSpan ParseSpan(std::string_view text) {
    return TimeSpan::ParseExact(text, "g");
}

TimeSpan ParseTimeOfDay(std::string_view text) {
    const TimeSpan span = ParseSpan(text);
    return {span.Hours(), span.Minutes(), span.Seconds()};
}

/// A notification fires by the clock on the wall, whatever zone the device is in by then.
DateTime WallClock(DateTime time) {
    return time.WithKind(DateTimeKind::Unspecified);
}

}  // namespace

ModelNotification DrawNotification(const IConfigNotification& entry, IProviderNotificationLocalization& texts,
                                   DateTime fireTime) {
    LocalizationNotification drawn = texts.GetLocalization(entry);
    return {.id = entry.Id(),
            .title = std::move(drawn.title),
            .text = std::move(drawn.text),
            .smallIcon = entry.IconSmall(),
            .largeIcon = entry.IconLarge(),
            .shouldAutoCancel = true,
            .typeId = entry.Type(),
            .keyLocalization = std::move(drawn.keyLocalization),
            .FireTime = fireTime};
}

DateTime ProviderTimeCorrection::GetTimeCorrected(DateTime time) const {
    const auto config = _config.Value();
    const TimeSpan start = ParseTimeOfDay(config->startNightTime);
    const TimeSpan finish = ParseTimeOfDay(config->finishNightTime);
    const TimeSpan timeOfDay = time.TimeOfDay();

    // The night is taken to run from the evening into the morning, so a window that does not cross midnight
    // also keeps the small hours before its start quiet: all of a day up to the finish moves to the finish.
    if (start > finish && timeOfDay >= start) return time.Date().AddDays(1) + finish;
    if (timeOfDay <= finish) return time.Date() + finish;
    return time;
}

std::vector<ModelNotification> ProviderNotificationsRegular::GetNotifications(
    const IConfigNotification& entry) {
    const auto* regular = dynamic_cast<const ConfigNotificationRegular*>(&entry);
    if (!regular) return {};

    const int days = _config.Value()->sendNotificationRegularDays;
    const DateTime now = WallClock(_providerTime.GetTimeNow());
    std::vector<ModelNotification> notifications;
    for (int day = 0; day < days; ++day) {
        // A day's texts are drawn before its time is known, also for a day that has passed; its time is
        // taken from the clock as it reads now, and kept only if it comes after the pass began.
        ModelNotification notification = DrawNotification(entry, _texts, DateTime());
        const DateTime today = WallClock(_providerTime.GetTimeNow()).Date();
        notification.FireTime =
            _timeCorrection.GetTimeCorrected(today.AddDays(day) + ParseTimeOfDay(regular->Time));
        notification.id += "_" + notification.FireTime.ToString("s");
        if (notification.FireTime > now) notifications.push_back(std::move(notification));
    }
    return notifications;
}

std::vector<ModelNotification> ProviderNotificationsOneTime::GetNotifications(
    const IConfigNotification& entry) {
    const auto* oneTime = dynamic_cast<const ConfigNotificationOneTime*>(&entry);
    if (!oneTime || !_appLaunch.IsCurrentLaunchFirst()) return {};

    // The texts are drawn also when nothing comes of it.
    ModelNotification notification = DrawNotification(entry, _texts, DateTime());
    notification.FireTime = _timeCorrection.GetTimeCorrected(ExtensionsDateTime::RoundDown(
        WallClock(_providerTime.GetTimeNow()) + ParseSpan(oneTime->TimespanSinceSession),
        TimeSpan::FromMinutes(1)));

    const DateTime now = WallClock(_providerTime.GetTimeNow());
    const StateNotification state = _notifications.GetState(entry.Id());
    if (!state.IsEmpty() && (state.FireTime == notification.FireTime || state.FireTime <= now)) return {};
    return {std::move(notification)};
}

}  // namespace jigsaw::inline services
