// Questions about a level's saved progress.
#pragma once

#include <optional>

#include "engine/di/installer.hpp"
#include "events/conditions/condition.hpp"
#include "levels/model_level.hpp"
#include "levels/state_level_progress.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline levels {
class IServiceLevelProgress;
}

namespace jigsaw::inline features {

class IProviderOptionsSetupPuzzle;

/// Completed at least once in some set-up, even if that was cleared since.
class IConditionLevelCompleted : public ICondition<ModelLevel> {};

class ConditionLevelCompleted final : public IConditionLevelCompleted {
public:
    explicit ConditionLevelCompleted(IServiceLevelProgress& progress) : _progress(progress) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override;

private:
    IServiceLevelProgress& _progress;
};

/// Some set-up is partly assembled.
class IConditionLevelInProgress : public ICondition<ModelLevel> {};

class ConditionLevelInProgress final : public IConditionLevelInProgress {
public:
    explicit ConditionLevelInProgress(IServiceLevelProgress& progress) : _progress(progress) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override;

private:
    IServiceLevelProgress& _progress;
};

/// Nothing is assembled, and the set-up was never completed or has been cleared.
class IConditionLevelStateNotStarted : public ICondition<StateLevelProgress> {};

class ConditionLevelStateNotStarted final : public IConditionLevelStateNotStarted {
public:
    bool IsSatisfiedBy(const StateLevelProgress& state) const override;
};

/// Picks one saved state of a level. Each consumer binds the provider that it wants for itself.
class IProviderStateLevel {
public:
    virtual ~IProviderStateLevel() = default;
    virtual std::optional<StateLevelProgress> TryGetState(const ModelLevel& level) const = 0;
};

/// The completed state with the most pieces. Cuttings that the game no longer has do not count.
class ProviderStateLevelCompleted final : public IProviderStateLevel {
public:
    ProviderStateLevelCompleted(IServiceLevelProgress& progress, IProviderOptionsSetupPuzzle& options)
        : _progress(progress), _options(options) {}

    std::optional<StateLevelProgress> TryGetState(const ModelLevel& level) const override;

private:
    IServiceLevelProgress& _progress;
    IProviderOptionsSetupPuzzle& _options;
};

/// The first state that is begun and unfinished.
class ProviderStateLevelProgress final : public IProviderStateLevel {
public:
    explicit ProviderStateLevelProgress(IServiceLevelProgress& progress) : _progress(progress) {}

    std::optional<StateLevelProgress> TryGetState(const ModelLevel& level) const override;

private:
    IServiceLevelProgress& _progress;
};

struct InstallerConditionsLevelProgress : FeatureInstaller<InstallerConditionsLevelProgress> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
