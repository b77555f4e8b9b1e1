#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "features/economy/wallet/service_wallet.hpp"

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
/// the ad pays at a later start.
class IServiceRewardInflow {
public:
    virtual ~IServiceRewardInflow() = default;

    /// Pays a promise that an earlier run left, if it is due.
    virtual void Initialize() = 0;

    /// Adds to the promise, and starts its time anew.
    virtual void AddRewardsStored(const std::vector<CurrencyReward>& rewards) = 0;
    /// Whether the promise is old enough to be paid without a report of the reward.
    virtual bool NeedApplyRewards() const = 0;
    /// Pays the promise and forgets it.
    virtual void ApplyRewardsStored() = 0;
    /// Forgets the promise.
    virtual void Cleanup() = 0;

    /// Both pay at once, and store nothing.
    virtual void ApplyRewards(const std::vector<CurrencyReward>& rewards) = 0;
    virtual void ApplyReward(const CurrencyReward& reward) = 0;
};

struct StateRewardedAdShow {
    /// A file time; 0 while nothing is promised.
    std::int64_t adStartTime = 0;
    std::vector<CurrencyReward> currencyRewards;

    static void Describe(Fields<StateRewardedAdShow>& fields);
};

class ServiceRewardInflow final : public IServiceRewardInflow {
public:
    ServiceRewardInflow(IStorage<StateRewardedAdShow>& storage, IServiceWallet& serviceWallet,
                        IProviderTime& providerTime, IProviderShared<ConfigAppAds>& config)
        : _state(storage.SmartState()),
          _serviceWallet(serviceWallet),
          _providerTime(providerTime),
          _config(config) {}

    void Initialize() override;
    void AddRewardsStored(const std::vector<CurrencyReward>& rewards) override;
    bool NeedApplyRewards() const override;
    void ApplyRewardsStored() override;
    void Cleanup() override { _state.Set({}); }
    void ApplyRewards(const std::vector<CurrencyReward>& rewards) override;
    void ApplyReward(const CurrencyReward& reward) override;

private:
    StorageSmartState<StateRewardedAdShow> _state;
    IServiceWallet& _serviceWallet;
    IProviderTime& _providerTime;
    IProviderShared<ConfigAppAds>& _config;
};

}  // namespace jigsaw::inline features
