#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The catalogue, with its regular and its daily levels.
struct InstallerLevelsChunkConfig {
    static void Install(Container& container);
};

/// The step that reads the cached and the built-in chunks.
struct InstallerInitializableLevelsConfigLocal {
    static void Install(Container& stage);
};

/// The step that downloads what is missing or out of date.
struct InstallerInitializableLevelsConfigRemote {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline features
