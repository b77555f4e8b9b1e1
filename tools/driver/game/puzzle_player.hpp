#pragma once

#include <vector>

#include "driver/engine_driver.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline puzzle {
class IContainerPuzzlesGroups;
}

namespace jigsaw::inline driver {

/// Plays the puzzle that is open, with one finger. Pieces are named by their index, and board positions are
/// in picture units. Everything throws `DriverError` when no puzzle is open or the finger gets hold of
/// nothing.
class PuzzlePlayer {
public:
    explicit PuzzlePlayer(EngineDriver& driver) : _driver(driver) {}

    EcsWorld& World() const;
    IContainerPuzzlesGroups& Groups() const;
    EcsEntity Piece(int index) const;
    /// The indexes of the pieces in its group, in rising order.
    std::vector<int> GroupOf(int index) const;
    /// How many pieces lie upright in their own places.
    int CountInPlace() const;
    bool IsComplete() const;
    /// While the game is paused, as it is under a dialog.
    bool IsPaused() const;
    /// Whether nothing slides or turns, and the board takes input.
    bool IsAtRest() const;

    Vector2 ScreenPoint(Vector2 boardPosition) const;
    Vector2 ScreenPointOf(int index) const;

    // These two leave the finger down, and give the index of the piece that it holds.

    /// Pulls out the first piece that the tray shows.
    int TakeFromTray();
    /// Grabs at the middle of that piece on the board, which gets another if that lies on top.
    int PickUp(int index);

    /// Moves the finger so that the held piece is over that position.
    void MoveTo(Vector2 boardPosition);
    /// Lifts the finger, and runs no further than the frame that sees it.
    void Release();
    /// Runs frames until nothing slides or turns any more and the board takes input again.
    void Settle();

    // These settle.

    void Drop(Vector2 boardPosition);
    void Drag(int index, Vector2 boardPosition);
    void Tap(int index);
    /// Brings that many more pieces into place, or all that are left, turning them as needed. Before each
    /// move it claims a step's coins if their dialog has paused the game.
    void Place(int count);
    /// Brings pieces into place until a step of the assembly pauses the game, or the puzzle is done, and
    /// leaves the step's dialog up.
    void PlaceToStep();
    /// Claims a step's coins if their dialog has paused the game, and waits until it plays again.
    void ClaimStep();

private:
    EcsWorld* FindWorld() const;
    int Grab(Vector2 from, Vector2 to);
    void PlaceNext(int attempt);
    void PlaceWhile(int count, bool claimSteps);

    EngineDriver& _driver;
    Vector2 _finger;
};

}  // namespace jigsaw::inline driver
