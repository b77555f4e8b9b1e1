#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// A testing aid. While the debug panel asks for it, pieces are tinted by the cluster that the shuffle kept
/// them in, on the board and in the tray.
struct InstallerSystemsPuzzleViewDebug {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline puzzle
