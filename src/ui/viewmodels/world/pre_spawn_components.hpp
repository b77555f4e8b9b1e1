#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline ui {

/// A start-up step that fills the window pools with the widgets of config/pre_spawn, one in a frame. It does
/// not hold its stage up.
struct InstallerInitializablePoolsPreSpawn {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline ui
