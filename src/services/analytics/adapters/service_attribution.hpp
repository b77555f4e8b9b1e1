// Install attribution: which campaign brought the player, and the device id that serves as the player's own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/values/provider_value.hpp"
#include "engine/core/event.hpp"
#include "events/bus/event_bus.hpp"
#include "platform/analytics/attribution_sdk.hpp"
#include "services/analytics/core/provider_device_id.hpp"
#include "services/analytics/core/service_user_profile.hpp"

namespace jigsaw::inline services {

struct ConfigAttribution {
    static constexpr std::string_view Section = "attribution";
    static void Describe(Fields<ConfigAttribution>& fields);

    std::string sdkKey;
    std::string appId;
    std::string hostName;
    bool revenueDebug = false;
};

/// What is known of the install, under keys such as "media_source", "campaign" and "install_time".
class ConversionData {
public:
    explicit ConversionData(Json conversionData = Json::Object())
        : _conversionData(std::move(conversionData)) {}

    /// The value's text form; nothing when it is absent or null.
    std::optional<std::string> TryGetString(std::string_view key) const;

    /// A line for each entry.
    std::string ToString() const;

private:
    Json _conversionData;
};

class IServiceAttribution {
public:
    virtual ~IServiceAttribution() = default;

    virtual bool IsInitialized() const = 0;

    /// After a start that fails, whatever waits for it waits for the rest of the run.
    virtual Task<> Initialize() = 0;

    /// The latest data, once there is any. It may never come.
    virtual Task<ConversionData> WaitConversionData() = 0;
    virtual const std::optional<ConversionData>& GetConversionData() const = 0;

    virtual void SendEvent(std::string_view eventId, const IAttributionSdk::Params& eventParams) = 0;
    virtual Task<std::optional<std::string>> RequestUserId() = 0;

    Event<const ConversionData&> OnConversionDataReceived;
};

/// Brings the conversion data from whichever thread it arrives on to the main one.
class ListenerAttributionConversion final : public IAttributionConversionCallbacks, public Owner {
public:
    explicit ListenerAttributionConversion(IAttributionSdk& sdk);

    /// A malformed text is ignored.
    void onInstallData(std::string_view conversionData) override;

    Event<const ConversionData&> OnInstallData;

private:
    IAttributionSdk& _sdk;
    Callback<const ConversionData&> _raise;  ///< Made on the main thread, and silent once this has died.
};

class ServiceAttribution final : public IServiceAttribution,
                                 public IServiceUserProfile,
                                 public IProviderDeviceId,
                                 public Owner {
public:
    ServiceAttribution(IProviderValueAsync<std::shared_ptr<ConfigAttribution>>& configValue,
                       ListenerAttributionConversion& listener, IEventBus& eventBus, IAttributionSdk& sdk);

    bool IsInitialized() const override { return _isInitialized; }
    Task<> Initialize() override;
    Task<ConversionData> WaitConversionData() override;
    const std::optional<ConversionData>& GetConversionData() const override { return _conversionData; }
    void SendEvent(std::string_view eventId, const IAttributionSdk::Params& eventParams) override;

    std::string GetUserId() const override { return _userId.value_or(""); }
    Task<std::optional<std::string>> RequestUserId() override;
    Task<std::optional<std::string>> RequestDeviceId() override { return RequestUserId(); }

private:
    std::optional<std::string> LoadAttributionIdInternal();
    void OnInstallData(const ConversionData& data);

    IProviderValueAsync<std::shared_ptr<ConfigAttribution>>& _configValue;
    ListenerAttributionConversion& _listener;
    IEventBus& _eventBus;
    IAttributionSdk& _sdk;
    /// Completed by the first data.
    TaskSource<> _completionSourceConversion;
    std::optional<ConversionData> _conversionData;
    std::optional<std::string> _userId;
    bool _isInitialized = false;
};

}  // namespace jigsaw::inline services
