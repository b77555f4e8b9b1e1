#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline services {

/// One notification to schedule.
struct ModelNotification {
    /// Scheduling an id again replaces the earlier notification.
    std::string id;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// It leaves the shade when it is tapped.
    bool shouldAutoCancel = false;
    std::optional<std::string> sortKey;
    bool showInForeground = false;
    /// The type of the entry that asked for it, and the key of its texts; for the analytics.
    std::optional<std::string> typeId;
    std::optional<std::string> keyLocalization;
    DateTime FireTime;
    std::optional<TimeSpan> RepeatInterval;

    static void Describe(Fields<ModelNotification>& fields);

    bool IsEmpty() const { return title.empty() && text.empty() && FireTime == DateTime(); }
    /// Indented JSON, for the log.
    std::string ToString() const;
};

/// What travels inside a notification, and comes back when it opens the game.
struct ModelNotificationIntentData {
    std::string id;
    std::optional<std::string> typeId;
    std::optional<std::string> keyLocalization;
    DateTime FireTime;
    std::optional<TimeSpan> RepeatInterval;

    static void Describe(Fields<ModelNotificationIntentData>& fields);

    bool IsEmpty() const { return id.empty(); }
    /// Indented JSON, for the log.
    std::string ToString() const;
};

/// What the platform made of a notification that it was given.
struct NotificationScheduled {
    std::string ID;
    /// The platform's identifier, which cancels it.
    int Index = 0;
};

/// The class that names the two keys below. It holds no constants: each key's text stands with its event.
struct KeyEventNotification {};

/// On the application's bus, just before the system first asks the player.
struct EventNotificationPermissionRequested {
    static constexpr std::string_view Key = "EventNotificationPermissionRequested";
};

/// On the application's bus: a notification has opened the game, or has arrived while it runs.
struct EventNotificationAppOpen {
    static constexpr std::string_view Key = "EventNotificationAppOpen";

    ModelNotificationIntentData ModelNotification;
};

}  // namespace jigsaw::inline services
