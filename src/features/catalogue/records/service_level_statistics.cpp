/*
 * Keeps running totals of started and completed levels, split by piece count and by daily levels,
 * and offers them to the conditions of conversion events. Level events come in through a handler
 * that calls the service, which reads the saved state, changes a copy and stores it whole. At
 * start-up a separate step fills in the counts by pieces from the progress records when the save
 * has none. That step has to come before the first new completion is recorded, because a filled
 * map makes it stop.
 */
#include "features/catalogue/records/service_level_statistics.hpp"

#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "services/analytics/conversion/handler_build_event_conversion_context.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {
namespace {

class HandlerLevelEventsStatistics final : public IHandlerLevelEvents {
public:
    explicit HandlerLevelEventsStatistics(IServiceLevelStatistics& statistics) : _statistics(statistics) {}

    // The options are dropped here because starts are not split by size, unlike completions.
    void StartLevel(const ModelLevel& level, const OptionsSetupPuzzle&, const StateLevelProgress&) override {
        _statistics.AddLevelStarted(level.id);
    }

    void CompleteLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                       const StateLevelProgress&) override {
        _statistics.AddLevelCompleted(level.id, options);
    }

private:
    IServiceLevelStatistics& _statistics;
};

class HandlerBuildEventConversionContextLevels final : public IHandlerBuildEventConversionContext {
public:
    explicit HandlerBuildEventConversionContextLevels(IServiceLevelStatistics& statistics)
        : _statistics(statistics) {}

    void Build(LuaVariables& context) override {
        // Builds a new snapshot on each call, so the conditions see the counts as they stand when
        // the event is built.
        context[KeyAnalyticEventConversionLevels::StateLevels] = CreateStateConversionLevels();
    }

private:
    StateConversionLevels CreateStateConversionLevels() const {
        // A local copy, so its map can be moved out below without touching the saved state.
        StateLevelStatistics state = _statistics.GetState();
        return {.countCompletedOverall = state.countCompletedOverall,
                .countCompletedDaily = state.countCompletedDaily,
                .minSize = state.minSize,
                .maxSize = state.maxSize,
                .countStartedOverall = state.countStartedOverall,
                .countLevelsCompletedByPieces = std::move(state.MapCountLevelsCompletedByPieces)};
    }

    IServiceLevelStatistics& _statistics;
};

// Rebuilds the counts by pieces from the levels' progress; the other totals in the state pass
// through unchanged.
class ControllerMigrateLevelStatisticsCompleted final : public IInitializableProject {
public:
    ControllerMigrateLevelStatisticsCompleted(IServiceLevelProgress& progress,
                                              IProviderModelsLevels& levelsCompleted,
                                              IProviderOptionsSetupPuzzle& options,
                                              IServiceLevelStatistics& statistics)
        : _progress(progress),
          _levelsCompleted(levelsCompleted),
          _options(options),
          _statistics(statistics) {}

    Task<> InitializeProject() override {
        TryMigrateData();
        // The work is already finished when the task is returned; nothing is left to await.
        return {};
    }

private:
    void TryMigrateData() {
        StateLevelStatistics state = _statistics.GetState();
        auto& byPieces = state.MapCountLevelsCompletedByPieces;
        // An absent map and an empty one are treated alike, so a player without completions goes
        // through the walk again at the next start. One entry is enough to stop it, which keeps
        // counts added since from being overwritten.
        if (byPieces && !byPieces->empty()) return;

        // The reference byPieces points into state, so this assignment fills the state that is
        // saved next.
        byPieces = CountCompletedByPieces();
        _statistics.SetState(std::move(state));
    }

    OrderedMap<int, int> CountCompletedByPieces() const {
        OrderedMap<int, int> counts;
        _levelsCompleted.Provide().ForEach([&](const ModelLevel& level) {
            for (const StateLevelProgress& state : _progress.GetAllStatesProgress(level.id)) {
                // The flag tells that a set-up was completed, not how often, so each set-up adds
                // one. Two levels completed at 100 pieces, one of them also at 36, give 2 for 100
                // and 1 for 36. The sum can therefore be lower than countCompletedOverall, which
                // counts repeats.
                if (state.everCompleted) ++counts[_options.GetCountPiecesForCuttingId(state.cuttingId)];
            }
        });
        return counts;
    }

    IServiceLevelProgress& _progress;
    IProviderModelsLevels& _levelsCompleted;
    IProviderOptionsSetupPuzzle& _options;
    IServiceLevelStatistics& _statistics;
};

}  // namespace

// These short names belong to the saved format and must stay distinct and unchanged for existing
// saves to keep their counts.
void StateLevelStatistics::Describe(Fields<StateLevelStatistics>& fields) {
    fields("co", &StateLevelStatistics::countCompletedOverall);
    fields("cd", &StateLevelStatistics::countCompletedDaily);
    fields("ms", &StateLevelStatistics::minSize);
    fields("xs", &StateLevelStatistics::maxSize);
    fields("cs", &StateLevelStatistics::countStartedOverall);
    fields("clcbp", &StateLevelStatistics::MapCountLevelsCompletedByPieces);
}

void ServiceLevelStatistics::AddLevelCompleted(std::string_view levelId, const OptionsSetupPuzzle& options) {
    // The event handler passes on just the id, so the level is looked up again to learn its type.
    const bool daily = _serviceLevels.GetModelLevel(levelId).IsOfType(KeyLevelType::Daily);
    StateLevelStatistics state = GetState();
    const int countPieces = options.CountPieces();

    auto& byPieces = state.MapCountLevelsCompletedByPieces;
    // A save without the map gets an empty one here, since the increment below needs a map to work
    // on.
    if (!byPieces) byPieces.emplace();
    ++(*byPieces)[countPieces];

    ++state.countCompletedOverall;
    // A daily level counts in both totals, so the daily count is a part of the overall one and
    // must not be added to it.
    if (daily) ++state.countCompletedDaily;
    UpdateLevelSizes(state, countPieces);
    // A single write at the end stores the totals, the sizes and the map together, so they stay in
    // step.
    SetState(std::move(state));
}

void ServiceLevelStatistics::UpdateLevelSizes(StateLevelStatistics& state, int countPieces) {
    // Here 0 means that no size is known yet. Without that test the minimum would stay 0, as no
    // piece count is below it. From 0 and 0, completing 100 pieces gives 100 and 100; completing
    // 36 next lowers the minimum to 36 and leaves the maximum at 100.
    if (state.minSize == 0 || state.minSize > countPieces) state.minSize = countPieces;
    if (state.maxSize == 0 || state.maxSize < countPieces) state.maxSize = countPieces;
}

// The id is not used: starts are kept as one total, so opening the same level twice adds two.
void ServiceLevelStatistics::AddLevelStarted(std::string_view) {
    StateLevelStatistics state = GetState();
    ++state.countStartedOverall;
    SetState(std::move(state));
}

void InstallerLevelStatistics::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateLevelStatistics>(
        container, KeyStorageLevelStatistics::KeySmartState);
    // The second interface gives readers of the completed count access without the rest of the
    // service.
    container.Bind<ServiceLevelStatistics>().As<IServiceLevelStatistics, IProviderCountLevelsCompleted>();
    DiExtensionsEventConversion::BindEventConversionHandlerBuildContext<
        HandlerBuildEventConversionContextLevels>(container);
    container.Bind<HandlerLevelEventsStatistics>().As<IHandlerLevelEvents>();
}

void InstallerInitializableLevelStatistics::InstallBindings(Container& stage) {
    // Restricted to the migration, so the set of completed levels does not become the provider for
    // other consumers in the stage. The statistics service itself is bound by
    // InstallerLevelStatistics, whose bindings must be reachable from here.
    DiExtensions::BindProviderLevelsCompleted(stage).OnlyFor<ControllerMigrateLevelStatisticsCompleted>();
    DiExtensions::BindInitializableProject<ControllerMigrateLevelStatisticsCompleted>(stage);
}

}  // namespace jigsaw::inline features
