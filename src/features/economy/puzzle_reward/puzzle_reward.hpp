// The coins that a finished puzzle pays, and the further reward that its final screen offers.
#pragma once

#include <string>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "features/wallet/coin_amount.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class ICommandShowRewardedAdFullScreen;

struct ModelLevelReward {
    CoinAmount coins;

    static void Describe(Fields<ModelLevelReward>& fields);
};

/// One entry of the table of basic rewards, for one piece count and rotation mode.
struct ConfigPuzzleOptionReward {
    int countPieces = 0;
    bool modeRotation = false;
    ModelLevelReward modelLevelReward;

    int CountPieces() const { return countPieces; }
    bool ModeRotation() const { return modeRotation; }

    static void Describe(Fields<ConfigPuzzleOptionReward>& fields);
};

struct ConfigPuzzleReward {
    std::vector<ConfigPuzzleOptionReward> rewards;

    static void Describe(Fields<ConfigPuzzleReward>& fields);
};

struct ConfigRewardMultiplied {
    int countPieces = 0;
    bool modeRotation = false;
    /// The whole reward is the basic one times this.
    int multiplier = 0;

    int CountPieces() const { return countPieces; }
    bool ModeRotation() const { return modeRotation; }

    static void Describe(Fields<ConfigRewardMultiplied>& fields);
};

struct ConfigRewardRouletteSector {
    int id = 0;
    float chancePercent = 0;
    ModelLevelReward reward;

    float Probability() const { return chancePercent / 100; }

    static void Describe(Fields<ConfigRewardRouletteSector>& fields);
};

struct KeyRewardAdditional {
    static constexpr auto Multiplier = "multiplier";
    static constexpr auto Extra = "extra";
    static constexpr auto Spin = "spin";
    /// Stands for every other kind: nothing further is offered.
    static constexpr auto None = "no_rewarded";
};

struct ConfigGamePuzzleRewardAdditional {
    /// One of `KeyRewardAdditional`; anything else offers no further reward.
    std::string typeRewardAdditional;
    /// Claims that need no ad, over the life of the installation.
    int countFreeRewardAppliesAvailable = 0;
    ModelLevelReward rewardAddAmount;
    std::vector<ConfigRewardMultiplied> rewardsAdditionalMultiplied;
    /// In the order of the wheel. The chances add up to 100.
    std::vector<ConfigRewardRouletteSector> rewardsRoulette;

    static void Describe(Fields<ConfigGamePuzzleRewardAdditional>& fields);
};

struct StatePuzzleRewardAdditional {
    int countFreeRewardApplies = 0;

    static void Describe(Fields<StatePuzzleRewardAdditional>& fields);
};

struct OptionsApplyRewardAdditional {
    bool ApplyRewardForFree = false;
};

class IServicePuzzleReward {
public:
    virtual ~IServicePuzzleReward() = default;

    /// The first entry for the set-up's piece count and rotation mode; 0 coins without one.
    virtual ModelLevelReward GetConfigPuzzleReward(const OptionsSetupPuzzle& options) const = 0;
};

class ICommandApplyPuzzleRewardBasic {
public:
    virtual ~ICommandApplyPuzzleRewardBasic() = default;

    /// Pays even a reward of 0, so that the wallet reports the change.
    virtual void ApplyRewardBasic(const OptionsSetupPuzzle& options) = 0;
};

class IServicePuzzleRewardAdditional {
public:
    virtual ~IServicePuzzleRewardAdditional() = default;

    virtual std::string GetKeyReward() const = 0;
    virtual int GetCountFreeRewardApplies() const = 0;
    virtual int GetCountFreeRewardAppliesAvailable() const = 0;
    virtual void SetRewardAppliedForFree() = 0;
    /// All zero when no entry fits the set-up.
    virtual ConfigRewardMultiplied GetConfigPuzzleRewardMultiplier(
        const OptionsSetupPuzzle& options) const = 0;
    virtual ModelLevelReward GetRewardAddAmount() const = 0;
    virtual std::vector<ConfigRewardRouletteSector> GetRewardsRoulette() const = 0;
};

class ICommandApplyPuzzleRewardAdditional {
public:
    virtual ~ICommandApplyPuzzleRewardAdditional() = default;

    static constexpr auto Placement = "rewarded_dialog_final_reward";

    /// A free claim always is; a paid one when its ad is.
    virtual bool IsReady(OptionsApplyRewardAdditional options) const = 0;
    /// Pays at once when free, and otherwise after a rewarded ad. Answers whether it paid.
    virtual Task<bool> ApplyReward(CurrencyReward reward, OptionsApplyRewardAdditional options) = 0;
};

/// Binds the tables, the saved count of free claims and the commands that pay, and pays the basic reward
/// of every completed level. Into the project's container.
struct InstallerGamePuzzleReward : FeatureInstaller<InstallerGamePuzzleReward> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
