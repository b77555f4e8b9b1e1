// The remote value "vq_notification". Its times are texts in the form "g", such as 21:00:00: a text that is
// no time is refused as it arrives, and they are parsed again when they are used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/codec.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline services {

/// One entry. In JSON its "type" chooses the class.
struct ConfigNotification {
    virtual ~ConfigNotification() = default;

    std::string Type;
    std::string Id;
    std::string IconSmall = "icon_small_default";
    std::string IconLarge = "icon_large_default";
    /// A key k stands for the texts "Notifications.k.Header" and "Notifications.k.Body".
    std::vector<std::string> LocalizationIds;

    static void Describe(Fields<ConfigNotification>& fields);
};

/// "regular": one a day, at a time of day.
struct ConfigNotificationRegular final : ConfigNotification {
    std::string Time;

    static void Describe(Fields<ConfigNotificationRegular>& fields);
};

/// "once": some time after the player has left the very first launch.
struct ConfigNotificationOneTime final : ConfigNotification {
    std::string TimespanSinceSession;

    static void Describe(Fields<ConfigNotificationOneTime>& fields);
};

struct ConfigNotificationsLocal {
    bool active = false;
    std::string startNightTime;
    std::string finishNightTime;
    /// How many days, from today, each regular entry covers.
    int sendNotificationRegularDays = 0;
    /// None is null.
    std::vector<std::shared_ptr<const ConfigNotification>> configs;

    static void Describe(Fields<ConfigNotificationsLocal>& fields);
};

}  // namespace jigsaw::inline services

template <>
struct jigsaw::CodecFor<std::shared_ptr<const jigsaw::ConfigNotification>> {
    static void FromJson(const Json& json, std::shared_ptr<const ConfigNotification>& entry);
    static Json ToJson(const std::shared_ptr<const ConfigNotification>& entry);
};
