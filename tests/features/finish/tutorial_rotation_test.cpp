#include <cmath>

#include "app/view/view_camera.hpp"
#include "ecs/transformable/transformable.hpp"
#include "features/finish/screen_tutorial_rotation.hpp"
#include "features/shell/key_window.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using ::testing::ElementsAre;

class TutorialRotation : public PuzzleTest {
protected:
    bool Shown() const {
        const std::vector<std::string> open = game.OpenWindows();
        return std::ranges::find(open, KeyWindow::WindowScreenTutorialRotation) != open.end();
    }

    /// The tray's first piece, left on the board away from its place.
    void PutOnBoard() {
        player.TakeFromTray();
        player.MoveTo({0.5f, 0.5f});
        player.Release();
    }

    // Looks at indices 0 to 35, so it suits the 36-piece puzzles used here, and returns the lowest
    // index that lies on the board. With no such piece it throws, so that a failed set-up ends the
    // test instead of passing on a wrong index.
    int PieceOnBoard() const {
        for (int index = 0; index < 36; ++index) {
            if (player.Piece(index).Has<ComponentPuzzleOnAssembly>()) return index;
        }
        throw std::logic_error("No piece lies on the board");
    }
};

TEST_F(TutorialRotation, TheFirstPiecePutOnTheBoardTeachesTurningUntilAPressClosesItForGood) {
    Open({.pieces = 36, .rotation = true});
    // Takes away what opening the puzzle has logged, so that the exact match below sees the
    // tutorial's event alone.
    game.TakeEvents();
    PutOnBoard();
    game.WaitWindow(KeyWindow::WindowScreenTutorialRotation);
    EXPECT_THAT(game.TakeEvents("tutorial"), ElementsAre(R"(tutorial {"rotate_show":""})"));

    // A press on the piece closes it, and says so.
    game.Tap(player.ScreenPointOf(PieceOnBoard()));
    game.WaitWindowClosed(KeyWindow::WindowScreenTutorialRotation);
    EXPECT_THAT(game.TakeEvents("tutorial"),
                ElementsAre(R"(tutorial {"rotate_complete":{"tap_on_piece":true}})"));

    // Once completed, the tutorial must stay away, both for more pieces in this puzzle and for a
    // new puzzle after a restart. An absence can be checked only after the window has had time to
    // open, hence the second of waiting.
    player.Place(2);
    game.Seconds(1);
    EXPECT_FALSE(Shown());
    game.Restart();
    game.OpenPuzzle({.pieces = 16, .rotation = true});
    player.Place(2);
    game.Seconds(1);
    EXPECT_FALSE(Shown());
    EXPECT_THAT(game.TakeEvents("tutorial"), ElementsAre());
}

TEST_F(TutorialRotation, APuzzleWithoutTurnedPiecesNeverShowsIt) {
    Open({.pieces = 16});
    player.Place(3);
    game.Seconds(1);
    EXPECT_FALSE(Shown());
    EXPECT_THAT(game.TakeEvents("tutorial"), ElementsAre());
}

TEST_F(TutorialRotation, APressBesideThePieceClosesItToo) {
    Open({.pieces = 36, .rotation = true});
    PutOnBoard();
    game.WaitWindow(KeyWindow::WindowScreenTutorialRotation);
    game.TakeEvents();
    const Rect board = game.AreaOf("image_background_assembly");
    // Ten units inside the board's far corner: still on the board, but well away from the piece,
    // which was released at its middle. The event therefore carries false for tap_on_piece.
    game.Tap(Vector2(board.x + board.width - 10, board.y + board.height - 10));
    game.WaitWindowClosed(KeyWindow::WindowScreenTutorialRotation);
    EXPECT_THAT(game.TakeEvents("tutorial"),
                ElementsAre(R"(tutorial {"rotate_complete":{"tap_on_piece":false}})"));
}

/// Where across the board the piece lies.
class TutorialRotationAtASide : public TutorialRotation, public testing::WithParamInterface<float> {};

TEST_P(TutorialRotationAtASide, TheHintOfAPieceAtTheBoardsSideMeetsThatSide) {
    Open({.pieces = 36, .rotation = true});
    Bring(0, {GetParam(), 0.5f});
    game.WaitWindow(KeyWindow::WindowScreenTutorialRotation);
    game.Seconds(1);

    const Rect board = game.AreaOf("image_background_assembly");
    const Rect message = game.AreaOf("WindowScreenTutorialRotation/message");
    // At 0.03 the piece lies by the left side and the left edges must meet; at 0.97 the right
    // edges must, each found as x plus width.
    if (GetParam() < 0.5f)
        EXPECT_NEAR(message.x, board.x, 1);
    else
        EXPECT_NEAR(message.x + message.width, board.x + board.width, 1);
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, TutorialRotationAtASide, testing::Values(0.03f, 0.97f));

TEST_F(TutorialRotation, TheRingStaysOnItsPieceThroughResizesAndInTheHand) {
    // Compares the ring with the piece as it is drawn at that moment, so it can be called again
    // after each move or resize. The message only has to stay within the board's width, give or
    // take one unit.
    const auto onPiece = [this](int piece) {
        const Rect ring = game.AreaOf("WindowScreenTutorialRotation/point");
        const Rect world = player.Piece(piece).Get<ComponentRectNode>().WorldRect();
        const IViewCamera& camera = SceneContainer().Resolve<IViewCamera>();
        const Rect drawn =
            Rect::FromMinMax(camera.WorldToScreenPoint(world.Min()), camera.WorldToScreenPoint(world.Max()));
        EXPECT_LT(Distance(ring.Center(), drawn.Center()), 1) << piece;
        EXPECT_NEAR(ring.width, drawn.width, 1) << piece;
        const Rect board = game.AreaOf("image_background_assembly");
        const Rect message = game.AreaOf("WindowScreenTutorialRotation/message");
        EXPECT_GE(message.x, board.x - 1);
        EXPECT_LE(message.x + message.width, board.x + board.width + 1);
    };
    // Set before the puzzle opens, so that it starts in this narrow layout, to which the last
    // resize below returns.
    game.screenSize = {540, 960};
    Open({.pieces = 36, .rotation = true});
    // Picked up again before the tutorial has opened, the piece takes its ring along.
    const int piece = player.TakeFromTray();
    player.MoveTo({0.3f, 0.6f});
    player.Release();
    game.WaitUntil([&] { return player.IsAtRest(); }, "the piece to rest");
    // The returned index proves that the loose piece was gripped and not another one.
    EXPECT_EQ(player.PickUp(piece), piece);
    game.WaitWindow(KeyWindow::WindowScreenTutorialRotation);
    player.MoveTo({0.7f, 0.4f});
    game.Seconds(0.5);
    onPiece(piece);
    player.Release();
    player.Settle();
    onPiece(piece);

    // A taller screen, a wide one and then the first size again, so that the ring has to follow
    // the board both ways.
    for (const Vector2Int size : {Vector2Int{900, 1200}, Vector2Int{1280, 800}, Vector2Int{540, 960}}) {
        game.Resize(size);
        game.Seconds(1.5);
        onPiece(piece);
    }
}

// The ring is sized as the piece is drawn, so that a zoomed board does not leave it smaller than its piece.
TEST_F(TutorialRotation, TheRingFitsItsPieceOnAZoomedBoard) {
    game.screenSize = {540, 960};
    Open({.pieces = 36, .rotation = true});
    const Rect board = game.AreaOf("image_background_assembly");
    // The zoom comes before the piece is put down, so the ring is first sized on a board that is
    // already zoomed.
    game.Pinch(board.Center(), 100, 250);
    game.Seconds(1);
    PutOnBoard();
    game.WaitWindow(KeyWindow::WindowScreenTutorialRotation);
    game.Seconds(0.5);
    const Rect world = player.Piece(PieceOnBoard()).Get<ComponentRectNode>().WorldRect();
    const IViewCamera& camera = SceneContainer().Resolve<IViewCamera>();
    const Rect drawn =
        Rect::FromMinMax(camera.WorldToScreenPoint(world.Min()), camera.WorldToScreenPoint(world.Max()));
    const Rect ring = game.AreaOf("WindowScreenTutorialRotation/point");
    EXPECT_NEAR(ring.width, drawn.width, 1);
    // Converting the corners can swap top and bottom where the vertical axes run opposite ways,
    // which gives a negative height; only the size matters here.
    EXPECT_NEAR(std::abs(ring.height), std::abs(drawn.height), 1);
}

/// Its window opens when the test says.
class TutorialOpening final : public ICommandShowScreenTutorialRotation {
public:
    int shows = 0;
    // Until the test sets a result here, the task that Show returned stays pending and the window
    // counts as still opening.
    TaskSource<Handle<WindowWidgets>> shown;

    bool ShouldInvoke() const override { return true; }
    Task<Handle<WindowWidgets>> Show(Handle<RectTransform>, Handle<RectTransform>) override {
        ++shows;
        return shown.GetTask();
    }
    Task<> Hide(Handle<WindowWidgets>, bool touched) override {
        hides.push_back(touched);
        return {};
    }

    // One entry for each Hide, holding its touched flag, so a test sees both how often the window
    // was closed and by what kind of press.
    std::vector<bool> hides;
};

class TutorialRotationOpening : public TutorialRotation {
protected:
    TutorialRotationOpening() {
        game.installProject = [this](Container& project) {
            project.BindInstance<ICommandShowScreenTutorialRotation>(tutorial).OnlyFor<IEcsSystem>();
        };
    }

    TutorialOpening tutorial;
};

TEST_F(TutorialRotationOpening, AShowStillOpeningHoldsBackTheNextRequest) {
    Open({.pieces = 36, .rotation = true});
    player.Place(3);
    EXPECT_EQ(tutorial.shows, 1);
}

TEST_F(TutorialRotationOpening, APressMadeBeforeItShowsDoesNotCloseIt) {
    Open({.pieces = 36, .rotation = true});
    player.Place(1);
    ASSERT_EQ(tutorial.shows, 1);
    const Rect board = game.AreaOf("image_background_assembly");
    const Vector2 corner(board.x + board.width - 10, board.y + board.height - 10);
    // The press lands while the window is still opening, which it then finishes.
    game.TouchDown(corner);
    // Any window does for the stand-in: the game's own.
    tutorial.shown.TrySetResult(Handle<WindowWidgets>(game.Find("screen").GetComponent<WindowWidgets>()));
    // The finger is still down while the opening completes, and lifting it must not count either.
    // Only the new tap afterwards closes the window, with a single false.
    game.Frames(2);
    game.TouchUp(corner);
    game.Frames(2);
    EXPECT_THAT(tutorial.hides, ElementsAre());
    game.Tap(corner);
    EXPECT_THAT(tutorial.hides, ElementsAre(false));
}

}  // namespace
}  // namespace jigsaw
