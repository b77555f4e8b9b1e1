// What each entry of the configuration asks for, and when. A time that cannot be parsed throws
// std::invalid_argument.
#pragma once

#include <vector>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "services/device/notifications/config_notifications.hpp"
#include "services/device/notifications/model_notification.hpp"

namespace jigsaw::inline services {

class IProviderNotificationLocalization;
class IServiceAppLaunch;
class IServiceNotifications;

class IProviderTimeCorrection {
public:
    virtual ~IProviderTimeCorrection() = default;

    /// A time within the night, whose ends both count, becomes the end of that night.
    virtual DateTime GetTimeCorrected(DateTime time) const = 0;
};

class ProviderTimeCorrection final : public IProviderTimeCorrection {
public:
    explicit ProviderTimeCorrection(IProviderShared<ConfigNotificationsLocal>& config) : _config(config) {}

    DateTime GetTimeCorrected(DateTime time) const override;

private:
    IProviderShared<ConfigNotificationsLocal>& _config;
};

class IProviderNotifications {
public:
    virtual ~IProviderNotifications() = default;

    /// None for an entry of another provider's class. Texts are drawn also for what is then left out.
    virtual std::vector<ModelNotification> GetNotifications(const IConfigNotification& entry) = 0;
};

/// One for each of the coming days, with its time in its id.
class ProviderNotificationsRegular final : public IProviderNotifications {
public:
    ProviderNotificationsRegular(IProviderShared<ConfigNotificationsLocal>& config,
                                 IProviderTime& providerTime, IProviderTimeCorrection& timeCorrection,
                                 IProviderNotificationLocalization& texts)
        : _config(config), _providerTime(providerTime), _timeCorrection(timeCorrection), _texts(texts) {}

    std::vector<ModelNotification> GetNotifications(const IConfigNotification& entry) override;

private:
    IProviderShared<ConfigNotificationsLocal>& _config;
    IProviderTime& _providerTime;
    IProviderTimeCorrection& _timeCorrection;
    IProviderNotificationLocalization& _texts;
};

/// During the first launch only. It keeps its id, so each pass moves it further on until it has fired.
class ProviderNotificationsOneTime final : public IProviderNotifications {
public:
    ProviderNotificationsOneTime(IServiceAppLaunch& appLaunch, IServiceNotifications& notifications,
                                 IProviderTime& providerTime, IProviderTimeCorrection& timeCorrection,
                                 IProviderNotificationLocalization& texts)
        : _appLaunch(appLaunch),
          _notifications(notifications),
          _providerTime(providerTime),
          _timeCorrection(timeCorrection),
          _texts(texts) {}

    std::vector<ModelNotification> GetNotifications(const IConfigNotification& entry) override;

private:
    IServiceAppLaunch& _appLaunch;
    IServiceNotifications& _notifications;
    IProviderTime& _providerTime;
    IProviderTimeCorrection& _timeCorrection;
    IProviderNotificationLocalization& _texts;
};

/// The entry's notification under the entry's own id, with texts drawn for it.
ModelNotification DrawNotification(const IConfigNotification& entry, IProviderNotificationLocalization& texts,
                                   DateTime fireTime);

}  // namespace jigsaw::inline services
