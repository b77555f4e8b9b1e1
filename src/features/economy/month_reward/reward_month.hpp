// The month reward: a track of coin rewards for each month of daily puzzles. A month's progress is the share
// of its daily puzzles that were ever completed; a part is reached once the progress is at its threshold, and
// the player claims every reached and unpaid part of every known month at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// One paid part, by its threshold.
struct StateRewardMonth {
    int progressPercent = 0;
    bool received = false;

    static void Describe(Fields<StateRewardMonth>& fields);
};

struct KeyStorageRewardMonth {
    static constexpr std::string_view StateRewardMonth = "StateRewardMonth";
};

/// The paid parts of one month, under its key ("06_24") within "StateRewardMonth".
struct StateRewardMonthOverall {
    /// In the order they were paid; none before the first payment.
    std::optional<std::vector<StateRewardMonth>> rewards;
    /// Kept as it was read; the game neither sets nor reads it.
    bool received = false;

    StateRewardMonth GetStateOrDefault(int progressPercent) const;
    /// A threshold that has an entry keeps it.
    void SetReceivedAtProgress(int progressPercent, bool value);

    static void Describe(Fields<StateRewardMonthOverall>& fields);
};

struct ModelRewardMonthPart {
    std::string Key;
    int ProgressPercent = 0;
    bool Received = false;
    bool Achieved = false;
    CurrencyReward CurrencyReward;
};

/// The default value stands for a month that is not known.
struct ModelRewardMonth {
    std::string Key;
    float Progress = 0;
    /// Every part received; also for none.
    bool Received = false;
    /// One a configured part, in configuration order.
    std::vector<ModelRewardMonthPart> Rewards;
};

/// The parts that one claim pays, in a list of the shared pool that goes back when the container is done.
class ContainerRewardsMonthToApply {
public:
    ContainerRewardsMonthToApply();
    ContainerRewardsMonthToApply(ContainerRewardsMonthToApply&&) noexcept = default;
    ContainerRewardsMonthToApply& operator=(ContainerRewardsMonthToApply&&) noexcept = default;
    ~ContainerRewardsMonthToApply();

    std::vector<ModelRewardMonthPart>& Rewards() { return *_rewards; }
    const std::vector<ModelRewardMonthPart>& Rewards() const { return *_rewards; }

private:
    std::shared_ptr<std::vector<ModelRewardMonthPart>> _rewards;
};

class IServiceRewardMonth {
public:
    virtual ~IServiceRewardMonth() = default;

    virtual bool IsActiveRewardMonth() const = 0;
    virtual ModelRewardMonth GetRewardMonth(std::string_view key) = 0;
    /// Every reached and unpaid part, month by month.
    virtual ContainerRewardsMonthToApply GetContainerRewardsToApply() = 0;
    /// Records each part as paid, in the container's order.
    virtual void SetRewardsApplied(const ContainerRewardsMonthToApply& container) = 0;
    virtual bool HasRewardsToApply() = 0;
};

class ICommandRewardMonthApply {
public:
    virtual ~ICommandRewardMonthApply() = default;

    /// The reward is on, and a part is waiting.
    virtual bool ShouldInvoke() = 0;
    /// Pays every waiting part as one reward of coins, and records them; asks nothing first.
    virtual CurrencyReward Invoke(const OptionsWalletChange& options) = 0;
};

/// Into the project's container, after the level services.
struct InstallerRewardMonthCore : FeatureInstaller<InstallerRewardMonthCore> {
    void InstallBindings(Container& container);
};

/// The last step of stage 5 of the start-up.
struct InstallerInitializableRewardMonth : FeatureInstaller<InstallerInitializableRewardMonth> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
