#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Turns a finger's drag of a piece into a position on the board.
struct InstallerSystemsAssemblyFireDrag {
    static void Install(Container& container);
};

/// Makes the piece's whole group follow that position.
struct InstallerSystemsDragGroup {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline puzzle
