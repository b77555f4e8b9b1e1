/*
 * Supplies the common values that events carry, each as an object with a fixed key whose value is
 * worked out when it is read. Most of them wrap a small function that asks the device, the build,
 * the settings or the user data anew on each read, while the device description and the installing
 * package are kept once known. The country comes from a web request that runs in the background:
 * reading the property starts it when needed and returns what is known so far. An answer goes into
 * the shared LocationInfo and then into the user data, where the next run finds it as a fallback.
 * PropertyBuilder makes the whole list, and the settings and user data given to it must outlive
 * the properties, which hold references to them.
 */
#include "services/collector/system_properties.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/date_time.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/random.hpp"
#include "engine/core/short_code.hpp"
#include "engine/core/strings.hpp"
#include "engine/host/application.hpp"
#include "engine/host/device.hpp"
#include "engine/net/http.hpp"
#include "platform/reachability.hpp"
#include "services/build_info/build_info_service.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/sessions.hpp"

namespace jigsaw::inline services::collector {
namespace {

// User data key of the last country found. LookUp writes it and GetCorrectValue reads it, so both
// must use the same one.
constexpr auto KeyCountryCode = "CountryCode";

bool IsKnown(std::string_view country) {
    return !LocationInfo::IsUnknown(country);
}

/// A property whose value comes from a function of the moment.
template <class T>
class FunctionProperty : public BaseProperty<T> {
public:
    FunctionProperty(std::string_view key, std::function<T()> value) : _key(key), _value(std::move(value)) {}

    std::string_view Key() const override { return _key; }
    T Value() override { return _value(); }

private:
    // A view, not a copy: the text passed as key must outlive the property, as the string literals
    // used here do.
    std::string_view _key;
    std::function<T()> _value;
};

/// A new one for every event.
class EventIdProperty final : public FunctionProperty<std::string> {
public:
    // Every read of the value makes another id, so reading it twice for one event gives two
    // different ids.
    EventIdProperty() : FunctionProperty("event_id", [] { return NewUuid(); }) {}
};

class CurrentBuildVersionProperty final : public FunctionProperty<std::string> {
public:
    CurrentBuildVersionProperty()
        : FunctionProperty("build_version", [] { return std::string(Application::Version()); }) {}
};

class CurrentBuildNumberProperty final : public FunctionProperty<int> {
public:
    CurrentBuildNumberProperty()
        : FunctionProperty("build_number", [] { return BuildInfoService::GetVersionCode(); }) {}
};

/// Milliseconds since 1970.
class DeviceTimeProperty final : public FunctionProperty<std::int64_t> {
public:
    DeviceTimeProperty()
        : FunctionProperty("device_time", [] { return DateTime::UtcNow().ToUnixMilliseconds(); }) {}
};

/// The game reports itself as the phone it was made for.
class PlatformProperty final : public FunctionProperty<std::string> {
public:
    PlatformProperty() : FunctionProperty("platform", [] { return std::string("android"); }) {}
};

class TimeZoneProperty final : public FunctionProperty<std::string> {
public:
    // Takes the offset of local time at each read, so a change of zone during a run shows in later
    // events.
    TimeZoneProperty()
        : FunctionProperty("time_zone", [] { return FormatTimeZone(DateTime::Now().UtcOffset()); }) {}
};

class AppIdProperty final : public FunctionProperty<std::string> {
public:
    // The settings are captured by reference and asked at each read, so a later change of the id
    // is seen. They must outlive the property.
    explicit AppIdProperty(const BiSettings& settings)
        : FunctionProperty("app_id", [&settings] { return settings.AppId(); }) {}
};

/// A text of the user data, empty while there is none.
class StoredTextProperty : public FunctionProperty<std::string> {
public:
    // The stored key is captured as a view and the data by reference, so both must outlive the
    // property. A text stored after the property was made is seen at the next read.
    StoredTextProperty(std::string_view key, std::string_view storedKey, IDataContainer& data)
        : FunctionProperty(key, [&data, storedKey] { return data.GetString(storedKey, ""); }) {}
};

class AbTestGroupProperty final : public StoredTextProperty {
public:
    explicit AbTestGroupProperty(IDataContainer& data)
        : StoredTextProperty("ab_test_group", "AbTestGroup", data) {}
};

class AppMetricsIdProperty final : public StoredTextProperty {
public:
    explicit AppMetricsIdProperty(IDataContainer& data)
        : StoredTextProperty("app_metrics_id", "AppMetricsId", data) {}
};

class AttributionIdProperty final : public StoredTextProperty {
public:
    explicit AttributionIdProperty(IDataContainer& data)
        : StoredTextProperty("attribution_id", "AttributionId", data) {}
};

class IsTestProperty final : public FunctionProperty<bool> {
public:
    explicit IsTestProperty(IDataContainer& data)
        : FunctionProperty("is_test", [&data] { return data.GetBool("IsTest", false); }) {}
};

/// "install_package": asked until the first answer that names a package.
class InstallPackageProperty final : public BaseProperty<std::string> {
public:
    std::string_view Key() const override { return "install_package"; }
    std::string Value() override {
        // An empty answer is not kept as final, so the next read asks again; the first non-empty
        // one ends the asking.
        if (_package.empty()) _package = BuildInfoService::GetInstallingPackageName();
        return _package;
    }

private:
    std::string _package;
};

/// "device_info": made once.
class DeviceInfoProperty final : public BaseProperty<Json> {
public:
    DeviceInfoProperty() {
        // The resolution is taken when the property is made, so a later change of it does not
        // reach the events.
        const Vector2Int resolution = Device::CurrentResolution().size;
        _info = Json::Object({
            {"device_model", Device::Model()},
            {"gpu", Device::GraphicsDeviceName()},
            {"cpu_type", Device::ProcessorType()},
            {"system_memory_size", Device::SystemMemoryMegabytes()},
            {"graphics_memory_size", Device::GraphicsMemoryMegabytes()},
            {"os_version", OsVersion()},
            {"resolution", fmt::format("{}x{}", resolution.x, resolution.y)},
        });
    }

    std::string_view Key() const override { return "device_info"; }
    Json Value() override { return _info; }

private:
    static std::string OsVersion() {
        // A failure to take the description apart must not stop the property from being made: the
        // version is then empty, as it is on platforms other than these two.
        try {
            if (Device::Platform() == RuntimePlatform::Android)
                return OsVersionOfAndroid(Device::OperatingSystem());
            if (Device::Platform() == RuntimePlatform::iOS) {
                // "iOS 17.2" becomes "ios17.2" once lowered and stripped of spaces, and then
                // "17.2".
                return ReplaceAll(ReplaceAll(ToLower(Device::OperatingSystem()), " ", ""), "ios", "");
            }
        } catch (const std::exception&) {
        }
        return {};
    }

    Json _info;
};

}  // namespace

LocationInfo& LocationInfo::Shared() {
    return EngineLocal<LocationInfo>();
}

LocationDeterminer::LocationDeterminer(IInternalLogger& logger) : _logger(logger) {
    // This resets the shared country, not just a member: making another determiner discards a
    // country already found, and the next look-up sends a request again.
    LocationInfo::Shared().country = LocationInfo::Unknown;
}

Task<std::string> LocationDeterminer::DetermineUserLocation(std::string url, int timeoutSeconds) {
    // A known country is answered without a request, whichever look-up found it.
    if (IsKnown(LocationInfo::Shared().country)) co_return LocationInfo::Shared().country;
    co_return co_await GetUserLocation(std::move(url), timeoutSeconds);
}

// A failed request does not reach the awaiting caller as an exception: it is caught below, and the
// shared country is returned as it stands. LookUp depends on this, since it clears its running
// flag only after the await.
Task<std::string> LocationDeterminer::GetUserLocation(std::string url, int timeoutSeconds) {
    // The answer is a country and a region, and only a code is kept: it goes into the preferences.
    HttpRequest request{.url = std::move(url),
                        .timeoutSeconds = static_cast<double>(timeoutSeconds),
                        .maxResponseBytes = 16 << 10};
    try {
        const HttpResponse response = co_await SendHttp(std::move(request));
        // Thrown to reach the handler below, so that a failed request and an unfit answer are
        // logged in one place.
        if (!response.Succeeded()) throw std::runtime_error("The country look-up failed: " + response.error);
        const Json answer = Json::Parse(response.body);
        // An answer without a country, or with one that is not a string, changes nothing and logs
        // nothing; the country stays unknown and a later event asks again.
        if (const Json* country = answer.Find("country"); country && country->IsString()) {
            // Checked before the assignment, so a refused text leaves the shared country as it
            // was.
            if (!IsShortCode(country->AsString()))
                throw std::runtime_error("The country look-up's country is no code");
            LocationInfo::Shared().country = country->AsString();
        }
    } catch (...) {
        if (Reachability::Current() != NetworkReachability::NotReachable) {
            _logger.Log(LogTag::System, "Location request was error");
            _logger.LogException(std::current_exception());
        }
    }
    // Reads the shared value rather than this request's own result, so a country set by another
    // look-up during the wait is returned even when this request failed.
    co_return LocationInfo::Shared().country;
}

CountryCodeProperty::CountryCodeProperty(const BiSettings& settings, IDataContainer& dataContainer,
                                         IInternalLogger& logger)
    : _settings(settings), _dataContainer(dataContainer), _determiner(logger) {
    // Starts the first look-up when the property is made, which gives it time to finish before the
    // first event reads the value.
    TryUpdateValue();
}

std::string CountryCodeProperty::Value() {
    // Starts a look-up if one is due but does not wait for it, so an event may carry the stored
    // code while the answer is still on its way.
    TryUpdateValue();
    return GetCorrectValue();
}

std::string CountryCodeProperty::GetCorrectValue() const {
    if (IsKnown(_country)) return _country;
    std::string stored = _dataContainer.GetString(KeyCountryCode, "");
    return stored.empty() ? LocationInfo::GetUnknown() : stored;
}

void CountryCodeProperty::TryUpdateValue() {
    if (IsKnown(_country) || _isLookingUp) return;
    // Set before the look-up starts: should LookUp finish without suspending, it clears the flag
    // itself, and setting it afterwards would block every later look-up.
    _isLookingUp = true;
    LookUp().Forget();
}

Task<> CountryCodeProperty::LookUp() {
    _country = co_await _determiner.DetermineUserLocation(_settings.LocationRequestUrl(),
                                                          _settings.LocationRequestTimeout());
    _isLookingUp = false;
    // An unknown result is not stored, so the code of an earlier run stays available to
    // GetCorrectValue.
    if (!IsKnown(_country)) co_return;
    _dataContainer.SetString(KeyCountryCode, _country);
    _dataContainer.Save();
}

std::string FormatTimeZone(TimeSpan offset) {
    // Both divisions round towards zero. An offset of -3:30 is -210 minutes, giving -3 hours and a
    // remainder of 30 once the sign is dropped, hence "-03:30"; 345 minutes give "+05:45".
    const std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    const std::int64_t hours = minutes / 60;
    // The sign goes with the hours, so that one west of UTC by less than an hour keeps its own.
    const char* sign = hours > 0 ? "+" : minutes < 0 ? "-" : "";
    return fmt::format("{}{:02}:{:02}", sign, std::abs(hours), std::abs(minutes) % 60);
}

std::string OsVersionOfAndroid(std::string_view description) {
    const std::vector<std::string> pieces = Split(description, "/");
    // Without a slash there is a single piece, and the description is not of the expected form, so
    // the version is empty. Otherwise the part before the slash, "Android OS 11 ", turns into
    // "androidos11" and then "11".
    if (pieces.size() <= 1) return {};
    return ReplaceAll(ReplaceAll(ToLower(pieces.front()), " ", ""), "androidos", "");
}

std::vector<std::unique_ptr<IProperty>> PropertyBuilder::BuildSystemProperties(ClientFocus& focus) {
    IDataContainer& data = _dataContainer;
    const BiSettings& settings = _settings;
    std::vector<std::unique_ptr<IProperty>> properties;
    properties.push_back(std::make_unique<EventIdProperty>());
    properties.push_back(std::make_unique<CurrentBuildVersionProperty>());
    properties.push_back(std::make_unique<CurrentBuildNumberProperty>());
    properties.push_back(std::make_unique<DeviceTimeProperty>());
    properties.push_back(std::make_unique<PlatformProperty>());
    properties.push_back(std::make_unique<TimeZoneProperty>());
    properties.push_back(std::make_unique<AppIdProperty>(settings));
    properties.push_back(std::make_unique<InstallVersionProperty>(data));
    properties.push_back(std::make_unique<AbTestGroupProperty>(data));
    properties.push_back(std::make_unique<InstallNumberProperty>(data));
    properties.push_back(std::make_unique<ActiveDayProperty>(data));
    properties.push_back(std::make_unique<FirstLaunchDateProperty>(data));
    properties.push_back(std::make_unique<AppMetricsIdProperty>(data));
    properties.push_back(std::make_unique<AttributionIdProperty>(data));
    properties.push_back(std::make_unique<IsTestProperty>(data));
    properties.push_back(std::make_unique<PlaytimeSecondsProperty>(settings, data, focus));
    properties.push_back(std::make_unique<SessionNumberProperty>(settings, data, focus));
    // Making this one already sends the country request, unlike the simple properties above that
    // wait to be read.
    properties.push_back(std::make_unique<CountryCodeProperty>(settings, data, _logger));
    properties.push_back(std::make_unique<DeviceInfoProperty>());
    properties.push_back(std::make_unique<InstallPackageProperty>());
    return properties;
}

}  // namespace jigsaw::inline services::collector
