#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline ui {

/// The builder of view models, with every kind of widget.
struct InstallerWindowsInfrastructure {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline ui
