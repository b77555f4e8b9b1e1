// The game screen's debug buttons, shown while the debug panel is on and its game buttons are: one completes
// the puzzle at once, one puts the next group that is out of place into place, one zooms the board.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// For the puzzle's world, after the tray's systems and before the board's position update.
struct InstallerSystemsCheat : FeatureInstaller<InstallerSystemsCheat> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
