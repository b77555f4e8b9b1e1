/*
 * Names the three options that reflected data can fill; `setupCarried` has no entry here, so it
 * keeps its default unless code sets it.
 */
#include "features/start/screen/command_show_screen_start_puzzle.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline features {

void OptionsScreenStartPuzzle::Describe(Fields<OptionsScreenStartPuzzle>& fields) {
    fields("buttonBack", &OptionsScreenStartPuzzle::buttonBack);
    fields("buttonBackToMain", &OptionsScreenStartPuzzle::buttonBackToMain);
    fields("analyticScreenName", &OptionsScreenStartPuzzle::analyticScreenName);
}

}  // namespace jigsaw::inline features
