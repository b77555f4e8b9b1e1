// Sends loose pieces back from the board to the end of the tray, one after another within a fixed time.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// On each piece to send back, by whoever asks for the return.
struct MarkerReturnPuzzle {};

/// The pieces tagged `MarkerReturnPuzzle` go back. `PuzzleAmount`, their number, staggers their times.
struct RequestSinglePuzzlesReturn {
    int PuzzleAmount = 1;
};

/// Its target lies beyond the tray's right edge, where nothing can be dropped: it is put into the tray when
/// its movement has ended.
struct MarkerNeedApplyAttachScroll {};

/// Seen in the frame after a return started.
struct EventStartReturn {};

/// Seen in the frame after a press of the return button, with the number of pieces it found.
struct EventTryReturn {
    int puzzleCount = 0;
};

struct MarkerButtonPuzzleReturn {};

struct ConfigPuzzleReturnTime {
    float timeToReturnPuzzlesSec = 0.5f;
};

/// After the input and the tray, before the rules of the board.
struct InstallerSystemsCorePuzzleReturn : FeatureInstaller<InstallerSystemsCorePuzzleReturn> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
