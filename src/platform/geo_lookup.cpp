#include "platform/geo_lookup.hpp"

#include "engine/host/settings.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline platform {
namespace {

constexpr std::string_view Scheme = "geolookup";
constexpr std::string_view Path = "/api/v1/user-lookup";

struct SettingsGeoLookup {
    static constexpr std::string_view Section = "geoLookup";
    static void Describe(Fields<SettingsGeoLookup>& fields) {
        fields("address", &SettingsGeoLookup::address);
        fields("country", &SettingsGeoLookup::country);
        fields("region", &SettingsGeoLookup::region);
    }

    std::string address;
    std::string country;
    std::string region;
};

}  // namespace

std::string GeoLookupUrl() {
    // A copy, since the trailing slashes are cut off below: "host//" ends as
    // "host/api/v1/user-lookup".
    std::string address = Settings::Get<SettingsGeoLookup>().address;
    if (address.empty()) return std::string(Scheme) + "://local" + std::string(Path);
    while (address.ends_with('/')) address.pop_back();
    return address + std::string(Path);
}

GeoLookupStandIn::GeoLookupStandIn()
    : _scheme(RegisterUrlScheme(Scheme, [this](HttpRequest request) { return Answer(std::move(request)); })) {
}

Task<HttpResponse> GeoLookupStandIn::Answer(HttpRequest request) {
    // The path has to end the URL, so one with a query behind it gets the 404 too, and is not
    // counted.
    if (!request.url.ends_with(Path)) co_return HttpResponse::Answer(404);
    ++_requests;
    const auto& settings = Settings::Get<SettingsGeoLookup>();
    Json answer = Json::Object();
    // An empty setting leaves its key out; with both empty, the answer is still a 200, with an
    // empty object.
    if (!settings.country.empty()) answer["country"] = settings.country;
    if (!settings.region.empty()) answer["region"] = settings.region;
    co_return HttpResponse::Answer(200, answer.Dump());
}

}  // namespace jigsaw::inline platform
