// The remote value "vq_notification". Its times are texts in the form "g", such as 21:00:00: a text that is
// no time is refused as it arrives, and they are parsed again when they are used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/codec.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline services {

/// One entry of the list, as the providers read it.
class IConfigNotification {
public:
    virtual ~IConfigNotification() = default;

    virtual const std::string& Type() const = 0;
    virtual const std::string& Id() const = 0;
    /// A key k stands for the texts "Notifications.k.Header" and "Notifications.k.Body".
    virtual const std::vector<std::string>& LocalizationIds() const = 0;
    virtual const std::string& IconSmall() const = 0;
    virtual void IconSmall(std::string icon) = 0;
    virtual const std::string& IconLarge() const = 0;
    virtual void IconLarge(std::string icon) = 0;
};

/// One entry. In JSON its "type" chooses the class.
struct ConfigNotification : IConfigNotification {
    std::string type;
    std::string id;
    std::string iconSmall = "icon_small_default";
    std::string iconLarge = "icon_large_default";
    std::vector<std::string> localizationIds;

    const std::string& Type() const override { return type; }
    const std::string& Id() const override { return id; }
    const std::vector<std::string>& LocalizationIds() const override { return localizationIds; }
    const std::string& IconSmall() const override { return iconSmall; }
    void IconSmall(std::string icon) override { iconSmall = std::move(icon); }
    const std::string& IconLarge() const override { return iconLarge; }
    void IconLarge(std::string icon) override { iconLarge = std::move(icon); }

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
