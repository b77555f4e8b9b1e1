/*
 * Lists the cheat toggles under their stored names; a changed string would no longer match a
 * record saved under the old one.
 */
#include "puzzle/pieces/service_cheat_game.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline puzzle {

void StateCheatGame::Describe(Fields<StateCheatGame>& fields) {
    fields("enableCheatButtons", &StateCheatGame::enableCheatButtons);
    fields("entitiesPuzzleShuffle", &StateCheatGame::entitiesPuzzleShuffle);
    fields("enabledHighlightPuzzleGroups", &StateCheatGame::enabledHighlightPuzzleGroups);
}

}  // namespace jigsaw::inline puzzle
