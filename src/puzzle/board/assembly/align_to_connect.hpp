#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// With free movement, pulls a group that the player left near a neighbour exactly onto it, so that they
/// join.
struct InstallerSystemsAssemblyAlignToConnect {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline puzzle
