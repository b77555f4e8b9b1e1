#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline game {

/// Binds everything that lives as long as the application.
void InstallProject(Container& container);

}  // namespace jigsaw::inline game
