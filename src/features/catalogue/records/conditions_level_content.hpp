// The conditions behind the player's list of puzzles that are not started.
#pragma once

#include "engine/di/installer.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class IConditionLevelPurchased;

/// The player has made the level their own and has nothing to show for it: it was opened or cleared in some
/// set-up that stands at 0 %, or else bought and never played. An untouched free level is not one.
class ConditionLevelNotStarted final : public ICondition<ModelLevel> {
public:
    ConditionLevelNotStarted(IServiceLevelProgress& progress, IConditionLevelPurchased& purchased,
                             IConditionLevelStateNotStarted& stateNotStarted)
        : _progress(progress), _purchased(purchased), _stateNotStarted(stateNotStarted) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override;

private:
    IServiceLevelProgress& _progress;
    IConditionLevelPurchased& _purchased;
    IConditionLevelStateNotStarted& _stateNotStarted;
};

/// The player has removed the level from their lists.
class IConditionLevelHidden : public ICondition<ModelLevel> {};

class ConditionLevelHidden final : public IConditionLevelHidden {
public:
    explicit ConditionLevelHidden(IServiceLevelProgress& progress) : _progress(progress) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override;

private:
    IServiceLevelProgress& _progress;
};

struct InstallerLevelsContentCore : FeatureInstaller<InstallerLevelsContentCore> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
