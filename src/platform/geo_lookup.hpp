// The web service that tells where a player is: GET <address>/api/v1/user-lookup answers a JSON object with
// "country" and "region".
#pragma once

#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/subscription.hpp"
#include "engine/net/http.hpp"

namespace jigsaw::inline platform {

/// The look-up's address: on the host that the setting `geoLookup.address` names, else the stand-in's.
std::string GeoLookupUrl();

/// A stand-in that answers the look-up inside the game, with the settings' `geoLookup.country` and
/// `geoLookup.region`, while it lives.
class GeoLookupStandIn final : public Owner {
public:
    GeoLookupStandIn();

    /// How many look-ups it has answered.
    int Requests() const { return _requests; }

private:
    Task<HttpResponse> Answer(HttpRequest request);

    Subscription _scheme;
    int _requests = 0;
};

}  // namespace jigsaw::inline platform
