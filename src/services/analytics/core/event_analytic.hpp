// What an analytics event is made of. See docs/analytics.md.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/reflect/json.hpp"

namespace jigsaw::inline services {

struct KeyAnalyticTerms {
    static constexpr auto EventDialog = "dialog";
    static constexpr auto EventScreens = "screens";
    static constexpr auto Open = "open";
    static constexpr auto Close = "close";
    static constexpr auto On = "on";
    static constexpr auto Off = "off";
    static constexpr auto Type = "type";
};

struct KeyAnalyticGame {
    static constexpr auto EventGame = "game_screen";
    static constexpr auto PuzzleID = "puzzle_id";
    static constexpr auto CountPieces = "size";
    static constexpr auto Rotation = "rotate";
    static constexpr auto Turn = "turn";
};

constexpr const char* GetKeyShowHide(bool shown) {
    return shown ? KeyAnalyticTerms::Open : KeyAnalyticTerms::Close;
}

constexpr const char* GetKeyOnOff(bool state) {
    return state ? KeyAnalyticTerms::On : KeyAnalyticTerms::Off;
}

/// A value is a text, a number, a boolean, null or a `ParamMap`.
struct EventParam {
    std::string_view key;
    Json value;
};

/// A nested map: `ParamMap({{"place", place}, {"size", 36}})`. A key that stands twice throws
/// std::invalid_argument.
Json ParamMap(std::initializer_list<EventParam> params);

/// {"open": value} or {"close": value}.
Json ParamShowHideValue(bool shown, Json value);

/// {"open": {"type": type}}, or the same under "close".
Json ParamShowHideWithType(bool shown, std::string_view type);

// Each adds one entry to a nested map, and answers the map. A key that the map holds already throws
// std::invalid_argument.

/// `key`: "open" or "close".
Json& SetParamShowHideKey(Json& map, std::string_view key, bool shown);
/// "open" or "close": `value`.
Json& SetParamShowHideValue(Json& map, bool shown, Json value);
/// "open" or "close": {"type": `type`}, which is a text or null.
Json& SetParamShowHideWithValueAndType(Json& map, bool shown, Json type);

/// The record that an event writes itself into.
class ContainerEventParams {
public:
    const std::string& EventId() const { return _eventId; }
    bool Conversion() const { return _conversion; }

    /// An object, with its members in the order in which they were first set.
    const Json& Params() const { return _params; }

    ContainerEventParams& SetEventId(std::string_view eventId);
    ContainerEventParams& SetParam(std::string_view key, Json value);
    ContainerEventParams& SetConversion(bool conversion);

    /// As new, for the next event: no id, no parameters, and no conversion.
    void Reset();

    /// `key`: "open" or "close".
    ContainerEventParams& SetParamShowHideKey(std::string_view key, bool shown);

    /// `key`: {"open": values} or {"close": values}.
    ContainerEventParams& SetParamShowHideWithValues(std::string_view key, bool shown, Json values);

    /// The id, and under it a line for each parameter.
    std::string ToString() const;

private:
    std::string _eventId;
    bool _conversion = false;
    Json _params = Json::Object();
};

/// A parameter for a service that takes only texts: a text as it is, "True" or "False", else its JSON.
std::string TextOfParam(const Json& value);

/// A small value with an `EventId`, which is a static constant or a field, and a `BuildEvent`. The record has
/// that id already when `BuildEvent` is called.
template <class T>
concept IEventAnalytic = requires(const T& event, ContainerEventParams& container) {
    { event.EventId } -> std::convertible_to<std::string_view>;
    event.BuildEvent(container);
};

/// A dialog's event that states one fixed answer: "dialog", with {`SubEvent`: `Value`}. The keys are constant
/// character arrays, as template arguments need them.
template <const char* SubEvent, const char* Value>
struct EventAnalyticDialogAnswer {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr const char* SubEventId = SubEvent;

    void BuildEvent(ContainerEventParams& event) const { event.SetParam(SubEventId, Value); }
};

}  // namespace jigsaw::inline services
