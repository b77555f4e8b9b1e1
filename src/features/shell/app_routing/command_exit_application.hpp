#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// Binds the button command `CommandExitApplication`, which asks before it quits.
struct InstallerNavigationUi {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
