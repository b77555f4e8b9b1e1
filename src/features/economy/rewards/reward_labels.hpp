// The texts and coin counters of the screens that hand out a reward.
#pragma once

#include <string>
#include <string_view>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline services {
class IServiceLocalization;
}

namespace jigsaw::inline features {

/// The reward that a screen shows.
struct ComponentContextRewardCurrency : IComponentContextViewModel {
    features::CurrencyReward CurrencyReward;
};

/// The balance that a screen shows until it counts its reward in.
struct ComponentContextCurrencyBeforeReward : IComponentContextViewModel {
    std::string KeyCurrency;
    int CurrencyBeforeReward = 0;
};

/// The word of the language, then the same colon and spaces in every language, and the coins after their
/// picture.
inline constexpr std::string_view TemplateLabelRewardCoins = "{0}:  <sprite name=\"vqcoin\">{1}";

/// "Reward:  (coin) 150".
std::string FormatLabelRewardCoins(const IServiceLocalization& localization, int coins);

/// Binds the label providers of rewards. The coin counter actions need nothing bound.
struct InstallerComponentReward : FeatureInstaller<InstallerComponentReward> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
