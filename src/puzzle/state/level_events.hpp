#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Announces a puzzle's start, each further 5 % of it, and its completion, through `IServiceLevelEvents`.
struct InstallerSystemsLevelEvents : FeatureInstaller<InstallerSystemsLevelEvents> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
