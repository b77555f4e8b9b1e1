#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Sets `SignalPuzzleComplete` on the level, in the frame after the last join.
struct InstallerSystemsPuzzleComplete {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
