#include "platform/analytics/event_collector.hpp"

#include "engine/core/strings.hpp"
#include "engine/host/settings.hpp"
#include "engine/net/url.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline platform {
namespace {

constexpr std::string_view Scheme = "collector";
constexpr std::string_view SinglePath = "/event";
constexpr std::string_view BatchPath = "/events/";

struct SettingsEventCollector {
    static constexpr std::string_view Section = "collector";
    static void Describe(Fields<SettingsEventCollector>& fields) {
        fields("address", &SettingsEventCollector::address);
    }

    std::string address;
};

/// The value of the form field "event", or nothing.
std::string FormEvent(std::string_view body) {
    // Splitting comes before unescaping, so an escaped & inside the value does not cut it short.
    // For "a=1&event=%7B%7D" the result is "{}".
    for (const std::string& pair : Split(body, '&')) {
        if (pair.starts_with("event=")) return UnescapeUrl(std::string_view(pair).substr(6));
    }
    return {};
}

}  // namespace

std::string EventCollectorUrl(std::string_view path) {
    std::string address = Settings::Get<SettingsEventCollector>().address;
    if (address.empty()) return std::string(Scheme) + "://local" + std::string(path);
    while (address.ends_with('/')) address.pop_back();
    return address + std::string(path);
}

bool IsEventCollectorUrl(std::string_view url) {
    const std::string scheme = SchemeOf(url);
    return scheme == "http" || scheme == "https" || scheme == Scheme;
}

EventCollectorStandIn::EventCollectorStandIn()
    : _scheme(RegisterUrlScheme(Scheme, [this](HttpRequest request) { return Answer(std::move(request)); })) {
}

Task<HttpResponse> EventCollectorStandIn::Answer(HttpRequest request) {
    const std::string_view rest = WithoutScheme(request.url);
    // Without a slash, find gives npos; min turns that into the size, so the path is empty and
    // gets a 404 instead of substr throwing.
    const std::string_view path = rest.substr(std::min(rest.find('/'), rest.size()));
    if (request.method != HttpMethod::Post || (path != SinglePath && path != BatchPath))
        co_return HttpResponse::Answer(404);
    // Requests turned away with 404 are not counted, while malformed ones answered with 400 are.
    ++_requests;
    try {
        if (path == SinglePath) {
            _journal.Write(Json::Object({{"event", Json::Parse(FormEvent(request.body))}}));
        } else {
            // Parsed whole before the first write, so malformed text leaves no part of a batch in
            // the journal.
            const Json batch = Json::Parse(request.body);
            for (const Json& event : batch.Items())
                _journal.Write(Json::Object({{"event", event}, {"batch", true}}));
        }
    } catch (const JsonError&) {
        co_return HttpResponse::Answer(400);
    }
    co_return HttpResponse::Answer(201);
}

}  // namespace jigsaw::inline platform
