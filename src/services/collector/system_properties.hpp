// "main_data": the twenty common properties of the device, build, installation, user and session that every
// event carries, and the country look-up behind "country".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/core/time_span.hpp"
#include "engine/task/task.hpp"
#include "services/collector/properties.hpp"

namespace jigsaw::inline services::collector {

class BiSettings;
class ClientFocus;
class IDataContainer;
class IInternalLogger;

/// The country of the run, shared by every look-up of the process.
struct LocationInfo {
    static constexpr auto Unknown = "Unknown";

    std::string country = Unknown;

    static std::string GetUnknown() { return Unknown; }
    /// Empty counts as unknown too.
    static bool IsUnknown(std::string_view country) { return country.empty() || country == Unknown; }
    static LocationInfo& Shared();
};

/// Asks the country look-up service. Once it has named a country, that one is the answer for the rest of the
/// process.
class LocationDeterminer final : public Owner {
public:
    /// Makes the run's country unknown.
    explicit LocationDeterminer(IInternalLogger& logger);

    /// The run's country, asked for while it is unknown.
    Task<std::string> DetermineUserLocation(std::string url, int timeoutSeconds);
    /// The run's country after a request; still unknown after a failure, which is logged only while the
    /// device has a network.
    Task<std::string> GetUserLocation(std::string url, int timeoutSeconds);

private:
    IInternalLogger& _logger;
};

/// "country": the look-up's answer once there is one, kept for the next start; until then the code of an
/// earlier run, or "Unknown". Each event asks again while the country is unknown and no look-up runs.
class CountryCodeProperty final : public BaseProperty<std::string>, public Owner {
public:
    CountryCodeProperty(const BiSettings& settings, IDataContainer& dataContainer, IInternalLogger& logger);

    std::string_view Key() const override { return "country"; }
    std::string Value() override;

private:
    void TryUpdateValue();
    std::string GetCorrectValue() const;
    Task<> LookUp();

    const BiSettings& _settings;
    IDataContainer& _dataContainer;
    LocationDeterminer _determiner;
    std::string _country = LocationInfo::Unknown;
    bool _isLookingUp = false;
};

/// "+03:00", "-03:30", and "00:00" for UTC. Only whole hours east of UTC carry a "+": half an hour east is
/// "00:30", and half an hour west "-00:30".
std::string FormatTimeZone(TimeSpan offset);

/// From the engine's description of an Android system, "Android OS 11 / API-30" giving "11".
std::string OsVersionOfAndroid(std::string_view description);

class PropertyBuilder {
public:
    PropertyBuilder(const BiSettings& settings, IDataContainer& dataContainer, IInternalLogger& logger)
        : _settings(settings), _dataContainer(dataContainer), _logger(logger) {}

    /// Each is made now, and those of the launch and session update the user data as they are made.
    std::vector<std::unique_ptr<IProperty>> BuildSystemProperties(ClientFocus& focus);

private:
    const BiSettings& _settings;
    IDataContainer& _dataContainer;
    IInternalLogger& _logger;
};

}  // namespace jigsaw::inline services::collector
