/*
 * Sets up a running game with a half-joined puzzle, then drags that half about. The constructor
 * places the pieces and checks the result; `PickUp` must come before `DragOn`, which only moves
 * the finger.
 */
#include "full_board.hpp"

#include "engine/core/random.hpp"
#include "engine/entity/world.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw {

FullBoard::FullBoard(int count, Vector2Int screenSize) {
    game.screenSize = screenSize;
    game.Start();
    game.OpenPuzzle({.pieces = count});
    EcsWorld& world = player.World();
    for (int index = 0; index < count; ++index) {
        // The lower half, out of its place so that it is not fixed; the rest is strewn beneath it.
        const EcsEntity piece = player.Piece(index);
        const Vector2 strewn{EngineRandom().Range(0.05f, 0.95f), EngineRandom().Range(0.05f, 0.35f)};
        // The same shift for each piece keeps their places relative to one another, so that they
        // can join.
        const Vector2 joined = ExtensionsCore::GetBindPosition(piece) + Vector2{0, 0.4f};
        world.Publish(RequestUpdatePositionAssembly{piece, index < count / 2 ? joined : strewn});
        world.Publish(RequestUpdatePuzzleRotation{piece});
        world.Publish(RequestDetachFromZoneInput{piece});
        world.Publish(RequestAttachToZoneInput{piece, KeyZoneInput::ZoneInputAssembly});
    }
    game.Seconds(3);
    player.ClaimStep();
    // Stops a benchmark from measuring a board other than the one it names.
    if (std::ssize(player.GroupOf(0)) != count / 2) throw DriverError("The half did not join");
    // For 100 pieces this is 48, within the joined 0 to 49.
    _held = count / 2 - 2;
}

void FullBoard::PickUp() {
    player.PickUp(_held);
    game.Seconds(0.2);
}

void FullBoard::DragOn() {
    // The finger circles a fixed point at a distance of 0.1, moving on in each frame.
    player.MoveTo(Vector2{0.8f, 0.7f} + DirectionOf(_angle += 5) * 0.1f);
}

}  // namespace jigsaw
