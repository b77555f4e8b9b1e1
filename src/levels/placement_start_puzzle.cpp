/*
 * Registers the two parts of a puzzle's starting place under the same names as their fields.
 */
#include "levels/placement_start_puzzle.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline levels {

void PlacementStartPuzzle::Describe(Fields<PlacementStartPuzzle>& fields) {
    fields("placement", &PlacementStartPuzzle::placement);
    fields("placementParam", &PlacementStartPuzzle::placementParam);
}

}  // namespace jigsaw::inline levels
