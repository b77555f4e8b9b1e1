#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "features/wallet/service_wallet.hpp"

namespace jigsaw::inline features {

struct ConfigAppAds;

struct CurrencyReward {
    std::string keyCurrency;
    int count = 0;
    OptionsWalletChange optionsWalletChange;

    bool IsEmpty() const { return keyCurrency.empty(); }
    bool operator==(const CurrencyReward&) const = default;

    static void Describe(Fields<CurrencyReward>& fields);
};

/// Pays rewards. What a rewarded ad promises is saved before it shows, so that a game that is killed during
/// the ad pays at a later start. The promise of the ad that runs is kept apart from those of earlier ads that
/// were cut short: whatever becomes of the new ad, an earlier promise is paid once it is due, and only then.
class IServiceRewardInflow {
public:
    virtual ~IServiceRewardInflow() = default;

    /// Pays the promises that an earlier run left and that are due.
    virtual void Initialize() = 0;

    /// Promises the rewards of an ad that is about to show, from now. An unsettled promise of an earlier ad
    /// is paid if it is due, and otherwise kept to be paid when it is.
    virtual void AddRewardsStored(const std::vector<CurrencyReward>& rewards) = 0;
    /// Whether the running ad's promise is old enough to be paid without a report of the reward.
    virtual bool NeedApplyRewards() const = 0;
    /// Pays the running ad's promise and forgets it, and pays the earlier promises that are due.
    virtual void ApplyRewardsStored() = 0;
    /// Forgets the running ad's promise. Earlier promises stay.
    virtual void Cleanup() = 0;

    /// Both pay at once, and store nothing.
    virtual void ApplyRewards(const std::vector<CurrencyReward>& rewards) = 0;
    virtual void ApplyReward(const CurrencyReward& reward) = 0;
};

/// What one rewarded ad promised.
struct PromiseRewardedAd {
    /// A file time; 0 while nothing is promised.
    std::int64_t adStartTime = 0;
    std::vector<CurrencyReward> currencyRewards;

    static void Describe(Fields<PromiseRewardedAd>& fields);
};

/// The promise of the ad that runs, or that ran last, and those of ads before it that were cut short and
/// are not yet due.
struct StateRewardedAdShow : PromiseRewardedAd {
    std::vector<PromiseRewardedAd> earlier;

    static void Describe(Fields<StateRewardedAdShow>& fields);
};

class ServiceRewardInflow final : public IServiceRewardInflow {
public:
    ServiceRewardInflow(IStorage<StateRewardedAdShow>& storage, IServiceWallet& serviceWallet,
                        IProviderTime& providerTime, IProviderShared<ConfigAppAds>& config)
        : _storage(storage), _serviceWallet(serviceWallet), _providerTime(providerTime), _config(config) {}

    void Initialize() override;
    void AddRewardsStored(const std::vector<CurrencyReward>& rewards) override;
    bool NeedApplyRewards() const override;
    void ApplyRewardsStored() override;
    void Cleanup() override;
    void ApplyRewards(const std::vector<CurrencyReward>& rewards) override;
    void ApplyReward(const CurrencyReward& reward) override;

private:
    bool IsDue(const PromiseRewardedAd& promise) const;
    /// Moves the earlier promises that are due into `paid`.
    void TakeEarlierDue(StateRewardedAdShow& state, std::vector<CurrencyReward>& paid) const;

    IStorage<StateRewardedAdShow>& _storage;
    IServiceWallet& _serviceWallet;
    IProviderTime& _providerTime;
    IProviderShared<ConfigAppAds>& _config;
};

}  // namespace jigsaw::inline features
