// What the menu items of the main screen need from the container.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

/// Binds `ConditionShowDailyNotification`: the mark on the daily puzzles' item, shown on a day whose puzzle
/// is untouched and whose page is unopened, once the player has finished enough puzzles.
struct InstallerBootstrapScreenMainMenuItems : FeatureInstaller<InstallerBootstrapScreenMainMenuItems> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
