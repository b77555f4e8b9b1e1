/*
 * Reports a level's life to analytics: its start, each solved step and its completion. At project
 * start-up the controller registers for the three bus events; each handler wraps the bus record in
 * an event object and sends it. Such an object fills a map about the level in its constructor and
 * adds the id and parameters in `BuildEvent`, asking the level's services for what the record
 * lacks. Starts and completions also send a second event with nothing but an id, and refresh user
 * properties from the overall statistics. The conversion event for a completed level is bound
 * separately and does not pass through the controller.
 */
#include "features/game_screen/level_lifecycle_analytics.hpp"

#include <fmt/format.h>

#include "app/support/rounding.hpp"
#include "engine/core/owner.hpp"
#include "events/bus/event_bus.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/economy/puzzle_reward/puzzle_reward.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "services/analytics/conversion/event_conversion.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"

namespace jigsaw::inline features {
namespace {

// Used both to ask the wallet for an amount and as the key of that amount in the report, so a
// change here alters both.
constexpr auto Coins = "coins";

// Each detailed event holds its bus record, the services it asks while it is built, and the level's map that
// its constructor fills, and reads the level with functions of its own.

class EventAnalyticLevelStarted final {
public:
    // The wallet is not kept: the balance is read once in this constructor. The conditions and
    // services are kept, because the private functions called from the body and from `BuildEvent`
    // use them.
    EventAnalyticLevelStarted(const EventLevelStarted& eventLevelStarted, const IServiceWallet& serviceWallet,
                              const IConditionLevelPurchased& conditionLevelPurchased,
                              const IConditionLevelFree& conditionLevelFree,
                              const IServicePuzzleReward& servicePuzzleReward,
                              const IServiceLevelProgress& serviceLevelProgress)
        : _eventLevelStarted(eventLevelStarted),
          _conditionLevelPurchased(conditionLevelPurchased),
          _conditionLevelFree(conditionLevelFree),
          _servicePuzzleReward(servicePuzzleReward),
          _serviceLevelProgress(serviceLevelProgress) {
        // The body may call the member functions because the record and the references are already
        // initialised by then.
        const EventLevelStarted& event = _eventLevelStarted;
        _eventDictionary[KeyAnalyticGame::PuzzleID] = event.levelId;
        _eventDictionary["count"] = event.stateProgress.countOpened;
        _eventDictionary[KeyAnalyticGame::CountPieces] = event.optionsSetupPuzzle.CountPieces();
        _eventDictionary[KeyAnalyticGame::Rotation] =
            ExtensionsEventAnalytic::GetKeyOnOff(event.optionsSetupPuzzle.modeRotation);
        _eventDictionary[KeyAnalyticTerms::Type] = GetPuzzleType();
        // The balance is a map of its own, for example {"coins": 120}, with the currency as the
        // key.
        _eventDictionary["balance_current"] = ParamMap({{Coins, serviceWallet.GetCurrencyAmount(Coins)}});
        _eventDictionary["tag"] = GetTags();
        // The value is either a string or a map, depending on the placement.
        _eventDictionary["screen_previous"] = SetPlacement();
    }

    // Sends the map under a key that is itself information, "started" or "continue", and then
    // single parameters beside it. Some facts appear in both forms under different names: the
    // opened count is "count" inside and "open_number" outside, and rotation is an on/off key
    // inside but the plain mode outside.
    void BuildEvent(IContainerEventParams& container) const {
        const EventLevelStarted& event = _eventLevelStarted;
        container.SetEventId(EventId);
        container.SetParam(GetEventLifecycleName(), _eventDictionary)
            .SetParam("location_from", event.placement.placement)
            .SetParam("method", GetMethod())
            .SetParam("open_number", event.stateProgress.countOpened)
            .SetParam("puzzle_class", GetPuzzleClass())
            .SetParam("puzzle_number", event.levelId)
            .SetParam("puzzle_size", event.optionsSetupPuzzle.CountPieces())
            .SetParam("reward_coins", GetConfigPuzzleReward())
            .SetParam("rotate", event.optionsSetupPuzzle.modeRotation)
            .SetParam("start_number", GetPuzzleCountStartOver());
    }

private:
    bool IsPurchased() const { return _conditionLevelPurchased.IsSatisfiedBy(_eventLevelStarted.modelLevel); }
    bool IsFree() const { return _conditionLevelFree.IsSatisfiedBy(_eventLevelStarted.modelLevel); }

    /// A bought level is "blocked", even a free one.
    std::string GetPuzzleType() const {
        if (IsPurchased()) return "blocked";
        // A level that is neither bought nor free gives the empty string, so the type key is
        // present in the map in every case.
        return IsFree() ? "free" : "";
    }

    /// Empty for a level without a type.
    std::string GetPuzzleClass() const {
        return _eventLevelStarted.modelLevel.GetComponent<ComponentConfigLevelType>().Type;
    }

    /// A tag listed twice gives one key.
    Json GetTags() const {
        // The tags become the keys of an object, with empty values. Starting from an explicit
        // object makes a level without tags give an empty object.
        Json tags = Json::Object();
        for (const std::string& tag :
             _eventLevelStarted.modelLevel.GetComponent<ComponentConfigLevelTags>().Tags)
            tags[tag] = Json();
        return tags;
    }

    /// The basic coins of the set-up; 0 when no entry matches.
    int GetConfigPuzzleReward() const {
        return _servicePuzzleReward.GetConfigPuzzleReward(_eventLevelStarted.optionsSetupPuzzle).coins;
    }

    /// Over every cutting and rotation mode of the level.
    int GetPuzzleCountStartOver() const {
        // Adds up the restarts of all stored states of the level, not only of the set-up being
        // played: states with 2, 0 and 1 restarts give 3.
        int count = 0;
        for (const StateLevelProgress& state :
             _serviceLevelProgress.GetAllStatesProgress(_eventLevelStarted.levelId))
            count += state.countStartOver;
        return count;
    }

    /// A run that has begun and not ended continues.
    std::string GetEventLifecycleName() const {
        // Both comparisons are strict. Progress 0 gives "started", 0.4 gives "continue", and 1
        // gives "started" again, because a finished run is not resumed.
        const float progress = _eventLevelStarted.stateProgress.progress;
        return progress > 0 && progress < 1 ? "continue" : "started";
    }

    /// The screen alone, or the screen with what it was showing.
    Json SetPlacement() const {
        const PlacementStartPuzzle& placement = _eventLevelStarted.placement;
        // A placement "list" with no parameter gives the string "list"; with the parameter "new"
        // it gives the map {"list": "new"}. Whoever reads "screen_previous" must accept both
        // forms.
        if (placement.placementParam.empty()) return placement.placement;
        Json map = Json::Object();
        map[placement.placement] = placement.placementParam;
        return map;
    }

    // A constant for every start; it does not depend on `IsFree` or on a purchase.
    static std::string GetMethod() { return "free"; }

    // A copy, so the event does not depend on the bus keeping its record. The services below are
    // held by reference and must outlive the event.
    EventLevelStarted _eventLevelStarted;
    const IConditionLevelPurchased& _conditionLevelPurchased;
    const IConditionLevelFree& _conditionLevelFree;
    const IServicePuzzleReward& _servicePuzzleReward;
    const IServiceLevelProgress& _serviceLevelProgress;
    // Begins as an object, since the constructor fills it key by key.
    Json _eventDictionary = Json::Object();

public:
    // The same id for a new and for a continued run; only the key chosen by
    // `GetEventLifecycleName` tells them apart.
    std::string EventId = "event_puzzle_started";
};

// Carries an id and no parameters, so it needs nothing from the record and has no constructor. It
// is sent in addition to the detailed event.
struct EventAnalyticLevelPuzzleStartedRow {
    static constexpr auto EventId = "puzzle_started";
    void BuildEvent(IContainerEventParams& container) const { container.SetEventId(EventId); }
};

// Unlike the start and completion events it puts its whole content into one parameter, and it
// reads neither the reward nor the restarts. It therefore takes only the wallet and the two
// conditions.
class EventAnalyticLevelPuzzleStepSolved final {
public:
    EventAnalyticLevelPuzzleStepSolved(const EventLevelStepSolved& eventLevelStepSolved,
                                       const IServiceWallet& serviceWallet,
                                       const IConditionLevelPurchased& conditionLevelPurchased,
                                       const IConditionLevelFree& conditionLevelFree)
        : _eventLevelStepSolved(eventLevelStepSolved),
          _conditionLevelPurchased(conditionLevelPurchased),
          _conditionLevelFree(conditionLevelFree),
          EventId(fmt::format("event_puzzle_solved_{}_percent", eventLevelStepSolved.progressStep)) {
        const EventLevelStepSolved& event = _eventLevelStepSolved;
        _eventDictionary[KeyAnalyticGame::PuzzleID] = event.levelId;
        _eventDictionary["count"] = event.stateProgress.countOpened;
        _eventDictionary[KeyAnalyticGame::CountPieces] = event.optionsSetupPuzzle.CountPieces();
        _eventDictionary[KeyAnalyticGame::Rotation] =
            ExtensionsEventAnalytic::GetKeyOnOff(event.optionsSetupPuzzle.modeRotation);
        // The run is still going on, so its time comes from the current field `timeSec`, not from
        // the one that ends in "Last". It is rounded to tens of seconds: 43 becomes 40 and 47
        // becomes 50.
        _eventDictionary["time_sec"] = ExtensionsMath::RoundToNearestInt(event.stateProgress.timeSec, 10);
        _eventDictionary[KeyAnalyticTerms::Type] = GetPuzzleType();
        _eventDictionary["balance_current"] = ParamMap({{Coins, serviceWallet.GetCurrencyAmount(Coins)}});
    }

    void BuildEvent(IContainerEventParams& container) const {
        container.SetEventId(EventId);
        // The parameter name repeats the step of the event id, so step 25 gives
        // "solved_25_percent". The two are formatted separately and must be changed together.
        container.SetParam(fmt::format("solved_{}_percent", _eventLevelStepSolved.progressStep),
                           _eventDictionary);
    }

private:
    bool IsPurchased() const {
        return _conditionLevelPurchased.IsSatisfiedBy(_eventLevelStepSolved.modelLevel);
    }
    bool IsFree() const { return _conditionLevelFree.IsSatisfiedBy(_eventLevelStepSolved.modelLevel); }

    /// A bought level is "blocked", even a free one.
    std::string GetPuzzleType() const {
        if (IsPurchased()) return "blocked";
        // As for a start, a level that is neither bought nor free gives the empty string.
        return IsFree() ? "free" : "";
    }

    EventLevelStepSolved _eventLevelStepSolved;
    const IConditionLevelPurchased& _conditionLevelPurchased;
    const IConditionLevelFree& _conditionLevelFree;
    Json _eventDictionary = Json::Object();

public:
    // Built for each object from the step, so it cannot be a constant as in the events without
    // parameters.
    std::string EventId;
};

/// Reads the finished run, which the game has moved into the fields that end in "Last".
class EventAnalyticLevelCompleted final {
public:
    // Takes the balance at the moment of construction and does not keep the wallet. Whether the
    // coins for this puzzle are in it depends on whether they were paid out before the event was
    // built.
    EventAnalyticLevelCompleted(const EventLevelCompleted& eventLevelCompleted,
                                const IServiceWallet& serviceWallet,
                                const IConditionLevelPurchased& conditionLevelPurchased,
                                const IConditionLevelFree& conditionLevelFree,
                                const IServicePuzzleReward& servicePuzzleReward,
                                const IServiceLevelProgress& serviceLevelProgress)
        : _eventLevelCompleted(eventLevelCompleted),
          _conditionLevelPurchased(conditionLevelPurchased),
          _conditionLevelFree(conditionLevelFree),
          _servicePuzzleReward(servicePuzzleReward),
          _serviceLevelProgress(serviceLevelProgress) {
        const EventLevelCompleted& event = _eventLevelCompleted;
        _eventDictionary[KeyAnalyticGame::PuzzleID] = event.levelId;
        // The opened count comes from the finished run, as does the time below; the fields without
        // "Last" no longer describe it.
        _eventDictionary["count"] = event.stateProgress.countOpenedLast;
        _eventDictionary[KeyAnalyticGame::CountPieces] = event.optionsSetupPuzzle.CountPieces();
        _eventDictionary[KeyAnalyticGame::Rotation] =
            ExtensionsEventAnalytic::GetKeyOnOff(event.optionsSetupPuzzle.modeRotation);
        _eventDictionary[KeyAnalyticTerms::Type] = GetPuzzleType();
        _eventDictionary["balance_current"] = ParamMap({{Coins, serviceWallet.GetCurrencyAmount(Coins)}});
        _eventDictionary["tag"] = GetTags();
        _eventDictionary["time_sec"] = ExtensionsMath::RoundToNearestInt(event.stateProgress.timeSecLast, 10);
    }

    // The key "finished" is fixed, as a completion has no second form like a continued start. The
    // single parameters beside the map repeat some of it under other names.
    void BuildEvent(IContainerEventParams& container) const {
        const EventLevelCompleted& event = _eventLevelCompleted;
        container.SetEventId(EventId);
        container.SetParam("finished", _eventDictionary)
            .SetParam("complete_time", ExtensionsMath::RoundToNearestInt(event.stateProgress.timeSecLast, 10))
            .SetParam("open_number", event.stateProgress.countOpenedLast)
            .SetParam("puzzle_class", GetPuzzleClass())
            .SetParam("puzzle_size", event.optionsSetupPuzzle.CountPieces())
            .SetParam("puzzle_number", event.levelId)
            .SetParam("reward_coins", GetConfigPuzzleReward())
            .SetParam("rotate", event.optionsSetupPuzzle.modeRotation)
            .SetParam("start_number", GetPuzzleCountStartOver());
    }

private:
    bool IsPurchased() const {
        return _conditionLevelPurchased.IsSatisfiedBy(_eventLevelCompleted.modelLevel);
    }
    bool IsFree() const { return _conditionLevelFree.IsSatisfiedBy(_eventLevelCompleted.modelLevel); }

    /// A bought level is "blocked", even a free one.
    std::string GetPuzzleType() const {
        if (IsPurchased()) return "blocked";
        // An empty type stands for a level that is neither bought nor free.
        return IsFree() ? "free" : "";
    }

    /// Empty for a level without a type.
    std::string GetPuzzleClass() const {
        return _eventLevelCompleted.modelLevel.GetComponent<ComponentConfigLevelType>().Type;
    }

    /// A tag listed twice gives one key.
    Json GetTags() const {
        // Tags "sea" and "boat" give an object with these two keys and empty values, and no tags
        // give an empty object.
        Json tags = Json::Object();
        for (const std::string& tag :
             _eventLevelCompleted.modelLevel.GetComponent<ComponentConfigLevelTags>().Tags)
            tags[tag] = Json();
        return tags;
    }

    /// The basic coins of the set-up; 0 when no entry matches.
    int GetConfigPuzzleReward() const {
        return _servicePuzzleReward.GetConfigPuzzleReward(_eventLevelCompleted.optionsSetupPuzzle).coins;
    }

    /// Over every cutting and rotation mode of the level.
    int GetPuzzleCountStartOver() const {
        // Starts at 0, so a level without stored states gives 0 rather than an error.
        int count = 0;
        for (const StateLevelProgress& state :
             _serviceLevelProgress.GetAllStatesProgress(_eventLevelCompleted.levelId))
            count += state.countStartOver;
        return count;
    }

    // The record is copied but the services are only referred to, so the event must be built while
    // they are alive.
    EventLevelCompleted _eventLevelCompleted;
    const IConditionLevelPurchased& _conditionLevelPurchased;
    const IConditionLevelFree& _conditionLevelFree;
    const IServicePuzzleReward& _servicePuzzleReward;
    const IServiceLevelProgress& _serviceLevelProgress;
    Json _eventDictionary = Json::Object();

public:
    std::string EventId = "event_puzzle_completed";
};

// The counterpart of `EventAnalyticLevelPuzzleStartedRow` for a completion: an id and nothing
// else.
struct EventAnalyticLevelPuzzleCompletedRow {
    static constexpr auto EventId = "puzzle_finished";
    void BuildEvent(IContainerEventParams& container) const { container.SetEventId(EventId); }
};

// Holds no state of its own besides the references. What it reports comes from the bus record or
// is asked from the services at that moment, so nothing here has to be reset between levels.
class ControllerAnalyticPuzzleLifecycle final : public Owner, public IInitializableProject {
public:
    ControllerAnalyticPuzzleLifecycle(IEventBus& eventBus, IServiceAnalyticEvents& serviceAnalyticEvents,
                                      IServiceWallet& serviceWallet,
                                      IConditionLevelPurchased& conditionLevelPurchased,
                                      IConditionLevelFree& conditionLevelFree,
                                      IServiceLevelStatistics& serviceLevelStatistics,
                                      IServiceAnalyticUserProperty& serviceAnalyticUserProperty,
                                      IServicePuzzleReward& servicePuzzleReward,
                                      IServiceLevelProgress& serviceLevelProgress)
        : _eventBus(eventBus),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _serviceWallet(serviceWallet),
          _conditionLevelPurchased(conditionLevelPurchased),
          _conditionLevelFree(conditionLevelFree),
          _serviceLevelStatistics(serviceLevelStatistics),
          _serviceAnalyticUserProperty(serviceAnalyticUserProperty),
          _servicePuzzleReward(servicePuzzleReward),
          _serviceLevelProgress(serviceLevelProgress) {}

    // Levels are reported from this call on; an event that passed over the bus earlier is not made
    // up for. The work is done before the function returns, and the empty task leaves nothing to
    // wait for.
    Task<> InitializeProject() override {
        _eventBus.Register<EventLevelStarted>({this, &ControllerAnalyticPuzzleLifecycle::OnLevelStarted});
        _eventBus.Register<EventLevelCompleted>({this, &ControllerAnalyticPuzzleLifecycle::OnLevelCompleted});
        _eventBus.Register<EventLevelStepSolved>(
            {this, &ControllerAnalyticPuzzleLifecycle::OnLevelStepSolved});
        // Sets the properties from the stored statistics once, so that they are right even in a
        // run in which no level is started or completed.
        InitializeUserProperties();
        return {};
    }

private:
    void InitializeUserProperties() {
        // One snapshot serves both updates, so the values sent together belong to the same state.
        const StateLevelStatistics statistics = _serviceLevelStatistics.GetState();
        UpdateLevelStartedUserProperty(statistics);
        UpdateLevelCompleteUserProperty(statistics);
    }

    // The detailed event goes first and the bare one second. Both services that the detailed event
    // reads later are passed by reference, so it sees their values as of the moment it is built.
    void OnLevelStarted(const EventLevelStarted& event) {
        _serviceAnalyticEvents.SendEvent(
            EventAnalyticLevelStarted(event, _serviceWallet, _conditionLevelPurchased, _conditionLevelFree,
                                      _servicePuzzleReward, _serviceLevelProgress));
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleStartedRow{});
        // The statistics are read anew, not counted up here. The number includes this start only
        // if the statistics service has handled the event before this handler runs, so the order
        // of registration on the bus matters.
        UpdateLevelStartedUserProperty(_serviceLevelStatistics.GetState());
    }

    // No user property follows, because the ones kept here concern starts and completions.
    void OnLevelStepSolved(const EventLevelStepSolved& event) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleStepSolved(
            event, _serviceWallet, _conditionLevelPurchased, _conditionLevelFree));
    }

    // Here the bare event goes out before the detailed one, the reverse of a start.
    void OnLevelCompleted(const EventLevelCompleted& event) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleCompletedRow{});
        _serviceAnalyticEvents.SendEvent(
            EventAnalyticLevelCompleted(event, _serviceWallet, _conditionLevelPurchased, _conditionLevelFree,
                                        _servicePuzzleReward, _serviceLevelProgress));
        // As with a start, the totals include this completion only if the statistics were updated
        // first.
        UpdateLevelCompleteUserProperty(_serviceLevelStatistics.GetState());
    }

    void UpdateLevelStartedUserProperty(const StateLevelStatistics& statistics) {
        _serviceAnalyticUserProperty.SetUserProperty("puzzle_started", statistics.countStartedOverall);
    }

    // All four are sent on every completion without checking which has changed, as one finished
    // puzzle can move the totals, the daily count and both size limits.
    void UpdateLevelCompleteUserProperty(const StateLevelStatistics& statistics) {
        _serviceAnalyticUserProperty.SetUserProperty("puzzles_done", statistics.countCompletedOverall);
        _serviceAnalyticUserProperty.SetUserProperty("puzzle_daily_done", statistics.countCompletedDaily);
        _serviceAnalyticUserProperty.SetUserProperty("puzzle_max_size_done", statistics.maxSize);
        _serviceAnalyticUserProperty.SetUserProperty("puzzle_min_size_done", statistics.minSize);
    }

    IEventBus& _eventBus;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IServiceWallet& _serviceWallet;
    IConditionLevelPurchased& _conditionLevelPurchased;
    IConditionLevelFree& _conditionLevelFree;
    IServiceLevelStatistics& _serviceLevelStatistics;
    IServiceAnalyticUserProperty& _serviceAnalyticUserProperty;
    IServicePuzzleReward& _servicePuzzleReward;
    IServiceLevelProgress& _serviceLevelProgress;
};

}  // namespace

// Ties the bus event for a completed level directly to its conversion key. This works without the
// controller, and the controller works without it.
void InstallerAnalyticsLevelLifecycle::InstallBindings(Container& container) {
    DiExtensionsEventConversion::BindEventConversionHandlerMessage<EventLevelCompleted>(
        container, KeyAnalyticEventConversion::EventLevelCompleted);
}

// Binds the controller as a project start-up step. Its constructor only stores references, so
// without the call to `InitializeProject` it would register for nothing and report nothing.
void InstallerInitializableAnalyticsLevelLifecycle::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<ControllerAnalyticPuzzleLifecycle>(container);
}

}  // namespace jigsaw::inline features
