#pragma once

#include <string>

namespace jigsaw::inline puzzle {

/// Where a puzzle was started from.
struct PlacementStartPuzzle {
    /// The screen or widget, such as "dialog_stories".
    std::string placement;
    /// A further qualifier; may be empty.
    std::string placementParam;

    bool operator==(const PlacementStartPuzzle&) const = default;
};

}  // namespace jigsaw::inline puzzle
