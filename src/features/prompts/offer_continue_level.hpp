// The offer, among the dialogs that greet the player, to go on with the newest puzzle left half done.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline features {

struct KeyOfferContinueLevel {
    static constexpr auto KeyHandler = "offer_continue_level";
    /// The analytics' name of the dialog, and the placement of the start that it makes.
    static constexpr auto Placement = "puzzle_continue_last";
};

class ICommandShowDialogOfferContinueLevel {
public:
    virtual ~ICommandShowDialogOfferContinueLevel() = default;

    /// The player has completed enough puzzles.
    virtual bool ShouldInvoke() const = 0;
    /// Whether the puzzle was started. A start that fails offers it again.
    virtual Task<bool> Invoke(ModelLevel modelLevel) = 0;
};

/// Into the project's container: the command and its dialog's spinner.
struct InstallerDialogOfferContinueLevel : FeatureInstaller<InstallerDialogOfferContinueLevel> {
    void InstallBindings(Container& container);
};

/// The offer's handler of the dialogs flow.
struct InstallerOfferContinueLevelDialogsFlow : FeatureInstaller<InstallerOfferContinueLevelDialogsFlow> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
