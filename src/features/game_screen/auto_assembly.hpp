// A debug bot that assembles the running puzzle by itself, along the paths of a player's hand: it scrolls the
// tray to the next piece, drags it to its place, waits, and goes on. A checkbox on the game screen, offered
// only while the debug panel is on, switches it.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// For the puzzle's world, after the tray's systems and before the timers.
struct InstallerSystemsBotAutoAssembly : FeatureInstaller<InstallerSystemsBotAutoAssembly> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
