#pragma once

#include <string>

#include "engine/reflect/describe.hpp"

namespace jigsaw::inline levels {

/// Where a puzzle was started from.
struct PlacementStartPuzzle {
    /// The screen or widget, such as "dialog_stories".
    std::string placement;
    /// A further qualifier; may be empty.
    std::string placementParam;

    bool operator==(const PlacementStartPuzzle&) const = default;
    static void Describe(Fields<PlacementStartPuzzle>& fields);
};

}  // namespace jigsaw::inline levels
