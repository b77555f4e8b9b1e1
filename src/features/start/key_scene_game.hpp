#pragma once

namespace jigsaw::inline features {

/// The states of the game scene's graph. The world runs only in the first.
struct KeyStateSceneGame {
    static constexpr auto StateGamePlaying = "StateGamePlaying";
    static constexpr auto StateGamePause = "StateGamePause";
    static constexpr auto StateGameRestart = "StateGameRestart";
    static constexpr auto StateGameEnd = "StateGameEnd";
    static constexpr auto StateCompletePuzzle = "StateCompletePuzzle";
};

}  // namespace jigsaw::inline features
