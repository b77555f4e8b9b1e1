/*
 * Keeps the rewards promised for ads in one saved record until they are paid or dropped. The
 * record has a slot for the running ad and a list of earlier promises, which leave the list only
 * when they are due. A method that settles promises loads a copy, gathers the rewards to pay in a
 * local list while it removes them from the copy, stores the copy and then pays. Whether a promise
 * is due follows from its start time, the provider's clock and a configured number of seconds.
 */
#include "features/ads/rewards/service_reward_inflow.hpp"

#include <utility>
#include <vector>

#include "engine/reflect/fields.hpp"
#include "engine/reflect/refused_values.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/wallet/coin_amount.hpp"

namespace jigsaw::inline features {

void CurrencyReward::Describe(Fields<CurrencyReward>& fields) {
    fields("k", &CurrencyReward::keyCurrency);
    // Only saves hold rewards: one whose amount is damaged pays nothing, and the others still pay.
    fields(
        "c", [](const CurrencyReward& reward) { return Json(reward.count); },
        [](CurrencyReward& reward, const Json& count) {
            reward.count = CoinAmount::ReadSaved(count, "a saved reward of an ad");
        });
    fields("o", &CurrencyReward::optionsWalletChange);
}

void PromiseRewardedAd::Describe(Fields<PromiseRewardedAd>& fields) {
    fields("t", &PromiseRewardedAd::adStartTime);
    fields("cr", &PromiseRewardedAd::currencyRewards);
    // A promise whose moment is no date is never due, as one of no moment.
    fields.AfterLoad([](PromiseRewardedAd& promise) {
        promise.adStartTime = SavedFileTime(promise.adStartTime, "an ad's promise time that is no date");
    });
}

void StateRewardedAdShow::Describe(Fields<StateRewardedAdShow>& fields) {
    fields.Base<PromiseRewardedAd>();
    fields("e", &StateRewardedAdShow::earlier);
}

namespace {

void Append(std::vector<CurrencyReward>& to, const std::vector<CurrencyReward>& rewards) {
    to.insert(to.end(), rewards.begin(), rewards.end());
}

}  // namespace

// Every change below saves the record before it pays: a wallet that fails must not make a promise pay twice.

void ServiceRewardInflow::Initialize() {
    StateRewardedAdShow state = _storage.SmartState().Get();
    std::vector<CurrencyReward> paid;
    if (IsDue(state)) {
        Append(paid, state.currencyRewards);
        // The cast resets only the running ad's slot; assigning to the whole state would also
        // erase the earlier promises.
        static_cast<PromiseRewardedAd&>(state) = {};
    }
    TakeEarlierDue(state, paid);
    if (paid.empty()) return;
    _storage.SmartState().Set(std::move(state));
    ApplyRewards(paid);
}

void ServiceRewardInflow::AddRewardsStored(const std::vector<CurrencyReward>& rewards) {
    StateRewardedAdShow state = _storage.SmartState().Get();
    std::vector<CurrencyReward> paid;
    // A slot without rewards or without a start time could never come due, so it is overwritten
    // rather than kept.
    if (!state.currencyRewards.empty() && state.adStartTime > 0) {
        if (IsDue(state)) {
            Append(paid, state.currencyRewards);
        } else {
            // Copies the slot with its own start time, so the new ad does not restart its wait.
            state.earlier.push_back(static_cast<const PromiseRewardedAd&>(state));
        }
    }
    TakeEarlierDue(state, paid);
    state.currencyRewards = rewards;
    state.adStartTime = _providerTime.GetTimeNow().ToFileTime();
    _storage.SmartState().Set(std::move(state));
    ApplyRewards(paid);
}

bool ServiceRewardInflow::NeedApplyRewards() const {
    return IsDue(_storage.SmartState().Get());
}

bool ServiceRewardInflow::IsDue(const PromiseRewardedAd& promise) const {
    if (promise.currencyRewards.empty() || promise.adStartTime <= 0) return false;
    const double passedSec =
        (_providerTime.GetTimeNow() - DateTime::FromFileTime(promise.adStartTime)).TotalSeconds();
    const auto config = _config.Value();
    // With 20 configured seconds, a promise made at 12:00:00 is due from 12:00:20 on. Without a
    // config the limit is 0 and the promise is due at once, unless the clock has gone back and the
    // passed time is negative.
    return passedSec >= (config ? config->Rewarded.successAfterSec : 0);
}

void ServiceRewardInflow::TakeEarlierDue(StateRewardedAdShow& state,
                                         std::vector<CurrencyReward>& paid) const {
    // The predicate also collects the rewards; std::erase_if calls it once for each element, so
    // none is gathered twice.
    std::erase_if(state.earlier, [&](const PromiseRewardedAd& promise) {
        if (!IsDue(promise)) return false;
        Append(paid, promise.currencyRewards);
        return true;
    });
}

void ServiceRewardInflow::ApplyRewardsStored() {
    StateRewardedAdShow state = _storage.SmartState().Get();
    // Taken without asking IsDue: the caller has already decided that the ad counts.
    std::vector<CurrencyReward> paid = std::move(state.currencyRewards);
    static_cast<PromiseRewardedAd&>(state) = {};
    TakeEarlierDue(state, paid);
    _storage.SmartState().Set(std::move(state));
    ApplyRewards(paid);
}

void ServiceRewardInflow::Cleanup() {
    StateRewardedAdShow state = _storage.SmartState().Get();
    static_cast<PromiseRewardedAd&>(state) = {};
    _storage.SmartState().Set(std::move(state));
}

void ServiceRewardInflow::ApplyRewards(const std::vector<CurrencyReward>& rewards) {
    for (const CurrencyReward& reward : rewards) ApplyReward(reward);
}

void ServiceRewardInflow::ApplyReward(const CurrencyReward& reward) {
    // Empty means no currency key: a count of 0 with a key still goes to the wallet.
    if (reward.IsEmpty()) return;
    _serviceWallet.AddCurrencyAmount(reward.keyCurrency, reward.count, reward.optionsWalletChange);
}

}  // namespace jigsaw::inline features
