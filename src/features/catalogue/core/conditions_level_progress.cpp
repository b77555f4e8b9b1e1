/*
 * Answers questions about saved progress. The level conditions and the state providers read a
 * level's saved states afresh at each call and keep nothing between calls, whereas the not-started
 * condition judges the single state it is given. The installer binds the three conditions; the
 * state providers are left to their consumers.
 */
#include "features/catalogue/core/conditions_level_progress.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "levels/service_level_progress.hpp"

namespace jigsaw::inline features {

bool ConditionLevelCompleted::IsSatisfiedBy(const ModelLevel& level) const {
    return std::ranges::any_of(_progress.GetAllStatesProgress(level.id), &StateLevelProgress::everCompleted);
}

bool ConditionLevelInProgress::IsSatisfiedBy(const ModelLevel& level) const {
    return std::ranges::any_of(_progress.GetAllStatesProgress(level.id), [](const StateLevelProgress& state) {
        // Both ends are excluded: 0.5 counts, 0 and 1 do not.
        return state.progress > 0 && state.progress < 1;
    });
}

bool ConditionLevelStateNotStarted::IsSatisfiedBy(const StateLevelProgress& state) const {
    return state.progress == 0 && (!state.everCompleted || state.clearedState);
}

std::optional<StateLevelProgress> ProviderStateLevelCompleted::TryGetState(const ModelLevel& level) const {
    std::optional<StateLevelProgress> best;
    int mostPieces = 0;
    for (const StateLevelProgress& state : _progress.GetAllStatesProgress(level.id)) {
        const int countPieces = _options.GetCountPiecesForCuttingId(state.cuttingId);
        // On a tie the earlier state stays: of counts 100, 200 and 200 the first 200 wins. A count
        // of 0 is never chosen.
        if (!state.everCompleted || countPieces <= mostPieces) continue;
        best = state;
        mostPieces = countPieces;
    }
    return best;
}

std::optional<StateLevelProgress> ProviderStateLevelProgress::TryGetState(const ModelLevel& level) const {
    for (const StateLevelProgress& state : _progress.GetAllStatesProgress(level.id)) {
        // A state with progress 1 also qualifies while completedCurrent is false.
        if (state.progress > 0 && !state.completedCurrent) return state;
    }
    return std::nullopt;
}

void InstallerConditionsLevelProgress::InstallBindings(Container& container) {
    container.Bind<ConditionLevelCompleted>().As<IConditionLevelCompleted, ConditionLevelCompleted>();
    container.Bind<ConditionLevelInProgress>().As<IConditionLevelInProgress>();
    container.Bind<ConditionLevelStateNotStarted>().As<IConditionLevelStateNotStarted>();
}

}  // namespace jigsaw::inline features
