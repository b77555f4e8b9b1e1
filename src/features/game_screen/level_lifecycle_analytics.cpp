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

    /// The entries that a level's map opens with in every event: the level, the openings counted, its size
    /// and its rotation.
    static Json Level(const EventLevel& event, int countOpened) {
        return ParamMap({{KeyAnalyticGame::PuzzleID, event.levelId},
                         {"count", countOpened},
                         {KeyAnalyticGame::CountPieces, event.optionsSetupPuzzle.CountPieces()},
                         {KeyAnalyticGame::Rotation, GetKeyOnOff(event.optionsSetupPuzzle.modeRotation)}});
    }

    /// What kind of level it is and the coins that the player holds, which follow in every map.
    void AddStanding(Json& level, const ModelLevel& model) const {
        level[KeyAnalyticTerms::Type] = PuzzleType(model);
        level["balance_current"] = Balance();
    }
};

/// What the start and the end of a run share: the level's map up to its tags, and the run's facts that the
/// events give beside it. Each event adds the rest in its own order.
struct LevelRun {
    Json level;
    std::string puzzleClass;
    int rewardCoins = 0;
    int startNumber = 0;

    LevelRun(const EventLevel& event, int countOpened, const LevelFacts& facts)
        : level(LevelFacts::Level(event, countOpened)),
          puzzleClass(LevelFacts::PuzzleClass(event.modelLevel)),
          rewardCoins(facts.RewardCoins(event.optionsSetupPuzzle)),
          startNumber(facts.CountStartOver(event.levelId)) {
        facts.AddStanding(level, event.modelLevel);
        level["tag"] = LevelFacts::Tags(event.modelLevel);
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
    LevelRun run;

    EventAnalyticLevelStarted(const EventLevelStarted& started, const LevelFacts& facts)
        : event(started),
          lifecycle(started.stateProgress.progress > 0 && started.stateProgress.progress < 1 ? "continue"
                                                                                             : "started"),
          run(started, started.stateProgress.countOpened, facts) {
        run.level["screen_previous"] = ScreenPrevious(started.placement);
    }

    void BuildEvent(ContainerEventParams& container) const {
        container.SetParam(lifecycle, run.level)
            .SetParam("location_from", event.placement.placement)
            .SetParam("method", "free")
            .SetParam("open_number", event.stateProgress.countOpened)
            .SetParam("puzzle_class", run.puzzleClass)
            .SetParam("puzzle_number", event.levelId)
            .SetParam("puzzle_size", event.optionsSetupPuzzle.CountPieces())
            .SetParam("reward_coins", run.rewardCoins)
            .SetParam("rotate", event.optionsSetupPuzzle.modeRotation)
            .SetParam("start_number", run.startNumber);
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
          level(LevelFacts::Level(solved, solved.stateProgress.countOpened)) {
        level["time_sec"] = RoundedTime(solved.stateProgress.timeSec);
        facts.AddStanding(level, solved.modelLevel);
    }

    void BuildEvent(ContainerEventParams& container) const { container.SetParam(parameter, level); }
};

/// Reads the finished run, which the game has moved into the fields that end in "Last".
struct EventAnalyticLevelCompleted {
    std::string EventId = "event_puzzle_completed";
    EventLevelCompleted event;
    LevelRun run;

    EventAnalyticLevelCompleted(const EventLevelCompleted& completed, const LevelFacts& facts)
        : event(completed), run(completed, completed.stateProgress.countOpenedLast, facts) {
        run.level["time_sec"] = RoundedTime(completed.stateProgress.timeSecLast);
    }

    void BuildEvent(ContainerEventParams& container) const {
        container.SetParam("finished", run.level)
            .SetParam("complete_time", RoundedTime(event.stateProgress.timeSecLast))
            .SetParam("open_number", event.stateProgress.countOpenedLast)
            .SetParam("puzzle_class", run.puzzleClass)
            .SetParam("puzzle_size", event.optionsSetupPuzzle.CountPieces())
            .SetParam("puzzle_number", event.levelId)
            .SetParam("reward_coins", run.rewardCoins)
            .SetParam("rotate", event.optionsSetupPuzzle.modeRotation)
            .SetParam("start_number", run.startNumber);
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
