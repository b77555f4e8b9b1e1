// The daily reward calendar: a short run of days, each paying coins once. It moves to the next day only when
// the current one was claimed and the player comes back exactly `dayStep` calendar days after that claim, and
// starts again at day 1 on the first launch, after too long away, and after the last day.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/event.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "events/conditions/condition.hpp"
#include "features/wallet/coin_amount.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct ModelDailyReward {
    CoinAmount coins;

    static void Describe(Fields<ModelDailyReward>& fields);
};

/// One day of the calendar. The days are expected to be 1, 2, ... in list order.
struct ConfigOptionDailyReward {
    int day = 0;
    ModelDailyReward modelLevelReward;

    static void Describe(Fields<ConfigOptionDailyReward>& fields);
};

/// "vq_daily_rewards"
struct ConfigDailyReward {
    /// Puzzles completed overall before the dialog is offered.
    int minLevelsCompleted = 0;

    /// The calendar, one entry per day in day order: as the remote document gives it, never changed here.
    const std::vector<ConfigOptionDailyReward>& MapItems() const& { return _mapItems; }
    /// Of a configuration read for the moment, as a loop over `Value().MapItems()` reads it.
    std::vector<ConfigOptionDailyReward> MapItems() && { return std::move(_mapItems); }

    static void Describe(Fields<ConfigDailyReward>& fields);

private:
    std::vector<ConfigOptionDailyReward> _mapItems;
};

/// How the calendar moves on; set where it is installed.
struct ConfigResetDailyReward {
    /// Calendar days from a claim to the date on which the next day opens.
    int dayStep = 1;
    /// Days beyond that date that are tolerated before the calendar starts again.
    int maxDayPassed = 0;
};

struct KeyStorageStateDailyReward {
    static constexpr std::string_view KeySmartState = "StateDailyReward";
};

/// Saved under "StateDailyReward". Nothing stored reads as all zero and never started.
struct StateDailyRewardProgress {
    /// From 1; 0 before the first start.
    int current = 0;
    /// Of the last claim, or of the last restart, by the device's clock.
    DateTime DateLastClaim;
    /// The days claimed since the last restart, in claim order.
    std::optional<std::vector<int>> claimedRewards;

    int GetClaimedRewardCount() const {
        return claimedRewards ? static_cast<int>(claimedRewards->size()) : 0;
    }
    bool IsClaimed(int day) const;

    static void Describe(Fields<StateDailyRewardProgress>& fields);
};

struct ModelItemDailyReward {
    int day = 0;
    int reward = 0;

    bool operator==(const ModelItemDailyReward&) const = default;
};

/// Whether the calendar starts again at day 1. Asked in binding order; the first that holds wins.
class IConditionStateDailyRewardReset : public Condition<StateDailyRewardProgress> {};

/// Whether the claimed current day may give way to the next.
class IConditionNextRewardAvailable : public Condition<StateDailyRewardProgress> {};

class IServiceStateDailyReward {
public:
    virtual ~IServiceStateDailyReward() = default;

    virtual void Initialize() = 0;
    virtual int GetCurrentDay() const = 0;
    /// Restarts the calendar or moves it on by one day at most.
    virtual void UpdateState() = 0;
    virtual bool IsClaimed(int day) const = 0;
    /// A day claimed already is left as it is, date and all.
    virtual void ClaimDay(int day) = 0;

    /// After every update and claim.
    Event<> OnChanged;
};

class IProviderDailyRewardItems {
public:
    virtual ~IProviderDailyRewardItems() = default;

    /// In calendar order, as configured now.
    virtual std::vector<ModelItemDailyReward> Provide() = 0;
    /// By position from 1, not by the entry's own day; empty past the end.
    virtual std::optional<ModelItemDailyReward> GetModelItemDailyReward(int id) = 0;
};

/// Into the project's container.
struct InstallerDailyRewardsCore
    : FeatureInstaller<InstallerDailyRewardsCore, const ConfigResetDailyReward&> {
    void InstallBindings(Container& container, const ConfigResetDailyReward& config);
};

/// A step of stage 5 of the start-up: brings the calendar up to date.
struct InstallerInitializableDailyRewardsCore : FeatureInstaller<InstallerInitializableDailyRewardsCore> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features

template <>
struct std::hash<jigsaw::ModelItemDailyReward> {
    std::size_t operator()(const jigsaw::ModelItemDailyReward& item) const noexcept {
        return std::hash<std::int64_t>{}((std::int64_t{item.day} << 32) ^
                                         static_cast<std::uint32_t>(item.reward));
    }
};
