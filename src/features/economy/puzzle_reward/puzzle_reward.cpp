/*
 * Pays the coins for a completed level and carries out the claim of a further reward, with the
 * amounts taken from two remote tables. A completion reaches the event handler, which has the
 * basic command look up the amount for the set-up and add it to the wallet. The further reward
 * takes another path: its service joins the remote settings with the saved count of free claims,
 * and its command either pays at once and raises that count or hands the reward to a rewarded ad.
 * The services read the settings anew at each call, so a changed table counts from the next call
 * on.
 */
#include "features/economy/puzzle_reward/puzzle_reward.hpp"

#include <memory>
#include <vector>

#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/ads/rewards/command_show_rewarded_ad.hpp"
#include "levels/service_level_events.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {
namespace {

using RemoteConfigPuzzleReward = RemoteConfigValueSerializableJson<ConfigPuzzleReward>;
JIGSAW_TYPE(RemoteConfigPuzzleReward);

using RemoteConfigPuzzleRewardAdditional =
    RemoteConfigValueSerializableJson<ConfigGamePuzzleRewardAdditional>;
JIGSAW_TYPE(RemoteConfigPuzzleRewardAdditional);

class ServicePuzzleReward final : public IServicePuzzleReward {
public:
    explicit ServicePuzzleReward(IProviderValue<ConfigPuzzleReward>& config) : _config(config) {}

    ModelLevelReward GetConfigPuzzleReward(const OptionsSetupPuzzle& options) const override {
        // The table is searched in its own order, so of two entries for the same piece count and
        // rotation the later one is never reached.
        for (const ConfigPuzzleOptionReward& entry : _config.Value().rewards)
            if (ExtensionsLevelConfiguration::IsWithConfiguration(entry, options))
                return entry.modelLevelReward;
        // A set-up that the table lacks is no error: the caller goes on with an amount of 0.
        return {};
    }

private:
    IProviderValue<ConfigPuzzleReward>& _config;
};

class CommandApplyPuzzleRewardBasic final : public ICommandApplyPuzzleRewardBasic {
public:
    CommandApplyPuzzleRewardBasic(IServicePuzzleReward& servicePuzzleReward, IServiceWallet& serviceWallet)
        : _servicePuzzleReward(servicePuzzleReward), _serviceWallet(serviceWallet) {}

    void ApplyRewardBasic(const OptionsSetupPuzzle& options) override {
        // The final screen's builder asks the same service with the set-up, and so shows the
        // amount paid here as long as the table stays the same.
        const int coins = _servicePuzzleReward.GetConfigPuzzleReward(options).coins;
        _serviceWallet.AddCurrencyAmount(
            KeyCurrency::KeyCoins, coins,
            {.CurrencyType = KeyCurrency::KeyCoins, .Place = "dialog_final_reward"});
    }

private:
    IServicePuzzleReward& _servicePuzzleReward;
    IServiceWallet& _serviceWallet;
};

/// Pays before the bus hears of the completion, so that the final screen finds the coins in the wallet.
class HandlerLevelEventsReward final : public IHandlerLevelEvents {
public:
    explicit HandlerLevelEventsReward(ICommandApplyPuzzleRewardBasic& command) : _command(command) {}

    // The level and its progress have no say: each call pays, and the options alone set the
    // amount.
    void CompleteLevel(const ModelLevel&, const OptionsSetupPuzzle& options,
                       const StateLevelProgress&) override {
        _command.ApplyRewardBasic(options);
    }

private:
    ICommandApplyPuzzleRewardBasic& _command;
};

// Holds both sides of the limit on free claims, the allowed number from the settings and the used
// number from storage, but does not compare them. That is left to the code that builds the
// screen's context.
class ServicePuzzleRewardAdditional final : public IServicePuzzleRewardAdditional {
public:
    ServicePuzzleRewardAdditional(IProviderValue<ConfigGamePuzzleRewardAdditional>& config,
                                  IStorage<StatePuzzleRewardAdditional>& storage)
        : _config(config), _storage(storage) {}

    std::string GetKeyReward() const override { return _config.Value().typeRewardAdditional; }
    int GetCountFreeRewardApplies() const override {
        return _storage.SmartState().Get().countFreeRewardApplies;
    }
    int GetCountFreeRewardAppliesAvailable() const override {
        return _config.Value().countFreeRewardAppliesAvailable;
    }

    void SetRewardAppliedForFree() override {
        // Works on a copy and sets it back whole, so the change goes through Set; a stored 2
        // becomes 3. The limit is not checked here.
        StatePuzzleRewardAdditional state = _storage.SmartState().Get();
        ++state.countFreeRewardApplies;
        _storage.SmartState().Set(state);
    }

    ConfigRewardMultiplied GetConfigPuzzleRewardMultiplier(const OptionsSetupPuzzle& options) const override {
        // The first fitting entry wins, as in the basic table. Without one the multiplier is 0,
        // which the screen's handler takes as no reward to offer.
        for (const ConfigRewardMultiplied& entry : _config.Value().rewardsAdditionalMultiplied)
            if (ExtensionsLevelConfiguration::IsWithConfiguration(entry, options)) return entry;
        return {};
    }

    ModelLevelReward GetRewardAddAmount() const override { return _config.Value().rewardAddAmount; }
    std::vector<ConfigRewardRouletteSector> GetRewardsRoulette() const override {
        return _config.Value().rewardsRoulette;
    }

private:
    IProviderValue<ConfigGamePuzzleRewardAdditional>& _config;
    IStorage<StatePuzzleRewardAdditional>& _storage;
};

// A free claim is paid through the inflow and counted. A claim with an ad is left to the ad
// command, which gets the reward to pay, and the count of free claims stays as it was.
class CommandApplyPuzzleRewardAdditional final : public Owner, public ICommandApplyPuzzleRewardAdditional {
public:
    CommandApplyPuzzleRewardAdditional(IServicePuzzleRewardAdditional& service,
                                       ICommandShowRewardedAdFullScreen& commandShowRewardedAd,
                                       IServiceRewardInflow& inflow)
        : _service(service), _commandShowRewardedAd(commandShowRewardedAd), _inflow(inflow) {}

    bool IsReady(OptionsApplyRewardAdditional options) const override {
        // The free case comes first, so a free claim does not depend on an ad being ready.
        return options.ApplyRewardForFree || _commandShowRewardedAd.IsAdReady(Placement);
    }

    // The flag is taken as the caller gives it and is not held against the saved count. Both
    // arguments come by value, because a coroutine can outlive the call that started it and
    // references might then point to nothing.
    Task<bool> ApplyReward(CurrencyReward reward, OptionsApplyRewardAdditional options) override {
        if (options.ApplyRewardForFree) {
            _inflow.ApplyReward(reward);
            // Counted after the payment, so that an exception thrown by the payment does not use
            // up a free claim.
            _service.SetRewardAppliedForFree();
            co_return true;
        }
        // The ad command takes a list, so the single reward is wrapped in one from the pool. The
        // pointer lives in the coroutine's frame and keeps the list alive across the wait.
        std::shared_ptr<std::vector<CurrencyReward>> rewards = PoolList<CurrencyReward>::Spawn();
        rewards->push_back(std::move(reward));
        const bool paid = co_await _commandShowRewardedAd.Invoke(ViewModelAd(Placement), *rewards, true);
        // Given back only once the wait is over, since the ad command works on this very list by
        // reference and the pool may hand it to someone else afterwards.
        PoolList<CurrencyReward>::Recycle(rewards);
        co_return paid;
    }

private:
    IServicePuzzleRewardAdditional& _service;
    ICommandShowRewardedAdFullScreen& _commandShowRewardedAd;
    IServiceRewardInflow& _inflow;
};

}  // namespace

void ModelLevelReward::Describe(Fields<ModelLevelReward>& fields) {
    fields("coins", &ModelLevelReward::coins);
}

void ConfigPuzzleOptionReward::Describe(Fields<ConfigPuzzleOptionReward>& fields) {
    fields("countPieces", &ConfigPuzzleOptionReward::countPieces).Within(1, remote_bounds::MostPieces);
    fields("modeRotation", &ConfigPuzzleOptionReward::modeRotation);
    fields("modelLevelReward", &ConfigPuzzleOptionReward::modelLevelReward);
}

void ConfigPuzzleReward::Describe(Fields<ConfigPuzzleReward>& fields) {
    fields("rewards", &ConfigPuzzleReward::rewards);
}

void ConfigRewardMultiplied::Describe(Fields<ConfigRewardMultiplied>& fields) {
    fields("countPieces", &ConfigRewardMultiplied::countPieces).Within(1, remote_bounds::MostPieces);
    fields("modeRotation", &ConfigRewardMultiplied::modeRotation);
    // The range starts at 1, a multiple that adds nothing to the basic reward. The 0 of a default
    // entry lies outside it and so stands for no entry found.
    fields("multiplier", &ConfigRewardMultiplied::multiplier).Within(1, remote_bounds::MostMultiplier);
}

void ConfigRewardRouletteSector::Describe(Fields<ConfigRewardRouletteSector>& fields) {
    fields("id", &ConfigRewardRouletteSector::id);
    // In percent, not as a fraction: Probability divides by 100, so 25 gives 0.25. The range holds
    // for one sector by itself, not for the sum over the wheel.
    fields("chancePercent", &ConfigRewardRouletteSector::chancePercent).Within(0, remote_bounds::MostPercent);
    fields("reward", &ConfigRewardRouletteSector::reward);
}

void ConfigGamePuzzleRewardAdditional::Describe(Fields<ConfigGamePuzzleRewardAdditional>& fields) {
    fields("typeRewardAdditional", &ConfigGamePuzzleRewardAdditional::typeRewardAdditional);
    // With 0 here no claim is free, as even an unused count of 0 is not below it.
    fields("countFreeRewardAppliesAvailable",
           &ConfigGamePuzzleRewardAdditional::countFreeRewardAppliesAvailable)
        .Within(0, remote_bounds::MostCount);
    fields("rewardAddAmount", &ConfigGamePuzzleRewardAdditional::rewardAddAmount);
    fields("rewardsAdditionalMultiplied", &ConfigGamePuzzleRewardAdditional::rewardsAdditionalMultiplied);
    // This bound is on the number of sectors, not on a value within them.
    fields("rewardsRoulette", &ConfigGamePuzzleRewardAdditional::rewardsRoulette)
        .AtMost(remote_bounds::MostWheelSectors);
}

void StatePuzzleRewardAdditional::Describe(Fields<StatePuzzleRewardAdditional>& fields) {
    // The name belongs to the saved record: under another name, counts saved earlier would not be
    // found.
    fields("countFreeRewardApplies", &StatePuzzleRewardAdditional::countFreeRewardApplies);
}

void InstallerGamePuzzleReward::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteConfigPuzzleReward>(container,
                                                                   KeyRemoteConfig::VqPuzzleCompleteRewards)
        .OnlyFor<ServicePuzzleReward>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigPuzzleRewardAdditional>(
        container, KeyRemoteConfig::VqScreenFinalRewardSettings)
        .OnlyFor<ServicePuzzleRewardAdditional>();
    container.Bind<ServicePuzzleReward>().As<IServicePuzzleReward>();
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StatePuzzleRewardAdditional>(
        container, "StatePuzzleRewardAdditional");
    container.Bind<ServicePuzzleRewardAdditional>().As<IServicePuzzleRewardAdditional>();
    container.Bind<CommandApplyPuzzleRewardAdditional>().As<ICommandApplyPuzzleRewardAdditional>();
    container.Bind<CommandApplyPuzzleRewardBasic>().As<ICommandApplyPuzzleRewardBasic>();
    // This binding is what ties completed levels to the payment; the basic command does nothing
    // until the handler calls it.
    container.Bind<HandlerLevelEventsReward>().As<IHandlerLevelEvents>();
}

}  // namespace jigsaw::inline features
