// The game's own event collector: single events are POSTed to <address>/event as the form field "event",
// batches to <address>/events/ as a JSON array. Only 201 counts as delivered.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/owner.hpp"
#include "engine/core/subscription.hpp"
#include "engine/net/http.hpp"
#include "platform/analytics/stand_in_support.hpp"

namespace jigsaw::inline platform {

/// The collector's address for that path: on the host that the setting `collector.address` names, else the
/// stand-in's.
std::string EventCollectorUrl(std::string_view path);

/// Whether a URL may take the collector's events: http, https, or the stand-in's own.
bool IsEventCollectorUrl(std::string_view url);

/// A stand-in that answers the collector inside the game while it lives, with 201, and writes each event it
/// receives to "stand_ins/collector.jsonl".
class EventCollectorStandIn final : public Owner {
public:
    EventCollectorStandIn();

    /// How many requests it has answered.
    int Requests() const { return _requests; }

private:
    Task<HttpResponse> Answer(HttpRequest request);

    StandInJournal _journal{"collector"};
    Subscription _scheme;
    int _requests = 0;
};

}  // namespace jigsaw::inline platform
