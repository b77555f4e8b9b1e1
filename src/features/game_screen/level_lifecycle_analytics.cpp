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

constexpr auto Coins = "coins";

int RoundedTime(float seconds) {
    return ExtensionsMath::RoundToNearestInt(seconds, 10);
}

/// What the detailed events read of a level: whether it is bought or free, its class and its tags.
class EventAnalyticLevel {
protected:
    EventAnalyticLevel(const IConditionLevelPurchased& conditionLevelPurchased,
                       const IConditionLevelFree& conditionLevelFree)
        : _conditionLevelPurchased(conditionLevelPurchased), _conditionLevelFree(conditionLevelFree) {}

    bool IsPurchased(const ModelLevel& level) const { return _conditionLevelPurchased.IsSatisfiedBy(level); }
    bool IsFree(const ModelLevel& level) const { return _conditionLevelFree.IsSatisfiedBy(level); }

    /// A bought level is "blocked", even a free one.
    std::string GetPuzzleType(const ModelLevel& level) const {
        if (IsPurchased(level)) return "blocked";
        return IsFree(level) ? "free" : "";
    }

    /// Empty for a level without a type.
    static std::string GetPuzzleClass(const ModelLevel& level) {
        return level.GetComponent<ComponentConfigLevelType>().Type;
    }

    /// A tag listed twice gives one key.
    static Json GetTags(const ModelLevel& level) {
        Json tags = Json::Object();
        for (const std::string& tag : level.GetComponent<ComponentConfigLevelTags>().Tags) tags[tag] = Json();
        return tags;
    }

    /// The level's map opens alike in every event: the level, the openings counted, its size and its
    /// rotation.
    static Json GetLevelMap(const EventLevel& event, int countOpened) {
        return ParamMap({{KeyAnalyticGame::PuzzleID, event.levelId},
                         {"count", countOpened},
                         {KeyAnalyticGame::CountPieces, event.optionsSetupPuzzle.CountPieces()},
                         {KeyAnalyticGame::Rotation,
                          ExtensionsEventAnalytic::GetKeyOnOff(event.optionsSetupPuzzle.modeRotation)}});
    }

    static Json GetBalance(const IServiceWallet& wallet) {
        return ParamMap({{Coins, wallet.GetCurrencyAmount(Coins)}});
    }

    /// The basic coins of the set-up; 0 when no entry matches.
    static int GetConfigPuzzleReward(const IServicePuzzleReward& reward, const OptionsSetupPuzzle& options) {
        return reward.GetConfigPuzzleReward(options).coins;
    }

    /// Over every cutting and rotation mode of the level.
    static int GetPuzzleCountStartOver(const IServiceLevelProgress& progress, std::string_view levelId) {
        int count = 0;
        for (const StateLevelProgress& state : progress.GetAllStatesProgress(levelId))
            count += state.countStartOver;
        return count;
    }

    const IConditionLevelPurchased& _conditionLevelPurchased;
    const IConditionLevelFree& _conditionLevelFree;
    Json _eventDictionary;
};

Json SetPlacement(const PlacementStartPuzzle& placement) {
    if (placement.placementParam.empty()) return placement.placement;
    Json map = Json::Object();
    map[placement.placement] = placement.placementParam;
    return map;
}

class EventAnalyticLevelStarted final : public EventAnalyticLevel {
public:
    EventAnalyticLevelStarted(const EventLevelStarted& eventLevelStarted, const IServiceWallet& wallet,
                              const IConditionLevelPurchased& conditionLevelPurchased,
                              const IConditionLevelFree& conditionLevelFree,
                              const IServicePuzzleReward& servicePuzzleReward,
                              const IServiceLevelProgress& serviceLevelProgress)
        : EventAnalyticLevel(conditionLevelPurchased, conditionLevelFree),
          _eventLevelStarted(eventLevelStarted),
          _servicePuzzleReward(servicePuzzleReward),
          _serviceLevelProgress(serviceLevelProgress) {
        const ModelLevel& level = eventLevelStarted.modelLevel;
        _eventDictionary = GetLevelMap(eventLevelStarted, eventLevelStarted.stateProgress.countOpened);
        _eventDictionary[KeyAnalyticTerms::Type] = GetPuzzleType(level);
        _eventDictionary["balance_current"] = GetBalance(wallet);
        _eventDictionary["tag"] = GetTags(level);
        _eventDictionary["screen_previous"] = SetPlacement(eventLevelStarted.placement);
    }

    void BuildEvent(IContainerEventParams& container) const {
        const EventLevelStarted& event = _eventLevelStarted;
        container.SetEventId(EventId);
        container.SetParam(GetEventLifecycleName(), _eventDictionary)
            .SetParam("location_from", event.placement.placement)
            .SetParam("method", GetMethod())
            .SetParam("open_number", event.stateProgress.countOpened)
            .SetParam("puzzle_class", GetPuzzleClass(event.modelLevel))
            .SetParam("puzzle_number", event.levelId)
            .SetParam("puzzle_size", event.optionsSetupPuzzle.CountPieces())
            .SetParam("reward_coins", GetConfigPuzzleReward(_servicePuzzleReward, event.optionsSetupPuzzle))
            .SetParam("rotate", event.optionsSetupPuzzle.modeRotation)
            .SetParam("start_number", GetPuzzleCountStartOver(_serviceLevelProgress, event.levelId));
    }

    std::string EventId = "event_puzzle_started";

private:
    /// A run that has begun and not ended continues.
    std::string GetEventLifecycleName() const {
        const float progress = _eventLevelStarted.stateProgress.progress;
        return progress > 0 && progress < 1 ? "continue" : "started";
    }

    static std::string GetMethod() { return "free"; }

    EventLevelStarted _eventLevelStarted;
    const IServicePuzzleReward& _servicePuzzleReward;
    const IServiceLevelProgress& _serviceLevelProgress;
};

struct EventAnalyticLevelPuzzleStartedRow {
    static constexpr auto EventId = "puzzle_started";
    void BuildEvent(IContainerEventParams& container) const { container.SetEventId(EventId); }
};

class EventAnalyticLevelPuzzleStepSolved final : public EventAnalyticLevel {
public:
    EventAnalyticLevelPuzzleStepSolved(const EventLevelStepSolved& eventLevelStepSolved,
                                       const IServiceWallet& wallet,
                                       const IConditionLevelPurchased& conditionLevelPurchased,
                                       const IConditionLevelFree& conditionLevelFree)
        : EventAnalyticLevel(conditionLevelPurchased, conditionLevelFree),
          EventId(fmt::format("event_puzzle_solved_{}_percent", eventLevelStepSolved.progressStep)),
          _eventLevelStepSolved(eventLevelStepSolved) {
        _eventDictionary = GetLevelMap(eventLevelStepSolved, eventLevelStepSolved.stateProgress.countOpened);
        _eventDictionary["time_sec"] = RoundedTime(eventLevelStepSolved.stateProgress.timeSec);
        _eventDictionary[KeyAnalyticTerms::Type] = GetPuzzleType(eventLevelStepSolved.modelLevel);
        _eventDictionary["balance_current"] = GetBalance(wallet);
    }

    void BuildEvent(IContainerEventParams& container) const {
        container.SetEventId(EventId);
        container.SetParam(fmt::format("solved_{}_percent", _eventLevelStepSolved.progressStep),
                           _eventDictionary);
    }

    std::string EventId;

private:
    EventLevelStepSolved _eventLevelStepSolved;
};

/// Reads the finished run, which the game has moved into the fields that end in "Last".
class EventAnalyticLevelCompleted final : public EventAnalyticLevel {
public:
    EventAnalyticLevelCompleted(const EventLevelCompleted& eventLevelCompleted, const IServiceWallet& wallet,
                                const IConditionLevelPurchased& conditionLevelPurchased,
                                const IConditionLevelFree& conditionLevelFree,
                                const IServicePuzzleReward& servicePuzzleReward,
                                const IServiceLevelProgress& serviceLevelProgress)
        : EventAnalyticLevel(conditionLevelPurchased, conditionLevelFree),
          _eventLevelCompleted(eventLevelCompleted),
          _servicePuzzleReward(servicePuzzleReward),
          _serviceLevelProgress(serviceLevelProgress) {
        const ModelLevel& level = eventLevelCompleted.modelLevel;
        _eventDictionary =
            GetLevelMap(eventLevelCompleted, eventLevelCompleted.stateProgress.countOpenedLast);
        _eventDictionary[KeyAnalyticTerms::Type] = GetPuzzleType(level);
        _eventDictionary["balance_current"] = GetBalance(wallet);
        _eventDictionary["tag"] = GetTags(level);
        _eventDictionary["time_sec"] = RoundedTime(eventLevelCompleted.stateProgress.timeSecLast);
    }

    void BuildEvent(IContainerEventParams& container) const {
        const EventLevelCompleted& event = _eventLevelCompleted;
        container.SetEventId(EventId);
        container.SetParam("finished", _eventDictionary)
            .SetParam("complete_time", RoundedTime(event.stateProgress.timeSecLast))
            .SetParam("open_number", event.stateProgress.countOpenedLast)
            .SetParam("puzzle_class", GetPuzzleClass(event.modelLevel))
            .SetParam("puzzle_size", event.optionsSetupPuzzle.CountPieces())
            .SetParam("puzzle_number", event.levelId)
            .SetParam("reward_coins", GetConfigPuzzleReward(_servicePuzzleReward, event.optionsSetupPuzzle))
            .SetParam("rotate", event.optionsSetupPuzzle.modeRotation)
            .SetParam("start_number", GetPuzzleCountStartOver(_serviceLevelProgress, event.levelId));
    }

    std::string EventId = "event_puzzle_completed";

private:
    EventLevelCompleted _eventLevelCompleted;
    const IServicePuzzleReward& _servicePuzzleReward;
    const IServiceLevelProgress& _serviceLevelProgress;
};

struct EventAnalyticLevelPuzzleCompletedRow {
    static constexpr auto EventId = "puzzle_finished";
    void BuildEvent(IContainerEventParams& container) const { container.SetEventId(EventId); }
};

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

    Task<> InitializeProject() override {
        _eventBus.Register<EventLevelStarted>({this, &ControllerAnalyticPuzzleLifecycle::OnLevelStarted});
        _eventBus.Register<EventLevelCompleted>({this, &ControllerAnalyticPuzzleLifecycle::OnLevelCompleted});
        _eventBus.Register<EventLevelStepSolved>(
            {this, &ControllerAnalyticPuzzleLifecycle::OnLevelStepSolved});
        InitializeUserProperties();
        return {};
    }

private:
    void InitializeUserProperties() {
        const StateLevelStatistics statistics = _serviceLevelStatistics.GetState();
        UpdateLevelStartedUserProperty(statistics);
        UpdateLevelCompleteUserProperty(statistics);
    }

    void OnLevelStarted(const EventLevelStarted& event) {
        _serviceAnalyticEvents.SendEvent(
            EventAnalyticLevelStarted(event, _serviceWallet, _conditionLevelPurchased, _conditionLevelFree,
                                      _servicePuzzleReward, _serviceLevelProgress));
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleStartedRow{});
        UpdateLevelStartedUserProperty(_serviceLevelStatistics.GetState());
    }

    void OnLevelStepSolved(const EventLevelStepSolved& event) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleStepSolved(
            event, _serviceWallet, _conditionLevelPurchased, _conditionLevelFree));
    }

    void OnLevelCompleted(const EventLevelCompleted& event) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleCompletedRow{});
        _serviceAnalyticEvents.SendEvent(
            EventAnalyticLevelCompleted(event, _serviceWallet, _conditionLevelPurchased, _conditionLevelFree,
                                        _servicePuzzleReward, _serviceLevelProgress));
        UpdateLevelCompleteUserProperty(_serviceLevelStatistics.GetState());
    }

    void UpdateLevelStartedUserProperty(const StateLevelStatistics& statistics) {
        _serviceAnalyticUserProperty.SetUserProperty("puzzle_started", statistics.countStartedOverall);
    }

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

void InstallerAnalyticsLevelLifecycle::InstallBindings(Container& container) {
    DiExtensionsEventConversion::BindEventConversionHandlerMessage<EventLevelCompleted>(
        container, KeyAnalyticEventConversion::EventLevelCompleted);
}

void InstallerInitializableAnalyticsLevelLifecycle::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<ControllerAnalyticPuzzleLifecycle>(container);
}

}  // namespace jigsaw::inline features
