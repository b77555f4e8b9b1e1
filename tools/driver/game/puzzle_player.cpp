/*
 * Plays a puzzle by touches through the driver, and reads the entity world to learn where to touch
 * and when a move has ended. No piece is moved directly: a board position becomes a screen point,
 * and the finger goes there. A move grabs, slides, releases and settles, in that order, while
 * `_finger` keeps the last point so that the release happens there. The world is looked up again
 * at each use, since it can disappear when a puzzle ends.
 */
#include "driver/game/puzzle_player.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "app/view/view_camera.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "engine/scene/screen.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/board/tray/tray_items.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"
#include "ui/navigation/service_navigation.hpp"

namespace jigsaw::inline driver {
namespace {

// True if at least one of the components is found on some entity; they need not share one, as they
// must in a single `With` of several. The fold stops at the first match.
template <class... Components>
bool AnyHas(EcsWorld& world) {
    return (!world.Filter().With<Components>().IsEmpty() || ...);
}

// A queued request counts as movement too, since the work it asks for is still to come.
bool IsWorldAtRest(EcsWorld& world) {
    return !AnyHas<ComponentInputTargetWaitToAttach, ComponentPositionAssemblyAnimation,
                   ComponentPuzzleAligning, ComponentPuzzleRotationAnimation>(world) &&
           world.Requests<RequestAlignPuzzles>().IsEmpty() &&
           world.Requests<RequestUpdatePuzzleRotation>().IsEmpty() &&
           world.Requests<RequestInputTargetsSetActive>().IsEmpty();
}

// The tolerance belongs to the level. A piece that is not on the assembly is never in place, and
// its position is then not even compared.
bool IsInPlace(const EcsEntity& piece) {
    const auto& tolerances = FindLevel(piece.World()).Get<ComponentLevelTolerancePositions>();
    return piece.Has<ComponentPuzzleOnAssembly>() &&
           ExtensionsCore::IsAbsoluteBindPosition(piece, tolerances.tolerancePositionMove);
}

int IndexOf(const EcsEntity& piece) {
    return piece.Get<ComponentPuzzleIndex>().index;
}

// May return an empty entity when nothing is held, so callers test the result before they use it.
EcsEntity HeldPiece(EcsWorld& world) {
    return world.Filter().With<MarkerPuzzle, ComponentPointerDragging>().First();
}

Vector2 ToScreen(Vector2 positionWorld) {
    return SceneContainer().Resolve<IViewCamera>().WorldToScreenPoint(positionWorld);
}

Vector2 MiddleOf(const EcsEntity& transformable) {
    return ToScreen(transformable.Get<ComponentRectNode>().WorldRect().Center());
}

}  // namespace

EcsWorld* PuzzlePlayer::FindWorld() const {
    const auto* runner = SceneContainer().TryResolve<IRunnerWorld>();
    EcsWorld* world = runner ? runner->World() : nullptr;
    return world && AnyHas<MarkerContainerPuzzlesGroups>(*world) ? world : nullptr;
}

// False when there is no runner at all, so a caller that must also notice a closed puzzle asks
// `FindWorld` as well.
bool PuzzlePlayer::IsPaused() const {
    const auto* runner = SceneContainer().TryResolve<IRunnerWorld>();
    return runner && !runner->IsActive();
}

bool PuzzlePlayer::IsAtRest() const {
    return IsWorldAtRest(World());
}

EcsWorld& PuzzlePlayer::World() const {
    if (EcsWorld* world = FindWorld()) return *world;
    throw DriverError("No puzzle is open");
}

IContainerPuzzlesGroups& PuzzlePlayer::Groups() const {
    return *FindGroups(World());
}

EcsEntity PuzzlePlayer::Piece(int index) const {
    if (EcsEntity piece = Groups().GetPuzzleByIndex(index)) return piece;
    throw DriverError(fmt::format("The puzzle has no piece {}", index));
}

std::vector<int> PuzzlePlayer::GroupOf(int index) const {
    std::vector<int> indexes;
    for (const EcsEntity& piece : Groups().GetPuzzlesInGroup(Piece(index))) indexes.push_back(IndexOf(piece));
    std::ranges::sort(indexes);
    return indexes;
}

int PuzzlePlayer::CountInPlace() const {
    return static_cast<int>(std::ranges::count_if(World().Filter().With<MarkerPuzzle>(), IsInPlace));
}

// Throws when no puzzle is open, as `World` does, so waits have to ask `FindWorld` first.
bool PuzzlePlayer::IsComplete() const {
    return Groups().GetGroups().size() == 1;
}

Vector2 PuzzlePlayer::ScreenPoint(Vector2 boardPosition) const {
    return ToScreen(ExtensionsAssembly::PositionWorldFromRelative(FindAssembly(World()), boardPosition));
}

Vector2 PuzzlePlayer::ScreenPointOf(int index) const {
    return MiddleOf(Piece(index));
}

// Picks the leftmost item whose middle is on the screen, so items scrolled out of view are passed
// over. The finger then goes to half the screen's height at the same x. Returns the index of the
// piece that was taken.
int PuzzlePlayer::TakeFromTray() {
    const Rect screen = Rect::FromPositionSize({}, Screen::Size());
    std::optional<Vector2> first;
    for (const EcsEntity item : World().Filter().With<MarkerScrollPuzzlesItem, ComponentRectNode>()) {
        const Vector2 middle = MiddleOf(item);
        if (screen.Contains(middle) && (!first || middle.x < first->x)) first = middle;
    }
    if (!first) throw DriverError("The tray shows no piece");
    return Grab(*first, {first->x, screen.Center().y});
}

int PuzzlePlayer::PickUp(int index) {
    const Vector2 middle = ScreenPointOf(index);
    // The short slide is there because `Grab` waits for a piece that is being dragged. The result
    // may be another piece than the one asked for, if that one lies on top.
    return Grab(middle, middle + Vector2{0, 12});
}

int PuzzlePlayer::Grab(Vector2 from, Vector2 to) {
    _driver.TouchDown(from);
    _driver.TouchSlide(from, to, 0.05);
    // Set before the wait, so that the release after a failure lifts the finger where it really
    // is.
    _finger = to;
    try {
        _driver.WaitUntil([&] { return HeldPiece(World()).IsAlive(); }, "a piece in the hand", 0.2);
    } catch (const DriverError&) {
        // A finger left down would hold whatever the next gesture touches.
        if (_driver.IsRunning()) Release();
        throw;
    }
    return IndexOf(HeldPiece(World()));
}

void PuzzlePlayer::MoveTo(Vector2 boardPosition) {
    const EcsEntity piece = HeldPiece(World());
    if (!piece) throw DriverError("The finger holds no piece");
    // The finger rarely holds a piece by its middle, so the offset is taken off the target. For a
    // target at 300,400 and an offset of 10,-5 the finger goes to 290,405.
    _finger = ScreenPoint(boardPosition) - piece.Get<ComponentPointerDragging>().PositionOffsetFromEntity;
    _driver.TouchMove(_finger);
}

void PuzzlePlayer::Release() {
    _driver.TouchUp(_finger);
}

void PuzzlePlayer::Settle() {
    // The world may stop with the last join, or pause for a dialog, in which nothing moves until it plays
    // again.
    _driver.WaitUntil([&] { return !FindWorld() || IsComplete() || IsPaused() || IsAtRest(); },
                      "the board to rest", 3);
}

void PuzzlePlayer::Drop(Vector2 boardPosition) {
    MoveTo(boardPosition);
    Release();
    Settle();
}

void PuzzlePlayer::Drag(int index, Vector2 boardPosition) {
    // The touch reaches whatever lies uppermost at that point, so the piece in the hand is
    // compared with the one wanted.
    if (const int held = PickUp(index); held != index) {
        throw DriverError(fmt::format("Piece {} lies on top of piece {}", held, index));
    }
    Drop(boardPosition);
}

void PuzzlePlayer::Tap(int index) {
    _driver.Tap(ScreenPointOf(index));
    Settle();
}

void PuzzlePlayer::Place(int count) {
    PlaceWhile(count, true);
}

void PuzzlePlayer::PlaceToStep() {
    PlaceWhile(std::numeric_limits<int>::max(), false);
}

// Counts pieces in place beyond those at the start. A joined group that lands counts with all its
// pieces, so the total may pass `count`. With `claimSteps` a pause is ended by claiming; without
// it, a pause ends the placing and its dialog stays open.
void PuzzlePlayer::PlaceWhile(int count, bool claimSteps) {
    // A group that the board's edge keeps from its place until it is upright takes a second move.
    constexpr int MovesWithoutProgressMax = 40;
    const int start = CountInPlace();
    int best = start;
    // Compares a difference, because `start + count` would overflow when `count` is the largest
    // int.
    for (int idleMoves = 0; best - start < count && !IsComplete(); ++idleMoves) {
        if (idleMoves == MovesWithoutProgressMax) throw DriverError("No further piece goes into its place");
        if (claimSteps) {
            ClaimStep();
        } else if (IsPaused()) {
            return;
        }
        PlaceNext(idleMoves);
        // The move may have ended the puzzle, and `CountInPlace` throws without a world.
        if (!FindWorld()) return;
        if (const int inPlace = CountInPlace(); inPlace > best) {
            best = inPlace;
            idleMoves = 0;
        }
    }
}

void PuzzlePlayer::ClaimStep() {
    if (!IsPaused()) return;
    // Play stops at a step of the assembly until its coins are claimed.
    // The dialog takes no touch until it has opened.
    _driver.WaitVisible("button_claim");
    // The button may already be visible while the lock still lies over the screen, so both waits
    // are needed before the tap.
    _driver.WaitUntil([&] { return !_driver.IsVisible(KeyWindowPredefined::WindowScreenLock); },
                      "the dialog to open");
    _driver.Tap("button_claim");
    _driver.WaitUntil([&] { return !FindWorld() || !IsPaused(); }, "the game to play again", 5);
}

void PuzzlePlayer::PlaceNext(int attempt) {
    // Strays come last and in turn, since one may lie under a piece that has yet to be joined or moved.
    std::vector<EcsEntity> strays =
        World().Filter().With<ComponentPuzzleOnAssembly, ComponentObjectActive>().ToVector();
    // What remains are active pieces on the assembly that are not yet in their place.
    std::erase_if(strays, IsInPlace);
    // Without strays the tray is tried even if it is empty, and `TakeFromTray` then throws. This
    // also keeps the remainder below from dividing by zero.
    const bool fromTray = strays.empty() || AnyHas<MarkerScrollPuzzlesItem>(World());
    // The attempt number walks through the strays: with three of them, attempts 4 and 5 pick
    // numbers 1 and 2. The index is that of the piece really held, so the rest works on that one,
    // even if it lay on top of the stray.
    const int index = fromTray ? TakeFromTray() : PickUp(IndexOf(strays[attempt % strays.size()]));
    const EcsEntity piece = Piece(index);

    Drop(ExtensionsCore::GetBindPosition(piece));
    // Taps until the piece is upright, three times at most. A pause ends this early, since a tap
    // would then meet the dialog and not the piece.
    for (int taps = 0; taps < 3 && !IsPaused() && piece.GetOrDefault<ComponentPuzzleRotation>().rotation != 0;
         ++taps)
        Tap(index);
}

}  // namespace jigsaw::inline driver
