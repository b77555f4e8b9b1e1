// The debug panel "WindowScreenCheat": the switches, numbers and buttons through which testers reach states
// of the game quickly. It opens only while the remote switch is on; docs/dialogs.md says how to turn it on.
#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline features {

/// A chunk's levels to mark as completed, with the set-up of that many pieces.
struct OptionsCompleteLevelsInChunk {
    std::string keyChunk;
    int countPieces = 0;
    bool completeAllInChunk = false;
    /// Without `completeAllInChunk`, how many at most.
    int countLevelsInChunk = 0;
};

/// Completes levels as a real completion does, without their puzzles being played: the progress record gains
/// its completion, and every listener of completions hears of it. Levels completed in that set-up already
/// are passed over.
class IServiceCheatLevels {
public:
    virtual ~IServiceCheatLevels() = default;

    virtual void CompleteChunk(const OptionsCompleteLevelsInChunk& options) = 0;
    virtual void CompleteAllLevels(int countPieces) = 0;
};

// Each binds one section of the panel; the project's cheat installer runs them after the cheats' core.

/// The ad switches, the mediation's debugging screens and the made-up revenue.
struct InstallerCheatAds : FeatureInstaller<InstallerCheatAds> {
    void InstallBindings(Container& container);
};

struct InstallerCheatLevels : FeatureInstaller<InstallerCheatLevels> {
    void InstallBindings(Container& container);
};

struct InstallerCheatTimeScale : FeatureInstaller<InstallerCheatTimeScale> {
    void InstallBindings(Container& container);
};

struct InstallerCheatNotifications : FeatureInstaller<InstallerCheatNotifications> {
    void InstallBindings(Container& container);
};

/// The coin field.
struct InstallerCheatWallet : FeatureInstaller<InstallerCheatWallet> {
    void InstallBindings(Container& container);
};

/// The command that opens the panel, with the panel's widget configuration.
struct InstallerCommandShowScreenCheat : FeatureInstaller<InstallerCommandShowScreenCheat, Resource> {
    void InstallBindings(Container& container, Resource configViewModel);
};

}  // namespace jigsaw::inline features
