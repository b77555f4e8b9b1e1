// Which page of my puzzles opens: the first, in a configured order, that has a puzzle to show.
#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// Binds `ProviderModelPageToShowPageMyPuzzle`, which the pages of my puzzles name among their
/// `providersModelPageToShow`.
struct InstallerPageMyPuzzle {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
