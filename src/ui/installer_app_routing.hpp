#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline ui {

/// Navigation between windows and between scenes, and the button command `CommandNavigateBack`.
struct InstallerAppRoutingCore {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline ui
