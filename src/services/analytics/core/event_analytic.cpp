#include "services/analytics/core/event_analytic.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace jigsaw::inline services {

namespace {

Json& AddParam(Json& map, std::string_view key, Json value) {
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

Json ParamShowHideValue(bool shown, Json value) {
    Json map = Json::Object();
    SetParamShowHideValue(map, shown, std::move(value));
    return map;
}

Json ParamShowHideWithType(bool shown, std::string_view type) {
    Json map = Json::Object();
    SetParamShowHideWithValueAndType(map, shown, type);
    return map;
}

Json& SetParamShowHideKey(Json& map, std::string_view key, bool shown) {
    return AddParam(map, key, GetKeyShowHide(shown));
}

Json& SetParamShowHideValue(Json& map, bool shown, Json value) {
    return AddParam(map, GetKeyShowHide(shown), std::move(value));
}

Json& SetParamShowHideWithValueAndType(Json& map, bool shown, Json type) {
    return SetParamShowHideValue(map, shown, ParamMap({{KeyAnalyticTerms::Type, std::move(type)}}));
}

ContainerEventParams& ContainerEventParams::SetEventId(std::string_view eventId) {
    _eventId = eventId;
    return *this;
}

ContainerEventParams& ContainerEventParams::SetParam(std::string_view key, Json value) {
    _params[key] = std::move(value);
    return *this;
}

ContainerEventParams& ContainerEventParams::SetConversion(bool conversion) {
    _conversion = conversion;
    return *this;
}

void ContainerEventParams::Reset() {
    _eventId.clear();
    _conversion = false;
    _params = Json::Object();
}

ContainerEventParams& ContainerEventParams::SetParamShowHideKey(std::string_view key, bool shown) {
    return SetParam(key, GetKeyShowHide(shown));
}

ContainerEventParams& ContainerEventParams::SetParamShowHideWithValues(std::string_view key, bool shown,
                                                                       Json values) {
    return SetParam(key, ParamShowHideValue(shown, std::move(values)));
}

std::string ContainerEventParams::ToString() const {
    std::string text = _eventId;
    if (!_params.Members().empty()) text += '\n';
    for (const auto& [key, value] : _params.Members())
        text += fmt::format("{}: {}\n", key, TextOfParam(value));
    return text;
}

std::string TextOfParam(const Json& value) {
    if (value.IsString()) return value.AsString();
    if (value.IsBool()) return value.AsBool() ? "True" : "False";
    return value.Dump();
}

}  // namespace jigsaw::inline services
