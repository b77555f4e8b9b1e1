#include "features/ads/rewards/service_reward_inflow.hpp"

#include "engine/reflect/fields.hpp"
#include "features/ads/core/config_app_ads.hpp"

namespace jigsaw::inline features {

void CurrencyReward::Describe(Fields<CurrencyReward>& fields) {
    fields("k", &CurrencyReward::keyCurrency);
    fields("c", &CurrencyReward::count);
    fields("o", &CurrencyReward::optionsWalletChange);
}

void StateRewardedAdShow::Describe(Fields<StateRewardedAdShow>& fields) {
    fields("t", &StateRewardedAdShow::adStartTime);
    fields("cr", &StateRewardedAdShow::currencyRewards);
}

void ServiceRewardInflow::Initialize() {
    if (NeedApplyRewards()) ApplyRewardsStored();
}

void ServiceRewardInflow::AddRewardsStored(const std::vector<CurrencyReward>& rewards) {
    StateRewardedAdShow state = _state.Get();
    state.currencyRewards.insert(state.currencyRewards.end(), rewards.begin(), rewards.end());
    state.adStartTime = _providerTime.GetTimeNow().ToFileTime();
    _state.Set(std::move(state));
}

bool ServiceRewardInflow::NeedApplyRewards() const {
    const StateRewardedAdShow state = _state.Get();
    if (state.currencyRewards.empty() || state.adStartTime <= 0) return false;
    const double passedSec =
        (_providerTime.GetTimeNow() - DateTime::FromFileTime(state.adStartTime)).TotalSeconds();
    const auto config = _config.Value();
    return passedSec >= (config ? config->Rewarded.successAfterSec : 0);
}

void ServiceRewardInflow::ApplyRewardsStored() {
    // Forgotten before paying, so that a failing wallet cannot make the promise pay twice.
    const std::vector<CurrencyReward> rewards = _state.Get().currencyRewards;
    Cleanup();
    ApplyRewards(rewards);
}

void ServiceRewardInflow::ApplyRewards(const std::vector<CurrencyReward>& rewards) {
    for (const CurrencyReward& reward : rewards) ApplyReward(reward);
}

void ServiceRewardInflow::ApplyReward(const CurrencyReward& reward) {
    if (reward.IsEmpty()) return;
    _serviceWallet.AddCurrencyAmount(reward.keyCurrency, reward.count, reward.optionsWalletChange);
}

}  // namespace jigsaw::inline features
