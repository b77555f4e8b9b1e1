// The daily reward dialog: the calendar's days as a list, and a claim that pays the current one. The dialogs
// flow of the main scene offers it once the player has completed enough puzzles and today's day is unclaimed.
#pragma once

#include <string>

#include "engine/core/handle.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"
#include "features/economy/daily_reward/daily_reward_calendar.hpp"

namespace jigsaw::inline engine {
class Container;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline ui {
class WindowWidgets;
}

namespace jigsaw::inline features {

struct ConfigCoinsAnimationDailyReward {
    /// The tag, within the dialog's layout, of the element with the flying coins.
    int keyLayoutElementParticleCoins = 0;
    /// From the claim until the dialog's counter shows the new balance.
    float timeToApplyRewardSec = 0.6f;
    /// From then until the dialog closes.
    float timeToCloseSec = 0.6f;

    static void Describe(Fields<ConfigCoinsAnimationDailyReward>& fields);
};

/// The badge keys of a day. An item's configuration lists a configuration for each of those it shows.
struct KeyViewModelDailyRewardBadge {
    static constexpr auto BadgeDailyRewardStateClaimed = "badge_daily_reward_state_claimed";
    static constexpr auto BadgeDailyRewardStateCurrent = "badge_daily_reward_state_current";
    static constexpr auto BadgeDailyRewardStateUnclaimed = "badge_daily_reward_state_unclaimed";
};

class ICommandShowDialogDailyReward {
public:
    virtual ~ICommandShowDialogDailyReward() = default;

    virtual bool ShouldInvoke() = 0;
    /// The dialog once shown; one that has the focus already is given as it is. Empty after a failure.
    virtual Task<Handle<WindowWidgets>> Invoke() = 0;
};

/// The calendar, its badges, labels and icons: into the project's container.
struct InstallerUiResourcesDailyReward
    : FeatureInstaller<InstallerUiResourcesDailyReward, const ConfigResetDailyReward&> {
    explicit InstallerUiResourcesDailyReward(const ConfigResetDailyReward& configResetDailyReward)
        : configResetDailyReward(configResetDailyReward) {}

    void InstallBindings(Container& container);

    ConfigResetDailyReward configResetDailyReward;
};

/// The dialog's place in the dialogs flow, under `keyHandler`.
struct InstallerDailyRewardDialogsFlow : FeatureInstaller<InstallerDailyRewardDialogsFlow, std::string> {
    explicit InstallerDailyRewardDialogsFlow(std::string keyHandler) : keyHandler(std::move(keyHandler)) {}

    void InstallBindings(Container& container);

    std::string keyHandler;
};

/// The command that offers the dialog laid out by the view-model configuration `configViewModel`.
struct InstallerCommandShowDialogDailyReward
    : FeatureInstaller<InstallerCommandShowDialogDailyReward, const Resource&> {
    explicit InstallerCommandShowDialogDailyReward(const Resource& configViewModel)
        : configViewModel(configViewModel) {}

    void InstallBindings(Container& container);

    Resource configViewModel;
};

/// The dialog's days, read from the item configurations `containerConfigDailyRewardItems` and
/// `configDailyRewardItem`, and its claim.
struct InstallerDialogDailyReward
    : FeatureInstaller<InstallerDialogDailyReward, const Resource&, const Resource&,
                       const ConfigCoinsAnimationDailyReward&> {
    InstallerDialogDailyReward(const Resource& containerConfigDailyRewardItems,
                               const Resource& configDailyRewardItem,
                               const ConfigCoinsAnimationDailyReward& configCoinsAnimationDailyReward)
        : containerConfigDailyRewardItems(containerConfigDailyRewardItems),
          configDailyRewardItem(configDailyRewardItem),
          configCoinsAnimationDailyReward(configCoinsAnimationDailyReward) {}

    void InstallBindings(Container& container);

    Resource containerConfigDailyRewardItems;
    Resource configDailyRewardItem;
    ConfigCoinsAnimationDailyReward configCoinsAnimationDailyReward;
};

}  // namespace jigsaw::inline features
