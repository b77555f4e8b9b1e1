// The screen that sells a locked level, in place of its start screen.
#pragma once

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "levels/model_level.hpp"
#include "levels/placement_start_puzzle.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// A level card asks it first: a level that is neither free nor bought opens this screen, which opens the
/// start screen once the level is bought.
class ICommandShowScreenPurchasePuzzle {
public:
    virtual ~ICommandShowScreenPurchasePuzzle() = default;
    virtual bool ShouldInvoke(const ModelLevel& level) const = 0;
    /// Ends when the screen is shown.
    virtual Task<> Invoke(ModelLevel level, PlacementStartPuzzle placement) = 0;
};

/// The screen, its three ways to pay and their labels and conditions, into the project's container. Its
/// window carries `InstallerScreenPurchasePuzzleAnalytics`.
struct InstallerScreenPurchasePuzzle : FeatureInstaller<InstallerScreenPurchasePuzzle> {
    void InstallBindings(Container& container);
};

/// The count of levels bought, which the screen's analytics report, into the project's container.
struct InstallerPurchasePuzzleStatistics : FeatureInstaller<InstallerPurchasePuzzleStatistics> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
