#include "features/ads/consent/user_geo_location.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/short_code.hpp"
#include "engine/net/http.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline features {
namespace {

/// The answer is a country and a region; anything longer is no location, and is not read.
constexpr std::size_t MaxAnswerBytes = 16 << 10;

bool IsNoneOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

/// The stored location shares its document with the coins, so only a code is taken from the answer.
bool IsNoneOrCode(const std::optional<std::string>& text) {
    return IsNoneOrEmpty(text) || IsShortCode(*text);
}

}  // namespace

bool ModelUserGeoLocation::IsEmpty() const {
    return IsNoneOrEmpty(country) && IsNoneOrEmpty(region);
}

void ModelUserGeoLocation::Describe(Fields<ModelUserGeoLocation>& fields) {
    fields("country", &ModelUserGeoLocation::country);
    fields("region", &ModelUserGeoLocation::region);
}

bool StateUserLocation::IsEmpty() const {
    return IsNoneOrEmpty(country) && IsNoneOrEmpty(region);
}

void StateUserLocation::Describe(Fields<StateUserLocation>& fields) {
    fields("country", &StateUserLocation::country);
    fields("region", &StateUserLocation::region);
}

ModelUserGeoLocation SerializerConsentPolicyJson::Deserialize(const std::string& value,
                                                              ModelUserGeoLocation defaultValue) {
    try {
        const Json json = Json::Parse(value);
        if (json.IsNull()) return defaultValue;
        ModelUserGeoLocation location = FromJsonValue<ModelUserGeoLocation>(json);
        if (!IsNoneOrCode(location.country)) {
            Log::Error("Error for the location server's answer: country is no code");
            return defaultValue;
        }
        // The country alone still tells which law asks for a consent.
        if (!IsNoneOrCode(location.region)) {
            Log::Error("Error for the location server's answer: region is no code");
            location.region.reset();
        }
        return location;
    } catch (const std::exception& error) {
        // The server's answer may be anything, and long: the line names only why it is no location.
        Log::Error(std::string("Error for the location server's answer: ") + error.what());
        return defaultValue;
    }
}

ModelUserGeoLocation ParserUserGeoLocation::Parse(const std::string& text) {
    try {
        return _serializer.Deserialize(text, {});
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
        return {};
    }
}

Task<ModelUserGeoLocation> ServiceLoadLocation::LoadUserLocation(ConfigUserGeoLocation config) {
    // The loser runs on and its answer is dropped.
    const Task<ModelUserGeoLocation> server = LoadFromServer(config);
    const Task<ModelUserGeoLocation> timeout = WaitTimeout(config.timeoutRequestMs);
    const std::size_t first = co_await WhenAny({server, timeout});
    co_return first == 0 ? server.Result() : timeout.Result();
}

Task<ModelUserGeoLocation> ServiceLoadLocation::LoadFromServer(ConfigUserGeoLocation config) {
    // Whole seconds, halves to the even neighbour; 0 means none, and the race still ends the wait.
    HttpRequest request{.url = config.urlToLookupGeo,
                        .timeoutSeconds = double(RoundToInt(config.timeoutRequestMs / 1000.0)),
                        .maxResponseBytes = MaxAnswerBytes};
    // Only a URL that cannot be sent throws here, and that failure is the caller's.
    Task<HttpResponse> sending = SendHttp(std::move(request));
    HttpResponse response;
    try {
        response = co_await sending;
    } catch (const std::exception&) {
        co_return ModelUserGeoLocation{};
    }
    const ResponseLoadLocation loaded{response.status, response.code, std::move(response.body)};
    if (loaded.Result == WebRequestStatus::DataProcessingError) {
        Log::Error("Error for the location server's answer: it is larger than 16 KB");
    }
    // The code counts only as far as the client folds it into the outcome.
    if (loaded.Result != WebRequestStatus::Success) co_return ModelUserGeoLocation{};
    co_return _parser.Parse(loaded.Text);
}

Task<ModelUserGeoLocation> ServiceLoadLocation::WaitTimeout(int timeoutMs) {
    co_await Delay(timeoutMs / 1000.0);
    co_return ModelUserGeoLocation{};
}

ProviderUserGeoLocation::ProviderUserGeoLocation(ConfigUserGeoLocation config,
                                                 IServiceLoadLocation& serviceLoadLocation,
                                                 IStorageUserGeoLocation& storage,
                                                 const LogConsentPolicy* log)
    : _config(std::move(config)),
      _serviceLoadLocation(serviceLoadLocation),
      _storage(storage),
      _log(log ? *log : LogConsentPolicy()) {}

ModelUserGeoLocation ProviderUserGeoLocation::UserGeoLocation() {
    if (!_location) {
        const StateUserLocation stored = _storage.GetState();
        _location = stored.IsEmpty() ? _config.defaultUserGeoLocation
                                     : ModelUserGeoLocation{stored.Country(), stored.Region()};
    }
    return *_location;
}

Task<ModelUserGeoLocation> ProviderUserGeoLocation::LoadUserLocationRemote() {
    // A location read before the saves had loaded is read again.
    if (!_adopted) _location.reset();
    const ModelUserGeoLocation loaded = co_await _serviceLoadLocation.LoadUserLocation(_config);
    if (loaded.IsEmpty()) co_return UserGeoLocation();

    _location = loaded;
    _adopted = true;
    StateUserLocation state = _storage.GetState();
    state.SetCountry(loaded.country);
    state.SetRegion(loaded.region);
    _storage.SetState(state);
    co_return loaded;
}

}  // namespace jigsaw::inline features
