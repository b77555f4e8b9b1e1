#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline game {

/// Declares the six stages of the project's start-up.
struct InstallerInitializable {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline game
