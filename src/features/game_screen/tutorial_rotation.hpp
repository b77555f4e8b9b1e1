// In a puzzle with turned pieces, the first piece put on the board brings up the tutorial that teaches
// turning it; the player's next press closes it.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// For the puzzle's world. Needs `ICommandShowScreenTutorialRotation`.
struct InstallerSystemsTutorialRotation : FeatureInstaller<InstallerSystemsTutorialRotation> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
