#pragma once

#include "driver/game/game_driver.hpp"
#include "driver/game/puzzle_player.hpp"
#include "engine/core/math.hpp"
#include "engine/host/host.hpp"

namespace jigsaw {

/// The real game scene with every piece on the board: half of them joined, the others loose, on a screen of
/// `screenSize`.
class FullBoard {
public:
    explicit FullBoard(int count, Vector2Int screenSize = DefaultWindowSize);

    /// Takes hold of a piece of the joined half, and leaves the finger down.
    void PickUp();
    /// One frame.
    void DragOn();

    GameDriver game;
    PuzzlePlayer player{game};

private:
    int _held = 0;
    float _angle = 0;
};

}  // namespace jigsaw
