#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The catalogue, with its regular and its daily levels.
struct InstallerLevelsChunkConfig : FeatureInstaller<InstallerLevelsChunkConfig> {
    void InstallBindings(Container& container);
};

/// The step that reads the cached and the built-in chunks.
struct InstallerInitializableLevelsConfigLocal : FeatureInstaller<InstallerInitializableLevelsConfigLocal> {
    void InstallBindings(Container& stage);
};

/// The step that downloads what is missing or out of date.
struct InstallerInitializableLevelsConfigRemote : FeatureInstaller<InstallerInitializableLevelsConfigRemote> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
