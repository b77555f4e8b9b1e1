// The prompt to rate the game: a row of stars, then the store's rating sheet for a good rating or an offer to
// write to support for a poor one. Graphs ask for it through `ActionInvokeRateApp`, which keeps to a
// cooldown; a button's `CommandShowRateAppForce` does not.
#pragma once

#include "engine/core/date_time.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline features {

/// Saved under "StateRateApp" of the default storage.
struct StateRateApp {
    static void Describe(Fields<StateRateApp>& fields);

    /// The last prompt that came to a choice ended in the store's sheet or a letter to support.
    bool rated = false;
    /// Local time at which the last prompt began.
    DateTime DateTimeShown;
};

class IServiceRateApp {
public:
    virtual ~IServiceRateApp() = default;

    /// Enough puzzles completed, and the cooldown since the last prompt passed.
    virtual bool ShouldShow() const = 0;
    /// The prompt, if it should show.
    virtual Task<> RequestReview() = 0;
    /// The prompt, whatever the cooldown; nothing while the remote switch is off.
    virtual Task<> ShowReviewForce() = 0;
};

/// Into the project's container: the service, its show rule and the command of a rating button.
struct InstallerRateApp : FeatureInstaller<InstallerRateApp> {
    void InstallBindings(Container& container);
};

/// How many stars a row offers, and how many of them are chosen.
struct ConfigViewRateStars {
    int countStarsOverall = 5;
    int countRateStars = 0;
};

/// The row of stars, and the builder that gives its view model the stars.
struct InstallerDialogRateApp : FeatureInstaller<InstallerDialogRateApp> {
    void InstallBindings(Container& container);

    /// The star dialog's widgets.
    Resource configViewModel = ConfigViewModelAt("viewmodels/dialog_rate_app");
    /// The stars that its row starts with.
    ConfigViewRateStars configViewRateStars{.countStarsOverall = 5, .countRateStars = 0};
};

/// The offer to write to support after a poor rating.
struct InstallerDialogRateAppReview : FeatureInstaller<InstallerDialogRateAppReview> {
    void InstallBindings(Container& container);

    /// The review dialog's widgets.
    Resource configViewModel = ConfigViewModelAt("viewmodels/dialog_rate_app_review");
};

}  // namespace jigsaw::inline features
