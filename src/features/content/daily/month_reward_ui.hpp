// What the player sees of the month reward: its track in each month of the daily page, a badge while a part
// waits, and the snackbar whose claim pays every waiting part and opens the reward screen.
#pragma once
#include <string>

#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline engine {
class Container;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline features {

/// The tap on the month reward's icon, for analytics; the icon's button command is the same object.
class ICommandDailyRewardIconTap {
public:
    virtual ~ICommandDailyRewardIconTap() = default;
    virtual void Invoke() = 0;
};

/// The providers of the month sections, into the project's container: each part's item is laid out by
/// `configStepRewardItem`, and its reward drawn as the part-completed dialog's `containerConfigRewardItems`
/// say.
struct InstallerRewardSectionMonth
    : FeatureInstaller<InstallerRewardSectionMonth, const Resource&, const Resource&> {
    InstallerRewardSectionMonth(const Resource& configStepRewardItem,
                                const Resource& containerConfigRewardItems)
        : configStepRewardItem(configStepRewardItem),
          containerConfigRewardItems(containerConfigRewardItems) {}

    void InstallBindings(Container& container);

    Resource configStepRewardItem;
    Resource containerConfigRewardItems;
};

/// The command of the month reward's icon in the daily page.
struct InstallerAnalyticDailyRewardItem : FeatureInstaller<InstallerAnalyticDailyRewardItem> {
    void InstallBindings(Container& container);
};

/// The badge's condition; it stays off while `keyPage` was the page opened last.
struct InstallerDailyRewardNotification : FeatureInstaller<InstallerDailyRewardNotification, std::string> {
    explicit InstallerDailyRewardNotification(std::string keyPage) : keyPage(std::move(keyPage)) {}

    void InstallBindings(Container& container);

    std::string keyPage;
};

/// The snackbar and its claim, into the project's container. The window that offers the snackbar carries
/// `InstallerWindowFlowSnackbarRewardMonth` beside its context flow.
struct InstallerSnackbarRewardMonth : FeatureInstaller<InstallerSnackbarRewardMonth, const Resource&> {
    explicit InstallerSnackbarRewardMonth(const Resource& configSnackbarRewardMonth)
        : configSnackbarRewardMonth(configSnackbarRewardMonth) {}

    void InstallBindings(Container& container);

    Resource configSnackbarRewardMonth;
};

/// The screen that a claim opens, into the project's container.
struct InstallerScreenRewardMonth : FeatureInstaller<InstallerScreenRewardMonth, const Resource&> {
    explicit InstallerScreenRewardMonth(const Resource& configViewModel) : configViewModel(configViewModel) {}

    void InstallBindings(Container& container);

    Resource configViewModel;
};

}  // namespace jigsaw::inline features
