// The real game scene, played with a finger.

#include <cmath>
#include <set>
#include <stdexcept>

#include "driver/game/puzzle_player.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "engine/core/random.hpp"
#include "engine/entity/world.hpp"
#include "engine/scene/scene_object.hpp"
#include "platform/vibrator.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/provider_puzzle_rotation.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/board/layout/layout_systems.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/pieces/view_puzzle.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Writes both points to the listener, the actual one first, so that a failure shows how far apart
// they are. A distance equal to the tolerance still matches.
MATCHER_P2(IsWithin, tolerance, point, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ") for (" << point.x << ", " << point.y << ")";
    return Distance(arg, point) <= tolerance;
}

auto IsAt(Vector2 position) {
    return IsWithin(1e-5f, position);
}

/// The pieces are numbered from the lower left:
///
///     12 13 14 15
///      8  9 10 11
///      4  5  6  7
///      0  1  2  3
class Board : public GameTest {
protected:
    // Board positions are piece centres in units of the whole picture, which is 1 by 1. In this 4
    // by 4 cutting the centres of pieces at rest therefore stay between 0.125 and 0.875 on both
    // axes.
    static constexpr float Cell = 0.25f;
    static constexpr Vector2 Right{Cell, 0};
    static constexpr Vector2 Up{0, Cell};

    // Settings go in before Start(), and the vibrator can be resolved only after it. A test may
    // call this again after Quit() to resume its puzzle: the subscription is then replaced and the
    // count of sounds starts over, but pulses runs on.
    void Open(std::string_view settings = "{}", bool rotation = false) {
        game.SetRemote(KeyRemoteConfig::VqScreenGameSettings, settings);
        game.AddSettings("vibrator: {present: true}");
        game.Start();
        _onPulse =
            game.Resolve<VibratorStandIn>().OnPlayed.Subscribe([this](const VibrationPattern&) { ++pulses; });
        game.OpenPuzzle({.pieces = 16, .rotation = rotation});
        _countSoundsTaken = 0;
    }

    /// Sets the stage without a finger. Pieces that fit join.
    void Put(int index, Vector2 position, float rotation = 0) {
        const EcsEntity piece = player.Piece(index);
        EcsWorld& world = player.World();
        // The angle is held by the group as well as by the piece, and both have to agree, so both
        // are set.
        player.Groups().GetGroup(piece)->SetRotationEuler(rotation);
        world.Publish(RequestUpdatePositionAssembly{piece, position});
        world.Publish(RequestUpdatePuzzleRotation{.Entity = piece, .ValueTo = rotation});
        // The piece leaves the zone it is in, the tray at first, before it is attached to the
        // board. Its place and angle are asked for ahead of that, so it arrives with them.
        world.Publish(RequestDetachFromZoneInput{piece});
        world.Publish(
            RequestAttachToZoneInput{.Entity = piece, .ZoneInputId = KeyZoneInput::ZoneInputAssembly});
        // Long enough for a join to finish. Sounds and pulses from the set-up are then dropped, so
        // a test counts only what its own moves cause.
        game.Seconds(0.6);
        TakeSounds();
        pulses = 0;
    }

    // Where the piece belongs in the finished picture, as opposed to Position(), where it is now.
    Vector2 Home(int index) const { return ExtensionsCore::GetBindPosition(player.Piece(index)); }
    Vector2 Position(int index) const { return GetPositionAssembly(player.Piece(index)); }
    float Rotation(int index) const { return player.Piece(index).Get<ComponentPuzzleRotation>().rotation; }
    bool IsFixed(int index) const { return player.Piece(index).Has<ComponentPuzzleBlocked>(); }
    bool TakesInput(int index) const { return player.Piece(index).Has<ComponentInputTargetActive>(); }
    const ViewPuzzle& View(int index) const {
        return *player.Piece(index).Get<ComponentPuzzleView>().viewPuzzle;
    }
    const RawImage& Image(int index) const { return *View(index).viewImagePuzzle->rawImage; }

    /// Its view is where its board position says.
    void ExpectShownAt(int index, Vector2 position) const {
        EXPECT_THAT(Position(index), IsAt(position)) << index;
        // The screen point is compared separately because the stored position can be right while
        // the view lags behind it or sits under a wrong transform. This tolerance is in screen
        // units, not board units.
        EXPECT_THAT(player.ScreenPointOf(index), IsWithin(0.05f, player.ScreenPoint(position))) << index;
    }

    /// The sounds of pieces since the last call, without their prefix.
    std::vector<std::string> TakeSounds() {
        // Calling this moves the game on by two frames, so a test that watches single frames
        // should take its sounds afterwards.
        game.Frames(2);
        constexpr std::string_view Prefix = "s_puzzle_";
        std::vector<std::string> keys;
        // The count moves past other clips too, so no clip is looked at twice. A clip ending in
        // s_puzzle_match_r is returned as match_r, whatever stands before the prefix.
        for (; _countSoundsTaken < game.PlayedSounds().size(); ++_countSoundsTaken) {
            const std::string& clip = game.PlayedSounds()[_countSoundsTaken].clip;
            if (const auto at = clip.find(Prefix); at != std::string::npos)
                keys.push_back(clip.substr(at + Prefix.size()));
        }
        return keys;
    }

    /// Lets piece 6 go near piece 5, and runs until it is on its way there.
    void StartSlide() {
        Put(5, {0.3f, 0.6f});
        Put(6, {0.8f, 0.2f});
        player.PickUp(6);
        // One cell to the right would be an exact fit, so this drop is 0.3 cells off and leaves a
        // distance to slide.
        player.MoveTo(Position(5) + Right * 1.3f);
        player.Release();
        // The resting piece is marked as aligning too once the pull begins. Waiting for it skips
        // the glide from the finger to the drop point, which comes before the slide.
        game.WaitUntil([&] { return player.Piece(5).Has<ComponentPuzzleAligning>(); }, "the pull", 1);
        game.Frames();
    }

    PuzzlePlayer player{game};
    int pulses = 0;

private:
    Subscription _onPulse;
    std::size_t _countSoundsTaken = 0;
};

TEST_F(Board, ADropJoinsWithinTheConnectToleranceAndMovesOnlyTheDroppedPiece) {
    Open("{free_movement_connect_percent: 0.35}");
    const Vector2 resting{0.3f, 0.6f};
    Put(5, resting);
    Put(6, {0.8f, 0.2f});

    // 1.4 cells away is 0.4 cells from the fit, beyond the tolerance of 0.35, so the piece stays
    // exactly where it was dropped.
    player.Drag(6, resting + Right * 1.4f);
    EXPECT_THAT(player.GroupOf(5), ElementsAre(5));
    ExpectShownAt(6, resting + Right * 1.4f);
    EXPECT_THAT(TakeSounds(), IsEmpty());

    // Off by 0.3 cells on each axis. The straight distance would be 0.42 cells, so this join also
    // shows that the tolerance applies to each axis by itself.
    player.Drag(6, resting + Right * 1.3f - Up * 0.3f);
    EXPECT_THAT(player.GroupOf(5), ElementsAre(5, 6));
    ExpectShownAt(5, resting);
    ExpectShownAt(6, resting + Right);
    EXPECT_THAT(TakeSounds(), ElementsAre("match_r"));
    EXPECT_EQ(pulses, 1);
    EXPECT_GT(Image(5).material->effectAmount, 0);
    // The flash is the joined pieces' own: the material that every piece of the mask shares stays dark, and
    // the piece has it again when the flash is over.
    EXPECT_EQ(Image(4).material->effectAmount, 0);
    game.Seconds(0.5);
    EXPECT_EQ(Image(5).material, Image(4).material);
}

TEST_F(Board, APieceDroppedBetweenTwoGroupsPullsBothToItself) {
    Open();
    const Vector2 middle{0.45f, 0.55f};
    // Pieces 4 and 6 are each 0.2 cells from fitting, one sideways and the other in height. Since
    // a single move of 5 couldn't meet both, the resting pieces move and 5 keeps its place.
    Put(4, middle - Right * 1.2f);
    Put(6, middle + Right + Up * 0.2f);
    Put(5, {0.5f, 0.15f});
    player.Drag(5, middle);

    EXPECT_THAT(player.GroupOf(5), ElementsAre(4, 5, 6));
    ExpectShownAt(4, middle - Right);
    ExpectShownAt(6, middle + Right);
    EXPECT_THAT(TakeSounds(), ElementsAre("match_r"));
}

// Two joins in one frame: one sound and one pulse, and only the pieces that met flash, not the rest of their
// groups.
TEST_F(Board, TwoJoinsAtOnceSoundAndPulseOnceAndFlashOnlyThePiecesThatMet) {
    Open();
    const Vector2 middle{0.45f, 0.55f};
    Put(4, middle - Right * 1.2f);
    Put(8, middle - Right * 1.2f + Up);
    Put(6, middle + Right + Up * 0.2f);
    Put(5, {0.5f, 0.15f});
    // Piece 8 must already hang on 4 before the drop, or it couldn't stand for the rest of a group
    // that moves without meeting anything.
    ASSERT_THAT(player.GroupOf(4), ElementsAre(4, 8));
    player.PickUp(5);
    player.MoveTo(middle);
    player.Release();
    std::set<int> flashed;
    // A flash is short, so each frame is sampled and the pieces seen lit are collected. Looking
    // once after the pieces had settled could miss it.
    for (int frame = 0; frame < 60; ++frame) {
        game.Frames();
        for (const int index : {4, 5, 6, 8}) {
            if (Image(index).material->effectAmount > 0) flashed.insert(index);
        }
    }

    EXPECT_THAT(player.GroupOf(5), ElementsAre(4, 5, 6, 8));
    EXPECT_EQ(pulses, 1);
    EXPECT_THAT(flashed, ElementsAre(4, 5, 6));
    EXPECT_THAT(TakeSounds(), ElementsAre("match_r"));
}

TEST_F(Board, AGroupKeepsItsGripAndShapeInTheHandAndIsPushedBackOntoTheBoard) {
    Open();
    Put(5, {0.3f, 0.6f});
    Put(6, Position(5) + Right);
    // Pressing off the centre shows that the piece keeps its offset from the finger and doesn't
    // jump to be centred under it.
    const Vector2 press = player.ScreenPointOf(5) + Vector2{20, -15};
    const Vector2 before = player.ScreenPointOf(6);

    game.TouchDown(press);
    game.TouchMove(press + Vector2{9, 0});
    EXPECT_THAT(player.ScreenPointOf(6), IsWithin(0.01f, before));
    // A drag starts at 10 pixels, so 9 moved nothing. Once it starts the group makes up the whole
    // distance of 10, not just the last pixel, and 6 moves although 5 is held.
    game.TouchMove(press + Vector2{10, 0});
    EXPECT_THAT(player.ScreenPointOf(6), IsWithin(0.01f, before + Vector2{10, 0}));
    game.Seconds(0.2);
    EXPECT_EQ(Image(6).lift, 1);

    player.Drop({0.9f, 0.5f});
    // With 5 at x 0.9, its neighbour 6 would be at 1.15. The pair is pushed back as one until 6 is
    // at 0.875, which leaves 5 at 0.625.
    ExpectShownAt(6, {1 - Cell / 2, 0.5f});
    ExpectShownAt(5, Position(6) - Right);
    EXPECT_EQ(Image(6).lift, RawImage::Resting);
}

TEST_F(Board, AJoinedGroupDroppedOnTheTrayLandsOnTheBoard) {
    Open();
    Put(5, {0.3f, 0.6f});
    Put(6, Position(5) + Right);
    Put(10, {0.8f, 0.2f});
    const Vector2 tray{player.ScreenPoint({0.5f, 0.5f}).x, 30};
    // Piece 10 is alone and goes into the tray, zone 1. Piece 5 takes 6 along, and for the pair
    // the same drop ends on the board, zone 0, with the height raised to half a cell.
    for (const int index : {10, 5}) {
        game.Drag(player.ScreenPointOf(index), tray);
        player.Settle();
    }

    EXPECT_EQ(player.Piece(10).Get<ComponentInputZoneContainedIn>().zoneId, "1");
    EXPECT_EQ(player.Piece(6).Get<ComponentInputZoneContainedIn>().zoneId, "0");
    ExpectShownAt(6, Vector2{0.5f, Cell / 2} + Right);
}

TEST_F(Board, InputIsOffForTheWholeSlideAndThenReturns) {
    Open();
    StartSlide();
    int frames = 0;
    // The frame is counted before the game moves on, so frames ends as the length of the slide.
    // Input must be off in each of them.
    for (; player.Piece(6).Has<ComponentPuzzleAligning>(); ++frames, game.Frames())
        ASSERT_FALSE(TakesInput(6)) << frames;
    EXPECT_NEAR(frames, 5, 1);
    // Input comes back a frame after the aligning mark is gone.
    game.Frames();
    EXPECT_TRUE(TakesInput(6));
}

TEST_F(Board, APieceCaughtAgainWhileItGlidesToItsDropStaysInTheHand) {
    Open();
    Put(6, {0.2f, 0.2f});
    player.PickUp(6);
    player.MoveTo({0.8f, 0.8f});
    player.Release();
    game.Frames();
    ASSERT_TRUE(player.Piece(6).Has<ComponentInputTargetWaitToAttach>()) << "it glides on to its drop";
    // The piece is still moving, so the finger goes down where it is shown now, not at the drop
    // point.
    const Vector2 press = player.ScreenPointOf(6);
    game.TouchDown(press);
    game.TouchMove(press + Vector2{12, 0});
    ASSERT_TRUE(player.Piece(6).Has<ComponentPointerDragging>()) << "caught before it lands";
    // The wait covers the time the first glide would have needed. Its landing must not attach the
    // piece to a zone or start a pull while the finger holds it.
    game.Seconds(0.6);
    EXPECT_FALSE(player.Piece(6).Get<ComponentInputZoneContainedIn>().zoneId);
    EXPECT_FALSE(player.Piece(6).Has<ComponentPuzzleAligning>());
    game.TouchUp(press + Vector2{12, 0});
    player.Settle();
    EXPECT_EQ(player.Piece(6).Get<ComponentInputZoneContainedIn>().zoneId, KeyZoneInput::ZoneInputAssembly);
}

TEST_F(Board, AMemberOfNoWidthKeepsAFiniteScaleWhileItsGroupIsDragged) {
    Open();
    Put(5, {0.3f, 0.6f});
    Put(6, Position(5) + Right);
    ASSERT_THAT(player.GroupOf(5), ElementsAre(5, 6));
    // A width of zero turns a scale that divides by it into infinity or NaN. Piece 5 is checked as
    // well, since it is dragged in the same group.
    player.World().Publish(RequestUpdateSizeLocal{player.Piece(6), {0, 0}});
    game.Frames(2);
    player.PickUp(5);
    player.MoveTo({0.5f, 0.4f});
    game.Seconds(0.2);
    EXPECT_TRUE(std::isfinite(player.Piece(6).Get<ComponentScaleLocal>().scaleLocal));
    EXPECT_TRUE(std::isfinite(player.Piece(5).Get<ComponentScaleLocal>().scaleLocal));
    player.Release();
}

TEST_F(Board, AnAlignAskedForAGroupThatWasThenAbsorbedKeepsNoInputOff) {
    Open();
    Put(5, {0.3f, 0.6f});
    // Both groups are held from before the join, so the one that loses its pieces can still be
    // reached afterwards.
    const GroupPuzzles five = player.Groups().GetGroup(player.Piece(5));
    const GroupPuzzles six = player.Groups().GetGroup(player.Piece(6));
    Put(6, Position(5) + Right);
    ASSERT_THAT(player.GroupOf(5), ElementsAre(5, 6));
    // Which group takes in the other is left open here: the absorbed one is found by its count of
    // zero.
    const GroupPuzzles& absorbed = five->Count() == 0 ? five : six;
    ASSERT_EQ(absorbed->Count(), 0);

    // The request names a group that has no pieces any more. Input must stay on for the two pieces
    // that were joined.
    player.World().Publish(RequestAlignPuzzles{.ModelGroup = absorbed, .VectorMoveAssembly = Right});
    game.Frames(3);
    EXPECT_TRUE(TakesInput(5));
    EXPECT_TRUE(TakesInput(6));
}

TEST_F(Board, APullKeepsTheWholeGroupToBeInsideThePicture) {
    Open("{free_movement_connect_percent: 0.35}");
    // With 7 beside it, 6 may come no nearer the right edge than a cell, and there 7 lies already.
    const Vector2 aligned{0.625f, 0.6f};
    Put(7, aligned + Right);
    Put(10, aligned + Up + Vector2{0.035f, 0.02f});
    Put(6, {0.2f, 0.2f});
    player.PickUp(6);
    // Piece 6 lands at x 0.7. If it stayed there and drew the others in, 7 would have to go to
    // 0.95, past the limit of 0.875. The group therefore settles with 6 at 0.625, and 10 comes
    // down and left to it.
    player.MoveTo(aligned + Right * 0.3f);
    player.Release();
    game.WaitUntil([&] { return player.Piece(10).Has<ComponentPuzzleAligning>(); }, "the pull", 1);
    // Piece 7 is already in its final place, but its group has to be part of the pull, or its
    // limit at the right edge wouldn't count.
    EXPECT_TRUE(player.Groups().GetGroup(player.Piece(7))->RequestedAlign());

    game.Seconds(0.6);
    EXPECT_THAT(player.GroupOf(6), UnorderedElementsAre(6, 7, 10));
    ExpectShownAt(6, aligned);
    ExpectShownAt(7, aligned + Right);
    ExpectShownAt(10, aligned + Up);
}

TEST_F(Board, OnTheGridADropSnapsToTheNearestCellAndJoinsThere) {
    Open("{active_align_on_grid: true}");
    Put(5, Home(9));
    Put(6, Home(3));
    // 0.45 cells off on each axis is just under half a cell, so Home(10) is still the nearest
    // centre. Piece 5 is in the cell to the left of it, and the two join although neither is at
    // its own home.
    player.Drag(6, Home(10) + Vector2{0.45f, -0.45f} * Cell);
    EXPECT_THAT(player.GroupOf(5), ElementsAre(5, 6));
    ExpectShownAt(6, Home(10));
}

TEST_F(Board, OfTwoOverlappingPiecesTheOneHandledLastIsOnTopAndIsPicked) {
    Open();
    // Pieces 1 and 10 aren't neighbours in the picture, so they can share a spot without joining.
    const Vector2 spot{0.5f, 0.5f};
    Put(1, {0.2f, 0.8f});
    Put(10, {0.8f, 0.2f});
    for (const auto& [lower, upper] : {std::pair(1, 10), std::pair(10, 1)}) {
        player.Drag(lower, spot);
        player.Drag(upper, spot);
        EXPECT_GT(View(upper).SiblingIndex(), View(lower).SiblingIndex());
        // PickUp() returns the piece the finger really took. It aims at the lower one, and the
        // upper one at the same point must come.
        EXPECT_EQ(player.PickUp(lower), upper);
        player.Drop({0.2f, 0.8f});
        // Both pieces leave the spot, so the second round starts clean with the roles exchanged.
        player.Drag(lower, {0.8f, 0.2f});
    }
}

TEST_F(Board, ACornerNearItsPlaceIsPulledInFixedAndDrawnBeneathTheRest) {
    Open("{free_movement_block_percent: 0.1}");
    Put(10, {0.8f, 0.8f});
    Put(0, {0.5f, 0.3f});
    // 0.15 cells from home is outside the block tolerance of 0.1, while the 0.05 of the next drag
    // is inside it.
    player.Drag(0, Home(0) + Right * 0.15f);
    EXPECT_FALSE(IsFixed(0));

    player.Drag(0, Home(0) + Right * 0.05f);
    EXPECT_THAT(TakeSounds(), ElementsAre("match_r"));
    EXPECT_EQ(pulses, 1);
    EXPECT_GT(Image(0).material->effectAmount, 0);
    EXPECT_LT(View(0).SiblingIndex(), View(10).SiblingIndex());
    // A fixed piece can't be dragged. It stays at home and its lift is 0, unlike a loose piece on
    // the board, which has RawImage::Resting.
    game.Drag(player.ScreenPointOf(0), player.ScreenPoint({0.5f, 0.5f}));
    ExpectShownAt(0, Home(0));
    EXPECT_EQ(Image(0).lift, 0);

    // What joins it is fixed too, with the sound of the join alone.
    Put(1, {0.5f, 0.5f});
    // 0.3 cells is too far for piece 1 to be pulled in by its own place, with a tolerance of 0.1,
    // but near enough to join 0. It is fixed through that join.
    player.Drag(1, Home(1) + Up * 0.3f);
    EXPECT_TRUE(IsFixed(1));
    ExpectShownAt(0, Home(0));
    EXPECT_THAT(TakeSounds(), ElementsAre("match_r"));
}

TEST_F(Board, WithoutACornerAGroupIsFixedOnlyAtItsThirdSide) {
    Open("{fixing_single_frame_fragments: false}");
    // These five form one group that touches the bottom and the left edge but holds no corner. Two
    // sides aren't enough.
    for (const int index : {1, 2, 5, 4, 6}) Put(index, Home(index));
    EXPECT_FALSE(IsFixed(1));
    // Piece 7 brings the right edge as the third side, and the whole group is fixed, piece 1
    // included.
    Put(7, Home(7));
    EXPECT_TRUE(IsFixed(1));
}

TEST_F(Board, TheOtherRuleFixesALoneEdgePieceButNoInnerOrTurnedOne) {
    Open("{fixing_single_frame_fragments: true}");
    Put(1, Home(1));
    Put(10, Home(10));
    // Piece 12 is a corner in its own place, so only its quarter turn can keep it from being
    // fixed.
    Put(12, Home(12), 90);
    EXPECT_TRUE(IsFixed(1));
    EXPECT_FALSE(IsFixed(10));
    EXPECT_FALSE(IsFixed(12));
}

TEST_F(Board, TapsTurnAGroupClockwiseAboutTheTappedPieceAndDragsDoNot) {
    Open("{}", true);
    const Vector2 pivot{0.45f, 0.55f};
    Put(5, pivot);
    Put(6, pivot + Right);

    // Angles grow anticlockwise, so a clockwise turn goes from 0 to 270 and then down. Piece 6
    // begins to the right of 5 and passes below, left and above before it returns.
    for (const auto& [angle, offset] : {std::pair(270.f, -Up), {180.f, -Right}, {90.f, Up}, {0.f, Right}}) {
        player.Tap(5);
        // A drag that ends where it began must not count as a tap. The single turn_r further down
        // shows that only the tap turned the group.
        player.Drag(6, Position(6));
        EXPECT_EQ(Rotation(5), angle);
        EXPECT_EQ(Rotation(6), angle);
        // Compared as a difference of angles, because 0 and 360 are the same turn.
        EXPECT_NEAR(DeltaAngle(View(6).Transform().WorldRotation(), angle), 0, 1e-3f);
        ExpectShownAt(5, pivot);
        ExpectShownAt(6, pivot + offset);
        EXPECT_THAT(TakeSounds(), ElementsAre("turn_r"));
    }
}

TEST_F(Board, OutsideRotationModeATapTurnsNothing) {
    Open();
    Put(5, {0.5f, 0.5f});
    player.Tap(5);
    EXPECT_EQ(Rotation(5), 0);
    EXPECT_THAT(TakeSounds(), IsEmpty());
}

TEST_F(Board, PiecesJoinOnlyOnceTheyAreTurnedAlike) {
    Open("{}", true);
    const Vector2 resting{0.45f, 0.4f};
    // At 90 degrees the picture's right points up, so 6 belongs above 5 here and not beside it.
    Put(5, resting, 90);
    Put(6, {0.8f, 0.2f}, 180);
    player.Drag(6, resting + Up * 1.2f);
    EXPECT_THAT(player.GroupOf(5), ElementsAre(5));

    // The tap takes 6 from 180 to 90, the angle of 5. It is 0.2 cells from the fit and joins
    // without another drag.
    player.Tap(6);
    EXPECT_THAT(player.GroupOf(5), ElementsAre(5, 6));
    ExpectShownAt(6, resting + Up);
}

TEST_F(Board, AGroupTurnedOverTheEdgeStillMeetsItsNeighbourExactly) {
    Open("{}", true);
    const Vector2 resting{0.3f, 0.4f};
    Put(5, resting, 270);
    // Piece 9 is at y 0.3375. The tap puts 10 a cell below it, at 0.0875, which is over the edge,
    // so the pair is pushed up to have 10 at 0.125. That is still short of the fit with 5, and the
    // join has to cover the rest: 10 ends at 0.15.
    Put(9, resting + Right - Up * 0.25f);
    Put(10, Position(9) + Right);
    player.Tap(9);

    EXPECT_THAT(player.GroupOf(5), ElementsAre(5, 9, 10));
    ExpectShownAt(10, resting + Right - Up);
}

TEST_F(Board, OnAZoomedBoardAPieceKeepsItsSizeInTheHandAndJoinsWithoutMovingTheRestingGroup) {
    Open();
    const Vector2 hidden{0.15f, 0.5f};
    Put(5, hidden + Right);
    Put(4, hidden);
    Put(6, {0.5f, 0.3f});
    SceneContainer().Resolve<ViewAssembly>().rectLayoutScale->SetLocalScale(2);
    // The scale is set on the layout directly, so a rebuild is asked for and given a frame before
    // screen points are used.
    player.World().Publish<RequestRebuildAllTransformables>();
    game.Frames();

    player.PickUp(6);
    game.Seconds(0.1);
    // A piece in the hand must be as large as one resting on the zoomed board.
    EXPECT_FLOAT_EQ(View(6).Transform().WorldScale().x, View(5).Transform().WorldScale().x);
    player.Drop(hidden + Right * 2.2f);
    EXPECT_THAT(player.GroupOf(6), ElementsAre(4, 5, 6));
    // Piece 6 was let go at x 0.7 and moves to 0.65. Pieces 4 and 5 stay where they were, although
    // 4 is far to the side of the zoomed board.
    ExpectShownAt(4, hidden);
    ExpectShownAt(6, hidden + Right * 2);
}

TEST_F(Board, OnAZoomedBoardATurnThatPutsAPieceOutOfSightLeavesTheTappedOneWhereItIs) {
    Open("{}", true);
    const Vector2 pivot{0.38f, 0.5f};
    Put(1, pivot - Up);
    Put(5, pivot);
    ASSERT_THAT(player.GroupOf(5), ElementsAre(1, 5));
    SceneContainer().Resolve<ViewAssembly>().rectLayoutScale->SetLocalScale(2);
    player.World().Publish<RequestRebuildAllTransformables>();
    game.Frames();

    // Piece 1 turns to the left of piece 5, beyond what the zoom shows.
    player.Tap(5);
    game.Seconds(0.6);
    // Makes sure that the turn really took piece 1, now at x 0.13, out of view. Otherwise the next
    // checks would pass without testing anything.
    ASSERT_FALSE(ExtensionsAlign::GetViewportAlign(FindAssembly(player.World())).Contains(Position(1)));
    ExpectShownAt(5, pivot);
    ExpectShownAt(1, pivot - Right);
}

TEST_F(Board, ARelayoutLetsASlideOrATurnFinishAndKeepsEveryPlace) {
    Open("{}", true);
    // Asks for the field's layout and then resizes, with no wait before either, so whatever is
    // moving is caught halfway.
    const auto relayout = [&](Vector2Int size) {
        player.World().Publish<RequestLayoutFormatField>();
        game.Resize(size);
        player.Settle();
        game.Seconds(1.5);
    };
    StartSlide();
    relayout({1280, 800});
    EXPECT_THAT(player.GroupOf(5), ElementsAre(5, 6));
    ExpectShownAt(6, Vector2{0.3f, 0.6f} + Right);

    // The tap goes straight to the game, and the relayout follows at once, while the turn is still
    // running. The clockwise turn must still end with 6 below 5.
    game.Tap(player.ScreenPointOf(5));
    relayout({540, 960});
    ExpectShownAt(6, Vector2{0.3f, 0.6f} - Up);
    EXPECT_TRUE(TakesInput(6));
}

// A blink over one under way takes its place: the first one's end would otherwise put the piece's own
// material back mid-blink and forget the second, which would then end on a view handed back to the pool.
TEST_F(Board, ABlinkOverOneUnderWayRunsWholeAndEndsWithTheView) {
    Open();
    ViewImagePuzzleBase& image = View(3).ViewImagePuzzle();
    // The material the piece has at rest. While a blink runs the image holds a different one,
    // which is how the test tells that a blink is under way.
    const std::shared_ptr<Material> own = Image(3).material;
    image.BlinkAnimation(0.3f, 0.4f, 0);
    game.Seconds(0.2);
    image.BlinkAnimation(0.3f, 0.4f, 0);
    // 0.5 seconds after the first blink began and 0.3 after the second. An end left over from the
    // first would have put the piece's own material back by now.
    game.Seconds(0.3);
    EXPECT_NE(Image(3).material, own) << "the second blink is still under way";
    image.Dispose();
    EXPECT_EQ(Image(3).material, nullptr);
    // Runs on past the time the disposed blink had left, so a late end would show as a material
    // that comes back.
    game.Seconds(0.5);
    EXPECT_EQ(Image(3).material, nullptr) << "no blink ends after the view let go";
    EXPECT_THROW(image.BlinkAnimation(0.3f, 0.4f, 0), std::logic_error)
        << "nothing to flash before the next set-up";
    EXPECT_EQ(Image(3).material, nullptr);
}

TEST_F(Board, TheLastJoinsCountDown) {
    Open();
    // Twelve pieces are placed at home, which leaves the top row of four. The first of those joins
    // without a countdown, and the other three count 03, 02, 01.
    for (int index = 0; index < 12; ++index) Put(index, Home(index));
    for (const std::string countdown : {"", "03", "02", "01"}) {
        player.Place(1);
        std::vector<std::string> sounds = TakeSounds();
        // Each placement makes other sounds as well, so only the countdown keys are kept for the
        // comparison.
        std::erase_if(sounds, [](const std::string& key) { return !key.starts_with("match_add_"); });
        EXPECT_EQ(sounds,
                  countdown.empty() ? std::vector<std::string>{} : std::vector{"match_add_" + countdown});
    }
    EXPECT_TRUE(player.IsComplete());
}

TEST_F(Board, AResumedPuzzleHasItsGroupsAndFixedPiecesAgainWithoutASound) {
    Open("{}", true);
    Put(0, Home(0));
    Put(1, Home(1));
    Put(10, {0.6f, 0.5f}, 90);
    // At 90 degrees the right-hand neighbour is above, so 11 joins 10 from there.
    Put(11, Position(10) + Up, 90);
    Put(5, {0.2f, 0.8f}, 180);
    // The pair is moved after it has joined, so the saved state must hold the new place and not
    // the one where it was put.
    player.Drag(10, {0.7f, 0.45f});
    game.Quit();

    Open("{}", true);
    game.Seconds(0.5);
    EXPECT_THAT(player.GroupOf(0), ElementsAre(0, 1));
    EXPECT_THAT(player.GroupOf(10), ElementsAre(10, 11));
    // Sixteen pieces with two pairs make 14 groups, because a piece on its own, in the tray or on
    // the board, is a group of one.
    EXPECT_EQ(player.Groups().GetGroups().size(), 14u);
    EXPECT_TRUE(IsFixed(1));
    EXPECT_EQ(Rotation(5), 180);
    ExpectShownAt(5, {0.2f, 0.8f});
    ExpectShownAt(11, Vector2{0.7f, 0.45f} + Up);
    EXPECT_THAT(TakeSounds(), IsEmpty());
    EXPECT_EQ(pulses, 0);

    // A restored group must still move as one: dragging 11 has to bring 10 along, a cell below it.
    player.Drag(11, {0.5f, 0.8f});
    ExpectShownAt(10, Vector2{0.5f, 0.8f} - Up);
}

/// The parameter is a seed.
class HastyPlayer : public Board, public testing::WithParamInterface<int> {};

TEST_P(HastyPlayer, WhoNeverWaitsForAMoveToEndLeavesASoundBoard) {
    Open("{}", true);
    // The seed fixes the whole run of moves, so a failing run can be repeated.
    RandomGenerator random(GetParam());
    // Up to 0.4 cells off on each axis, so drops land close enough to join in some cases and miss
    // in others.
    const auto nearHome = [&](int index) {
        return player.ScreenPoint(Home(index) +
                                  Vector2{random.Range(-0.1f, 0.1f), random.Range(-0.1f, 0.1f)});
    };
    for (int move = 0; move < 200 && !player.IsComplete(); ++move) {
        const int index = random.Range(0, 16);
        const bool isInTray = !player.Piece(index).Has<ComponentObjectActive>();
        // A piece that isn't active has no place on the board to aim at. The finger goes to a
        // fixed point in the tray and takes whatever lies there, which needn't be the piece drawn.
        const Vector2 from = isInTray ? Vector2{80, 70} : player.ScreenPointOf(index);
        // Out of six equal chances, two tap, one throws the piece down to the tray and three throw
        // it towards its home.
        switch (random.Range(0, 6)) {
            case 0:
            case 1: game.Tap(from); break;
            case 2: game.Flick(from, {from.x, 40}, 0.03); break;
            default: game.Flick(from, nearHome(index), random.Range(0.02f, 0.1f));
        }
        // At most a few frames pass, so the next move often begins while a glide, slide or turn is
        // still running.
        game.Frames(random.Range(0, 8));
    }
    game.Seconds(1);

    for (int index = 0; index < 16; ++index) {
        const EcsEntity piece = player.Piece(index);
        // Each piece must have ended in some zone. An empty zone id would mean that an interrupted
        // move left it held by nothing.
        ASSERT_TRUE(piece.Get<ComponentInputZoneContainedIn>().zoneId) << index << " hangs in the air";
        if (!piece.Has<ComponentPuzzleOnAssembly>()) continue;
        const EcsEntity first = player.Groups().GetGroup(piece)->GetFirst();
        // The expected place is worked out from the group's first piece, so a member that slipped
        // out of the group's shape is found even if its own stored position agrees with its view.
        const Vector2 expected =
            GetPositionAssembly(first) + ExtensionsCore::GetActualDeltaBindPosition(piece, first);
        EXPECT_THAT(player.ScreenPointOf(index), IsWithin(0.5f, player.ScreenPoint(expected))) << index;
        EXPECT_EQ(Rotation(index), player.Groups().GetGroup(piece)->GetRotationEuler()) << index;
    }
    // Asks for as many placements as there are pieces, to show that the board can still be
    // completed after the hasty play.
    player.Place(16);
    EXPECT_TRUE(player.IsComplete());
}

// Each value is the seed of one run.
INSTANTIATE_TEST_SUITE_P(Board, HastyPlayer, testing::Values(1, 3, 9, 36));

// The parameters are the number of pieces and whether rotation mode is on. Seven sizes with both
// modes make 14 runs.
class EveryCutting : public GameTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(EveryCutting, IsAssembledFromTheTrayIntoOneUprightPicture) {
    const auto [count, rotation] = GetParam();
    game.Start();
    game.OpenPuzzle({.pieces = count, .rotation = rotation});
    PuzzlePlayer player(game);
    player.Place(count);

    EXPECT_TRUE(player.IsComplete());
    for (int index = 0; index < count; ++index) {
        const EcsEntity piece = player.Piece(index);
        const RectTransform& view = *piece.Get<ComponentRectNode>().rectNode;
        ASSERT_THAT(player.ScreenPointOf(index),
                    IsWithin(0.05f, player.ScreenPoint(ExtensionsCore::GetBindPosition(piece))))
            << index;
        // In rotation mode the pieces have to be turned upright on the way. The view's own angle
        // is checked, since a turned piece can still be at the right point.
        ASSERT_NEAR(DeltaAngle(view.WorldRotation(), 0), 0, 1e-3f) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Board, EveryCutting,
                         testing::Combine(testing::Values(16, 36, 64, 100, 144, 225, 400), testing::Bool()));

TEST_F(GameTest, RotationIsOfferedOnlyWhenSwitchedOnAndEarned) {
    for (const auto& [rotate, isOffered] : {std::pair("{active: false, need_puzzles_complete: 0}", false),
                                            {"{active: true, need_puzzles_complete: 1}", false},
                                            {"{active: true, need_puzzles_complete: 0}", true}}) {
        // The setting has to be in place before Start(), so each case runs a whole game and quits
        // it. The first case shows that the switch alone can refuse, as it asks for no completed
        // puzzles, and the second that one completed puzzle is missing.
        game.SetRemote(KeyRemoteConfig::VqScreenGameSettings, std::string("rotate: ") + rotate);
        game.Start();
        // The answer is asked for only once the project has initialised.
        game.WaitProjectInitialized();
        EXPECT_EQ(game.Resolve<IProviderPuzzleRotation>().IsRotationAvailable(), isOffered) << rotate;
        game.Quit();
    }
}

}  // namespace
}  // namespace jigsaw
