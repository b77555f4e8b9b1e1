// What the final screen knows of the puzzle's reward: the basic coins, the balance before them, and the
// further reward that it offers. Its labels and conditions read these records.
#pragma once

#include <string>
#include <vector>

#include "engine/di/installer.hpp"
#include "features/economy/puzzle_reward/puzzle_reward.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

struct ComponentContextLevelRewardBasic : IComponentContextViewModel {
    features::ModelLevelReward ModelLevelReward;
};

/// The further reward as offered, and whether it was claimed on this screen.
struct ComponentContextLevelRewardAdditional : IComponentContextViewModel {
    std::string KeyRewardAdditional;
    OptionsApplyRewardAdditional OptionsApplyReward;
    /// Empty while the amount is not known, or when there is nothing to pay.
    features::CurrencyReward CurrencyReward;
    bool Claimed = false;
};

struct ComponentContextLevelRewardAdditionalAddAmount : IComponentContextViewModel {
    ModelLevelReward ModelLevelRewardAdd;
};

struct ComponentContextLevelRewardAdditionalMultiplied : IComponentContextViewModel {
    ConfigRewardMultiplied ConfigPuzzleRewardMultiplier;
};

struct ComponentContextLevelRewardAdditionalRoulette : IComponentContextViewModel {
    std::vector<ConfigRewardRouletteSector> Sectors;
    /// All zero until the wheel is spun.
    ConfigRewardRouletteSector SectorReward;
};

class IBuilderContextPuzzleReward {
public:
    virtual ~IBuilderContextPuzzleReward() = default;

    /// Call it after the basic reward was paid: the balance before it is worked out from the wallet.
    virtual void Build(IContextViewModel& context, const OptionsSetupPuzzle& options,
                       const std::string& keyRewardAdditional) = 0;
};

class IProviderLabelLevelReward {
public:
    virtual ~IProviderLabelLevelReward() = default;

    /// "Reward:  (coin) 20"
    virtual std::string GetLabel(int coins) const = 0;
};

/// Into the project's container, for the final screen and the screens that it opens.
struct InstallerGamePuzzleRewardUi : FeatureInstaller<InstallerGamePuzzleRewardUi> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
