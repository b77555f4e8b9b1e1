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

/// What the detailed events read of a level.
struct LevelFacts {
    const IConditionLevelPurchased& purchased;
    const IConditionLevelFree& free;
    const IServicePuzzleReward& reward;
    const IServiceLevelProgress& progress;
    const IServiceWallet& wallet;

    std::string PuzzleType(const ModelLevel& level) const {
        if (purchased.IsSatisfiedBy(level)) return "blocked";
        return free.IsSatisfiedBy(level) ? "free" : "";
    }

    static std::string PuzzleClass(const ModelLevel& level) {
        return level.GetComponent<ComponentConfigLevelType>().Type;
    }

    /// A tag listed twice gives one key.
    static Json Tags(const ModelLevel& level) {
        Json tags = Json::Object();
        for (const std::string& tag : level.GetComponent<ComponentConfigLevelTags>().Tags) tags[tag] = Json();
        return tags;
    }

    Json Balance() const { return ParamMap({{Coins, wallet.GetCurrencyAmount(Coins)}}); }

    int RewardCoins(const OptionsSetupPuzzle& options) const {
        return reward.GetConfigPuzzleReward(options).coins;
    }

    int CountStartOver(std::string_view levelId) const {
        int count = 0;
        for (const StateLevelProgress& state : progress.GetAllStatesProgress(levelId))
            count += state.countStartOver;
        return count;
    }
};

int RoundedTime(float seconds) {
    return RoundToNearestInt(seconds, 10);
}

Json ScreenPrevious(const PlacementStartPuzzle& placement) {
    if (placement.placementParam.empty()) return placement.placement;
    Json map = Json::Object();
    map[placement.placement] = placement.placementParam;
    return map;
}

struct EventAnalyticLevelStarted {
    std::string EventId = "event_puzzle_started";
    EventLevelStarted event;
    std::string lifecycle;
    Json level;
    std::string puzzleClass;
    int rewardCoins = 0;
    int startNumber = 0;

    EventAnalyticLevelStarted(const EventLevelStarted& started, const LevelFacts& facts)
        : event(started),
          lifecycle(started.stateProgress.progress > 0 && started.stateProgress.progress < 1 ? "continue"
                                                                                             : "started"),
          level(ParamMap({{KeyAnalyticGame::PuzzleID, started.levelId},
                          {"count", started.stateProgress.countOpened},
                          {KeyAnalyticGame::CountPieces, started.optionsSetupPuzzle.CountPieces()},
                          {KeyAnalyticGame::Rotation, GetKeyOnOff(started.optionsSetupPuzzle.modeRotation)},
                          {KeyAnalyticTerms::Type, facts.PuzzleType(started.modelLevel)},
                          {"balance_current", facts.Balance()},
                          {"tag", LevelFacts::Tags(started.modelLevel)},
                          {"screen_previous", ScreenPrevious(started.placement)}})),
          puzzleClass(LevelFacts::PuzzleClass(started.modelLevel)),
          rewardCoins(facts.RewardCoins(started.optionsSetupPuzzle)),
          startNumber(facts.CountStartOver(started.levelId)) {}

    void BuildEvent(ContainerEventParams& container) const {
        container.SetParam(lifecycle, level)
            .SetParam("location_from", event.placement.placement)
            .SetParam("method", "free")
            .SetParam("open_number", event.stateProgress.countOpened)
            .SetParam("puzzle_class", puzzleClass)
            .SetParam("puzzle_number", event.levelId)
            .SetParam("puzzle_size", event.optionsSetupPuzzle.CountPieces())
            .SetParam("reward_coins", rewardCoins)
            .SetParam("rotate", event.optionsSetupPuzzle.modeRotation)
            .SetParam("start_number", startNumber);
    }
};

struct EventAnalyticLevelPuzzleStartedRow {
    static constexpr auto EventId = "puzzle_started";
    void BuildEvent(ContainerEventParams&) const {}
};

struct EventAnalyticLevelPuzzleStepSolved {
    std::string EventId;
    std::string parameter;
    Json level;

    EventAnalyticLevelPuzzleStepSolved(const EventLevelStepSolved& solved, const LevelFacts& facts)
        : EventId(fmt::format("event_puzzle_solved_{}_percent", solved.progressStep)),
          parameter(fmt::format("solved_{}_percent", solved.progressStep)),
          level(ParamMap({{KeyAnalyticGame::PuzzleID, solved.levelId},
                          {"count", solved.stateProgress.countOpened},
                          {KeyAnalyticGame::CountPieces, solved.optionsSetupPuzzle.CountPieces()},
                          {KeyAnalyticGame::Rotation, GetKeyOnOff(solved.optionsSetupPuzzle.modeRotation)},
                          {"time_sec", RoundedTime(solved.stateProgress.timeSec)},
                          {KeyAnalyticTerms::Type, facts.PuzzleType(solved.modelLevel)},
                          {"balance_current", facts.Balance()}})) {}

    void BuildEvent(ContainerEventParams& container) const { container.SetParam(parameter, level); }
};

/// Reads the finished run, which the game has moved into the fields that end in "Last".
struct EventAnalyticLevelCompleted {
    std::string EventId = "event_puzzle_completed";
    EventLevelCompleted event;
    Json level;
    std::string puzzleClass;
    int rewardCoins = 0;
    int startNumber = 0;

    EventAnalyticLevelCompleted(const EventLevelCompleted& completed, const LevelFacts& facts)
        : event(completed),
          level(ParamMap({{KeyAnalyticGame::PuzzleID, completed.levelId},
                          {"count", completed.stateProgress.countOpenedLast},
                          {KeyAnalyticGame::CountPieces, completed.optionsSetupPuzzle.CountPieces()},
                          {KeyAnalyticGame::Rotation, GetKeyOnOff(completed.optionsSetupPuzzle.modeRotation)},
                          {KeyAnalyticTerms::Type, facts.PuzzleType(completed.modelLevel)},
                          {"balance_current", facts.Balance()},
                          {"tag", LevelFacts::Tags(completed.modelLevel)},
                          {"time_sec", RoundedTime(completed.stateProgress.timeSecLast)}})),
          puzzleClass(LevelFacts::PuzzleClass(completed.modelLevel)),
          rewardCoins(facts.RewardCoins(completed.optionsSetupPuzzle)),
          startNumber(facts.CountStartOver(completed.levelId)) {}

    void BuildEvent(ContainerEventParams& container) const {
        container.SetParam("finished", level)
            .SetParam("complete_time", RoundedTime(event.stateProgress.timeSecLast))
            .SetParam("open_number", event.stateProgress.countOpenedLast)
            .SetParam("puzzle_class", puzzleClass)
            .SetParam("puzzle_size", event.optionsSetupPuzzle.CountPieces())
            .SetParam("puzzle_number", event.levelId)
            .SetParam("reward_coins", rewardCoins)
            .SetParam("rotate", event.optionsSetupPuzzle.modeRotation)
            .SetParam("start_number", startNumber);
    }
};

struct EventAnalyticLevelPuzzleCompletedRow {
    static constexpr auto EventId = "puzzle_finished";
    void BuildEvent(ContainerEventParams&) const {}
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
          _facts{conditionLevelPurchased, conditionLevelFree, servicePuzzleReward, serviceLevelProgress,
                 serviceWallet},
          _serviceLevelStatistics(serviceLevelStatistics),
          _serviceAnalyticUserProperty(serviceAnalyticUserProperty) {}

    Task<> InitializeProject() override {
        _eventBus.Register<EventLevelStarted>({this, &ControllerAnalyticPuzzleLifecycle::OnLevelStarted})
            .Detach();
        _eventBus.Register<EventLevelCompleted>({this, &ControllerAnalyticPuzzleLifecycle::OnLevelCompleted})
            .Detach();
        _eventBus
            .Register<EventLevelStepSolved>({this, &ControllerAnalyticPuzzleLifecycle::OnLevelStepSolved})
            .Detach();
        const StateLevelStatistics statistics = _serviceLevelStatistics.GetState();
        UpdateLevelStartedUserProperty(statistics);
        UpdateLevelCompleteUserProperty(statistics);
        return {};
    }

private:
    void OnLevelStarted(const EventLevelStarted& event) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelStarted(event, _facts));
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleStartedRow{});
        UpdateLevelStartedUserProperty(_serviceLevelStatistics.GetState());
    }

    void OnLevelStepSolved(const EventLevelStepSolved& event) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleStepSolved(event, _facts));
    }

    void OnLevelCompleted(const EventLevelCompleted& event) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelPuzzleCompletedRow{});
        _serviceAnalyticEvents.SendEvent(EventAnalyticLevelCompleted(event, _facts));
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
    LevelFacts _facts;
    IServiceLevelStatistics& _serviceLevelStatistics;
    IServiceAnalyticUserProperty& _serviceAnalyticUserProperty;
};

}  // namespace

void InstallerAnalyticsLevelLifecycle::Install(Container& container) {
    BindEventConversionHandlerMessage<EventLevelCompleted>(container,
                                                           KeyAnalyticEventConversion::EventLevelCompleted);
}

void InstallerInitializableAnalyticsLevelLifecycle::Install(Container& container) {
    BindInitializableProject<ControllerAnalyticPuzzleLifecycle>(container);
}

}  // namespace jigsaw::inline features
