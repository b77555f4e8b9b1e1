// What a level card does when it is pressed, wherever it stands.
#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Binds `CommandActionOpenLevel`, the action of every level card.
struct InstallerOpenLevel {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
