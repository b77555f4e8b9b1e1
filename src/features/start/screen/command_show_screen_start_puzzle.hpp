// The screen on which the player looks at a level, chooses how to play it, and starts it.
#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/placement_start_puzzle.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

struct OptionsScreenStartPuzzle {
    static void Describe(Fields<OptionsScreenStartPuzzle>& fields);

    /// Also shows the title. For a screen that opens over another.
    bool buttonBack = false;
    /// For one that opens in the game scene, where there is nothing to go back to.
    bool buttonBackToMain = false;
    /// What analytics calls the screen. When empty, the name follows the layout on view.
    std::string analyticScreenName;
    /// Offered as the choice carried over from a level before, when the level has no puzzle in progress: the
    /// set-up of a puzzle that is begun again. Given by code, not by assets.
    OptionsSetupPuzzle setupCarried;
};

struct ComponentContextOptionsScreenStartPuzzle : IComponentContextViewModel {
    jigsaw::OptionsScreenStartPuzzle OptionsScreenStartPuzzle;
};

struct ComponentContextLabelPageTitle : IComponentContextViewModel {};

/// Where a puzzle that is started from this card or screen counts as started from.
struct ComponentContextPlacementStartPuzzle : IComponentContextViewModel {
    PlacementStartPuzzle Placement;
};

class ICommandShowScreenStartPuzzle {
public:
    virtual ~ICommandShowScreenStartPuzzle() = default;

    /// Ends when the screen is shown.
    virtual Task<> Invoke(ModelLevel modelLevel, OptionsScreenStartPuzzle options,
                          PlacementStartPuzzle placement) = 0;
};

struct InstallerCommandShowScreenStartPuzzle : FeatureInstaller<InstallerCommandShowScreenStartPuzzle> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
