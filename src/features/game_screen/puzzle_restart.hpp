// Starting the running puzzle over: its saved board and progress are cleared, and the scene's graph opens
// the level's start screen.
#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Sent into the puzzle's world once the player confirmed the restart.
struct RequestPuzzleRestart {};

struct InstallerSystemsGamePuzzleRestart {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
