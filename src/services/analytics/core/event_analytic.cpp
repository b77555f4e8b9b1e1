/*
 * Gathers an event's id, conversion flag and parameters in a record and writes them out as text.
 * Nested maps grow through AddParam, which refuses a key that is already there, whereas the
 * record's SetParam overwrites. The show and hide helpers turn a flag into "open" or "close" and
 * end in one of those two paths.
 */
#include "services/analytics/core/event_analytic.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace jigsaw::inline services {

namespace {

Json& AddParam(Json& map, std::string_view key, Json value) {
    // Checked before the index is used, since assigning through it would silently replace the
    // first value.
    if (map.Find(key)) throw std::invalid_argument(fmt::format("The parameter '{}' stands twice", key));
    map[key] = std::move(value);
    return map;
}

}  // namespace

Json ParamMap(std::initializer_list<EventParam> params) {
    Json map = Json::Object();
    for (const auto& [key, value] : params) AddParam(map, key, value);
    return map;
}

void ExtensionsEventAnalytic::SetParamShowHideKey(IContainerEventParams& container, std::string_view keyEvent,
                                                  bool state) {
    container.SetParam(keyEvent, GetKeyShowHide(state));
}

Json& ExtensionsEventAnalytic::SetParamShowHideKey(Json& map, std::string_view keyEvent, bool state) {
    return AddParam(map, keyEvent, GetKeyShowHide(state));
}

void ExtensionsEventAnalytic::SetParamShowHideWithValues(IContainerEventParams& container,
                                                         std::string_view keyEvent, bool state, Json values) {
    Json map = Json::Object();
    SetParamShowHideValue(map, state, std::move(values));
    container.SetParam(keyEvent, std::move(map));
}

Json& ExtensionsEventAnalytic::SetParamShowHideValue(Json& map, bool state, Json valueEvent) {
    return AddParam(map, GetKeyShowHide(state), std::move(valueEvent));
}

Json& ExtensionsEventAnalytic::SetParamShowHideWithValueAndType(Json& map, bool state, Json valueEvent) {
    // With `state` true and the text "shop", the map gains "open": {"type": "shop"}.
    return SetParamShowHideValue(map, state, ParamMap({{KeyAnalyticTerms::Type, std::move(valueEvent)}}));
}

ContainerEventParams& ContainerEventParams::SetEventId(std::string_view eventId) {
    _eventId = eventId;
    return *this;
}

ContainerEventParams& ContainerEventParams::SetParam(std::string_view key, Json value) {
    _params[key] = std::move(value);
    return *this;
}

ContainerEventParams& ContainerEventParams::SetConversion(bool b) {
    _conversion = b;
    return *this;
}

void ContainerEventParams::Reset() {
    // Only the members go: `_params` stays an object, ready for the next SetParam.
    _params.Members().clear();
    _conversion = false;
    _eventId.clear();
}

std::string ContainerEventParams::ToString() const {
    std::string text = _eventId;
    // The id "a" with size 36 gives "a", a line break, "size: 36" and another break; without
    // parameters the id stands alone.
    if (!_params.Members().empty()) text += '\n';
    for (const auto& [key, value] : _params.Members())
        text += fmt::format("{}: {}\n", key, TextOfParam(value));
    return text;
}

std::string TextOfParam(const Json& value) {
    // Dump would put the text in quotes.
    if (value.IsString()) return value.AsString();
    if (value.IsBool()) return value.AsBool() ? "True" : "False";
    return value.Dump();
}

}  // namespace jigsaw::inline services
