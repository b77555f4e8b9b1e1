// Where the player is, as far as the consent rules care: a country and a region, looked up once a start and
// kept in saved state for the starts that cannot reach the look-up service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/net/http.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "features/ads/consent/log_consent_policy.hpp"

namespace jigsaw::inline features {

struct ModelUserGeoLocation {
    std::optional<std::string> country;
    std::optional<std::string> region;

    bool IsEmpty() const;
    bool operator==(const ModelUserGeoLocation&) const = default;

    static void Describe(Fields<ModelUserGeoLocation>& fields);
};

/// The last location that the look-up service gave.
struct StateUserLocation {
    std::optional<std::string> country;
    std::optional<std::string> region;

    const std::optional<std::string>& Country() const { return country; }
    const std::optional<std::string>& Region() const { return region; }
    void SetCountry(std::optional<std::string> value) { country = std::move(value); }
    void SetRegion(std::optional<std::string> value) { region = std::move(value); }
    bool IsEmpty() const;

    static void Describe(Fields<StateUserLocation>& fields);
};

/// Kept by the game; the empty record when nothing is stored.
class IStorageUserGeoLocation {
public:
    virtual ~IStorageUserGeoLocation() = default;
    virtual StateUserLocation GetState() = 0;
    virtual void SetState(const StateUserLocation& state) = 0;
};

struct ConfigUserGeoLocation {
    ModelUserGeoLocation defaultUserGeoLocation;
    /// A GET that answers a JSON object with "country" and "region".
    std::string urlToLookupGeo;
    int timeoutRequestMs = 3000;
};

/// What one look-up brought back.
struct ResponseLoadLocation {
    WebRequestStatus Result = WebRequestStatus::InProgress;
    /// 0 when no answer came.
    std::int64_t ResponseCode = 0;
    std::string Text;
};

/// JSON text to a value; the default, and two lines in the error log, for a text that cannot be read.
class ISerializerConsentPolicy {
public:
    virtual ~ISerializerConsentPolicy() = default;
    virtual ModelUserGeoLocation Deserialize(const std::string& value, ModelUserGeoLocation defaultValue) = 0;
};

class SerializerConsentPolicyJson final : public ISerializerConsentPolicy {
public:
    ModelUserGeoLocation Deserialize(const std::string& value, ModelUserGeoLocation defaultValue) override;
};

/// Reads the look-up service's answer. Never fails: what cannot be read is the empty location.
class IParserUserGeoLocation {
public:
    virtual ~IParserUserGeoLocation() = default;
    virtual ModelUserGeoLocation Parse(const std::string& text) = 0;
};

class ParserUserGeoLocation final : public IParserUserGeoLocation {
public:
    explicit ParserUserGeoLocation(ISerializerConsentPolicy& serializer) : _serializer(serializer) {}

    ModelUserGeoLocation Parse(const std::string& text) override;

private:
    ISerializerConsentPolicy& _serializer;
};

/// One look-up raced against the configured time-out, which counts scaled game time. The empty location
/// when the service failed or was too slow; a late answer is dropped.
class IServiceLoadLocation {
public:
    virtual ~IServiceLoadLocation() = default;
    virtual Task<ModelUserGeoLocation> LoadUserLocation(ConfigUserGeoLocation config) = 0;
};

class ServiceLoadLocation final : public IServiceLoadLocation, public Owner {
public:
    explicit ServiceLoadLocation(IParserUserGeoLocation& parser) : _parser(parser) {}

    Task<ModelUserGeoLocation> LoadUserLocation(ConfigUserGeoLocation config) override;

private:
    Task<ModelUserGeoLocation> LoadFromServer(ConfigUserGeoLocation config);
    Task<ModelUserGeoLocation> WaitTimeout(int timeoutMs);

    IParserUserGeoLocation& _parser;
};

/// The location that the consent rules go by.
class IProviderUserGeoLocation {
public:
    virtual ~IProviderUserGeoLocation() = default;

    /// The latest good answer of this start, else the stored one, else the configured default.
    virtual ModelUserGeoLocation UserGeoLocation() = 0;

    /// Looks the location up, and adopts and stores an answer that is not empty. Answers the location in
    /// force afterwards.
    virtual Task<ModelUserGeoLocation> LoadUserLocationRemote() = 0;
};

/// Reads the stored location at its first use, not when it is made: it is made with the project's container,
/// before the saves have loaded.
class ProviderUserGeoLocation final : public IProviderUserGeoLocation, public Owner {
public:
    ProviderUserGeoLocation(ConfigUserGeoLocation config, IServiceLoadLocation& serviceLoadLocation,
                            IStorageUserGeoLocation& storage, const LogConsentPolicy* log = nullptr);

    ModelUserGeoLocation UserGeoLocation() override;
    Task<ModelUserGeoLocation> LoadUserLocationRemote() override;

private:
    ConfigUserGeoLocation _config;
    IServiceLoadLocation& _serviceLoadLocation;
    IStorageUserGeoLocation& _storage;
    LogConsentPolicy _log;
    std::optional<ModelUserGeoLocation> _location;
    bool _adopted = false;
};

}  // namespace jigsaw::inline features
