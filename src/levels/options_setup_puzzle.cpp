/*
 * Gives a set-up and a bare cutting their text form and field keys; both use "c" and "s", and the
 * set-up adds "r".
 */
#include "levels/options_setup_puzzle.hpp"

#include <functional>

#include "engine/core/format.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline levels {

// The count is columns times rows, so a puzzleSize of 6 by 4 prints 24.
std::string OptionsSetupPuzzle::ToString() const {
    return FormatText("CountPieces: {0}, ModeRotation: {1}", CountPieces(), modeRotation);
}

void OptionsSetupPuzzle::Describe(Fields<OptionsSetupPuzzle>& fields) {
    fields("c", &OptionsSetupPuzzle::cuttingId);
    fields("s", &OptionsSetupPuzzle::puzzleSize);
    fields("r", &OptionsSetupPuzzle::modeRotation);
}

std::string ModelPuzzleCutting::ToString() const {
    return FormatText("CountPieces: {0}", CountPieces());
}

void ModelPuzzleCutting::Describe(Fields<ModelPuzzleCutting>& fields) {
    fields("c", &ModelPuzzleCutting::cuttingId);
    fields("s", &ModelPuzzleCutting::puzzleSize);
}

}  // namespace jigsaw::inline levels
