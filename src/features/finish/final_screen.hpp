// The screen that follows a finished puzzle: its picture, its coins, and the way on to the next one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"
#include "levels/model_level.hpp"
#include "levels/state_level_progress.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ui {
class IContextViewModel;
}

namespace jigsaw::inline features {

class IBuilderContextPuzzleReward;
class IProviderOptionsSetupPuzzle;

/// What the final screen and the screens that it opens know: the level, its state as it was finished, its
/// set-up, and the rewards with the further one of that kind. A new one for each, so that no two share a
/// reward.
std::shared_ptr<IContextViewModel> MakeContextLevelFinished(ModelLevel modelLevel,
                                                            StateLevelProgress stateLevel,
                                                            const std::string& keyRewardAdditional,
                                                            IProviderOptionsSetupPuzzle& providerOptions,
                                                            IBuilderContextPuzzleReward& builderReward);

class ICommandShowScreenGameFinal {
public:
    virtual ~ICommandShowScreenGameFinal() = default;

    /// Ends once the screen is shown. Without a kind of further reward, the configured one is offered.
    virtual Task<> Invoke(ModelLevel modelLevel, StateLevelProgress stateLevel,
                          std::optional<std::string> keyRewardAdditional) = 0;
};

/// Into the project's container: the game scene's graph opens the screen, whose buttons may go to the main
/// scene.
struct InstallerScreenGameFinal : FeatureInstaller<InstallerScreenGameFinal, const Resource&> {
    explicit InstallerScreenGameFinal(const Resource& configViewModel) : configViewModel(configViewModel) {}

    void InstallBindings(Container& container);

    /// The screen's widget configuration.
    Resource configViewModel;
};

}  // namespace jigsaw::inline features
