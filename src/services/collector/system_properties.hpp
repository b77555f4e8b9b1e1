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

/// Asks the country look-up service once at a time. The answer is kept for the life of the object once it
/// names a country.
class LocationDeterminer final : public Owner {
public:
    static constexpr auto Unknown = "Unknown";

    explicit LocationDeterminer(IInternalLogger& logger) : _logger(logger) {}

    /// The country, or `Unknown` after a failure. A failure is logged only while the device has a network.
    Task<std::string> DetermineUserLocation(std::string url, int timeoutSeconds);

private:
    IInternalLogger& _logger;
    std::string _country = Unknown;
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
    Task<> LookUp();

    const BiSettings& _settings;
    IDataContainer& _dataContainer;
    LocationDeterminer _determiner;
    std::string _country = LocationDeterminer::Unknown;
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
