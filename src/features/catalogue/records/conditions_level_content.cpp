/*
 * Decides from the saved progress, and from purchases where no play is recorded, whether a level
 * counts as not started, and reads the player's hidden flag for a level.
 */
#include "features/catalogue/records/conditions_level_content.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "levels/service_level_progress.hpp"

namespace jigsaw::inline features {
namespace {

/// Wider than `StateLevelProgress::IsEmpty`: a mere opening, or the choice of rotation, is stored but is no
/// play.
bool ShowsNoPlay(const StateLevelProgress& state) {
    // A single sign of play is enough to fail this: 0 progress with 12 seconds on the clock is
    // play, and so is a cleared run.
    return !state.everCompleted && state.progress == 0 && state.timeSec == 0 && state.timeSecLast == 0 &&
           !state.clearedState;
}

}  // namespace

bool ConditionLevelNotStarted::IsSatisfiedBy(const ModelLevel& level) const {
    std::vector<StateLevelProgress> played = _progress.GetAllStatesProgress(level.id);
    std::erase_if(played, ShowsNoPlay);
    // With no played set-up left the purchase alone decides, which keeps untouched free levels
    // out.
    if (played.empty()) return _purchased.IsSatisfiedBy(level);
    // One matching set-up is enough, even if another is further on.
    return std::ranges::any_of(played, std::cref(_stateNotStarted));
}

bool ConditionLevelHidden::IsSatisfiedBy(const ModelLevel& level) const {
    return _progress.GetStateHidden(level.id);
}

void InstallerLevelsContentCore::InstallBindings(Container& container) {
    container.Bind<ConditionLevelNotStarted>();
    container.Bind<ConditionLevelHidden>().As<IConditionLevelHidden>();
}

}  // namespace jigsaw::inline features
