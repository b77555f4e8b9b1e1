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

struct KeyStorageState {
    /// The saved A/B segment's key in the shared file.
    static constexpr auto StateAnalyticsAbSegment = "StateAnalyticsAbSegment";
};

/// A value is a text, a number, a boolean, null or a `ParamMap`.
struct EventParam {
    std::string_view key;
    Json value;
};

/// A nested map: `ParamMap({{"place", place}, {"size", 36}})`. A key that stands twice throws
/// std::invalid_argument.
Json ParamMap(std::initializer_list<EventParam> params);

/// What an event writes itself into. Each call answers the container, so that calls can be chained.
class IContainerEventParams {
public:
    virtual ~IContainerEventParams() = default;

    virtual IContainerEventParams& SetEventId(std::string_view eventId) = 0;
    /// A key set before gets the new value and keeps its place.
    virtual IContainerEventParams& SetParam(std::string_view key, Json value) = 0;
    virtual IContainerEventParams& SetConversion(bool b) = 0;
};

/// The record that an event writes itself into.
class ContainerEventParams final : public IContainerEventParams {
public:
    const std::string& EventId() const { return _eventId; }
    bool Conversion() const { return _conversion; }

    /// An object, with its members in the order in which they were first set.
    const Json& Params() const { return _params; }

    ContainerEventParams& SetEventId(std::string_view eventId) override;
    ContainerEventParams& SetParam(std::string_view key, Json value) override;
    ContainerEventParams& SetConversion(bool b) override;

    /// As new, for the next event: no id, no parameters, and no conversion.
    void Reset();

    /// The id, and under it a line for each parameter.
    std::string ToString() const;

private:
    std::string _eventId;
    bool _conversion = false;
    Json _params = Json::Object();
};

/// The texts of shown and hidden windows and of switches, as every feature writes them. Those that add to a
/// nested map answer the map, and throw std::invalid_argument for a key that the map holds already.
struct ExtensionsEventAnalytic {
    /// `keyEvent`: "open" or "close".
    static void SetParamShowHideKey(IContainerEventParams& container, std::string_view keyEvent, bool state);
    static Json& SetParamShowHideKey(Json& map, std::string_view keyEvent, bool state);

    /// `keyEvent`: {"open": values} or {"close": values}.
    static void SetParamShowHideWithValues(IContainerEventParams& container, std::string_view keyEvent,
                                           bool state, Json values);

    /// "open" or "close": `valueEvent`.
    static Json& SetParamShowHideValue(Json& map, bool state, Json valueEvent);
    /// "open" or "close": {"type": `valueEvent`}, which is a text or null.
    static Json& SetParamShowHideWithValueAndType(Json& map, bool state, Json valueEvent);

    static constexpr const char* GetKeyOnOff(bool state) {
        return state ? KeyAnalyticTerms::On : KeyAnalyticTerms::Off;
    }

private:
    static constexpr const char* GetKeyShowHide(bool state) {
        return state ? KeyAnalyticTerms::Open : KeyAnalyticTerms::Close;
    }
};

/// A parameter for a service that takes only texts: a text as it is, "True" or "False", else its JSON.
std::string TextOfParam(const Json& value);

/// A small value with an `EventId`, which is a static constant or a field, and a `BuildEvent`. The record has
/// that id already when `BuildEvent` is called.
template <class T>
concept IEventAnalytic = requires(const T& event, IContainerEventParams& container) {
    { event.EventId } -> std::convertible_to<std::string_view>;
    event.BuildEvent(container);
};

/// A dialog's event that states one fixed answer: "dialog", with {`SubEvent`: `Value`}. The keys are constant
/// character arrays, as template arguments need them.
template <const char* SubEvent, const char* Value>
struct EventAnalyticDialogAnswer {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr const char* SubEventId = SubEvent;

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, Value); }
};

}  // namespace jigsaw::inline services
