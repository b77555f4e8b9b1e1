// The real game scene with every piece on the board: half of them joined, the others loose.

#include <benchmark/benchmark.h>

#include "allocations.hpp"
#include "driver/game/game_driver.hpp"
#include "driver/game/puzzle_player.hpp"
#include "engine/core/random.hpp"
#include "engine/entity/world.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/zones/zone_input.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw {
namespace {

class FullBoard {
public:
    explicit FullBoard(int count) {
        game.Start();
        game.OpenPuzzle({.pieces = count});
        EcsWorld& world = player.World();
        for (int index = 0; index < count; ++index) {
            // The lower half, out of its place so that it is not fixed; the rest is strewn beneath it.
            const EcsEntity piece = player.Piece(index);
            const Vector2 strewn{EngineRandom().Range(0.05f, 0.95f), EngineRandom().Range(0.05f, 0.35f)};
            const Vector2 joined = GetBindPosition(piece) + Vector2{0, 0.4f};
            world.Publish(RequestUpdatePositionAssembly{piece, index < count / 2 ? joined : strewn});
            world.Publish(RequestUpdatePuzzleRotation{piece});
            world.Publish(RequestDetachFromZoneInput{piece});
            world.Publish(RequestAttachToZoneInput{piece, KeyZoneInput::ZoneInputAssembly});
        }
        game.Seconds(3);
        if (std::ssize(player.GroupOf(0)) != count / 2) throw DriverError("The half did not join");
        _held = count / 2 - 2;
    }

    void PickUp() {
        player.PickUp(_held);
        game.Seconds(0.2);
    }

    /// One frame.
    void DragOn() { player.MoveTo(Vector2{0.8f, 0.7f} + DirectionOf(_angle += 5) * 0.1f); }

    GameDriver game;
    PuzzlePlayer player{game};

private:
    int _held = 0;
    float _angle = 0;
};

void BoardAtRest(benchmark::State& state) {
    FullBoard board(static_cast<int>(state.range(0)));
    int framesAllocating = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        board.game.Frames();
        if (AllocationCount() != before) ++framesAllocating;
    }
    state.counters["framesAllocating"] = framesAllocating;
}

void BoardDragging(benchmark::State& state) {
    FullBoard board(static_cast<int>(state.range(0)));
    board.PickUp();
    for (auto _ : state) board.DragOn();

    // A new renderer draws everything: the table and the tray too.
    const GlWindow gl = GlWindow::Offscreen();
    Renderer renderer;
    renderer.Draw();
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
}

BENCHMARK(BoardAtRest)->ArgName("pieces")->Arg(100)->Arg(400)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardDragging)
    ->ArgName("pieces")
    ->Arg(100)
    ->Arg(400)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw
