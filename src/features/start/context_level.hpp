// What a card, or a screen about one level, carries in its context.
#pragma once

#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/state_level_progress.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

struct ComponentContextModelLevel : IComponentContextViewModel {
    jigsaw::ModelLevel ModelLevel;
};

/// Only on screens that show one run of the level, and then with the next.
struct ComponentContextStateLevel : IComponentContextViewModel {
    StateLevelProgress StateLevel;
};

struct ComponentContextOptionsSetupPuzzle : IComponentContextViewModel {
    jigsaw::OptionsSetupPuzzle OptionsSetupPuzzle;
};

}  // namespace jigsaw::inline features
