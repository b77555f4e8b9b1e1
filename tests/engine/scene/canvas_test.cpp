/*
 * Checks where rectangles end up in the world and on the screen, how root canvases fit their
 * camera or the screen, and in what order canvases are drawn. Each test spawns a tree from YAML,
 * changes transforms, cameras or the screen, and compares the results with values worked out by
 * hand. World values are cached, so many tests read once, change something higher up and read
 * again. Boxes are x, y, width and height with y counted down from the parent's top, while world
 * and screen points count y upwards.
 */
#include "engine/scene/canvas.hpp"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/screen.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using CanvasTest = SceneTest;
using RectTransformTest = SceneTest;

// Counts how often its object is told of a new rectangle; it is added after spawning, so the count
// starts at zero with the tree already in place.
struct ResizeCounter final : Component {
    void OnRectChanged() override { ++count; }

    int count = 0;
};

// The dot hangs at the top right corner through a parent that stretches with the root. Each read
// after a change fails if any level between keeps a stale position.
TEST_F(RectTransformTest, CachedWorldPositionsFollowEveryChangeAbove) {
    SceneObject& root =
        Spawn("{size: 200, children: [{children: [{name: dot, anchor: top_right, size: 10}]}]}");
    RectTransform& top = root.Transform();
    const RectTransform& dot = root.Find("dot")->Transform();
    EXPECT_THAT(dot.WorldPosition(), IsAt(100, 100));
    // Moves the root's centre to 1000, and the corner is half of 200 further right: 1100.
    top.SetAnchoredPosition({1000, 0});
    EXPECT_THAT(dot.WorldPosition(), IsAt(1100, 100));
    top.SetSizeDelta({400, 200});
    EXPECT_THAT(dot.WorldPosition(), IsAt(1200, 100));
    // The position stays and the rectangle shifts round it: from the bottom left pivot at (1000,
    // 0) the corner is the full (400, 200) away.
    top.SetPivot({0, 0});
    EXPECT_THAT(dot.WorldPosition(), IsAt(1400, 200));
    top.SetLocalScale(0.5f);
    EXPECT_THAT(dot.WorldPosition(), IsAt(1200, 100));
    // The corner's offset (200, 100) turns to (-100, 200), putting the dot at (900, 200). Its own
    // pivot is its top right corner, so its bottom left offset of (-5, -5) after scaling turns to
    // (5, -5).
    top.SetLocalRotation(90);
    EXPECT_THAT(dot.WorldCorners()[0], IsAt(905, 195));
    EXPECT_TRUE(dot.ContainsWorldPoint({902, 198}));
    // A scale of zero has no inverse; the test for a point must answer false even at the spot the
    // rectangle has shrunk to.
    top.SetLocalScale(0);
    EXPECT_FALSE(root.Transform().ContainsWorldPoint({1000, 0}));
}

// The first placement keeps the board's inverse; each change above it must drop it before the second.
TEST_F(RectTransformTest, AWorldPositionSetAfterAChangeAboveItsParentLandsThere) {
    SceneObject& root = Spawn(R"(
        size: 200
        children:
          - name: board
            anchor: top_right
            size: 50
            position: [30, 40]
            scale: 2
            rotation: 90
            children: [{name: first, size: 10}, {name: second, size: 10}])");
    // Used by the last change alone; its own position and rotation make an inverse kept from the
    // old root give a wrong place.
    SceneObject& other = Spawn("{size: 300, position: [-50, 70], rotation: 15}");
    RectTransform& top = root.Transform();
    RectTransform& board = root.Find("board")->Transform();
    RectTransform& first = root.Find("first")->Transform();
    RectTransform& second = root.Find("second")->Transform();
    // Applied one after another to the same tree, so each change starts from the state the earlier
    // ones left.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"the root moved", [&] { top.SetAnchoredPosition({100, -20}); }},
        {"the root rescaled", [&] { top.SetLocalScale(0.5f); }},
        {"the root resized, which moves the anchor", [&] { top.SetSizeDelta({400, 100}); }},
        {"the board turned", [&] { board.SetLocalRotation(-30); }},
        {"the board rescaled", [&] { board.SetLocalScale(Vector2{3, 0.25f}); }},
        {"the board's pivot moved", [&] { board.SetPivot({0, 1}); }},
        {"the board moved to another root", [&] { board.Object().SetParent(&other, Keep::Local); }},
    };
    Vector2 target{7, 11};
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        // Fills the cached inverse of the board just before the change that has to invalidate it.
        first.SetWorldPosition(target);
        EXPECT_THAT(first.WorldPosition(), IsAt(target.x, target.y));
        apply();
        // Moves on every time, from (7, 11) to (20, 6) and so forth, so a position left from an
        // earlier round cannot pass.
        target += Vector2{13, -5};
        second.SetWorldPosition(target);
        EXPECT_THAT(second.WorldPosition(), IsAt(target.x, target.y));
        // Goes the other way through the same inverse: the world position must lead back to the
        // local one.
        EXPECT_THAT(board.InverseTransformPoint(second.WorldPosition()),
                    IsAt(second.LocalPosition().x, second.LocalPosition().y));
    }
}

// The child with a margin follows its parent's width, from 180 to 280, and is told once. The one
// of fixed size merely moves, as both do when the root moves, and that is not reported.
TEST_F(RectTransformTest, OnlyAChangeOfSizeIsReported) {
    SceneObject& root = Spawn("{size: 200, children: [{margin: 10}, {size: 10}]}");
    const auto& stretched = root.Child(0).AddComponent<ResizeCounter>();
    const auto& fixed = root.Child(1).AddComponent<ResizeCounter>();
    root.Transform().SetSize({300, 200});
    root.Transform().SetAnchoredPosition({5, 5});
    EXPECT_EQ(stretched.count, 1);
    EXPECT_EQ(fixed.count, 0);

    // Replaces the left and bottom margins by 50 and 0 and keeps the other two at 10, so the box
    // is 300 - 50 - 10 = 240 wide and 200 - 10 = 190 high.
    stretched.Transform().SetOffsetMin({50, 0});
    EXPECT_EQ(BoxOf(root.Child(0)), (Rect{50, 10, 240, 190}));
}

TEST_F(RectTransformTest, ANewParentKeepsTheWorldOrTheLocalPlacement) {
    SceneObject& root = Spawn(R"(
        size: 200
        children:
          - {name: board, size: 50, position: [30, 40], scale: 2, rotation: 90}
          - {name: piece, margin: 20, rotation: 10})");
    SceneObject& piece = *root.Find("piece");
    // Copied before the move, as the reference for all four corners.
    const auto corners = piece.Transform().WorldCorners();
    piece.SetParent(root.Find("board"), Keep::World);
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(piece.Transform().WorldCorners()[i], IsAt(corners[i].x, corners[i].y));

    const Placement onBoard = piece.Transform().GetPlacement();
    // The piece was 160 wide and stretched, so on the board of 50 it became 50 plus 110. Keeping
    // that placement under the root of 200 gives 200 + 110 = 310.
    piece.SetParent(&root, Keep::Local);
    EXPECT_EQ(piece.Transform().GetPlacement(), onBoard);
    EXPECT_THAT(piece.Transform().Size(), IsAt(310, 310));
}

// A root canvas takes its size and scale from camera and screen. The camera shows 10 units in
// height, so at 1080 by 1920 half the width is 5.625 / 2 = 2.8125, added to the window's 7.
TEST_F(CanvasTest, ARootCanvasCoversTheScreenWhateverIsWrittenToIt) {
    SceneObject& window = Spawn(R"(
        name: window
        position: [7, 0]
        Camera:
        children:
          - Canvas: {worldCamera: window}
            CanvasScaler:
              scaling: {uiScaleMode: ScaleWithScreenSize, referenceResolution: [1080, 1920], screenMatchMode: Expand}
            children: [{name: corner, anchor: top_right, size: 100}, {name: safe, SafeAreaFitter: }])");
    SceneObject& canvas = window.Child(0);
    const SceneObject& corner = *window.Find("corner");
    // Written to be overruled: the size read next is still the one fitted to the screen.
    canvas.Transform().SetPlacement({.pivot{0, 0}, .scale{3, 3}});
    EXPECT_THAT(canvas.Transform().Size(), IsAt(1080, 1920));
    EXPECT_THAT(corner.Transform().WorldPosition(), IsAt(7 + 2.8125, 5));

    // Expand takes the smaller ratio, 480 / 1920 = 0.25, so the canvas becomes 5120 by 1920 units.
    // The 10 pixels cut off at the top are 40 units, and the 470 left are 1880.
    Screen::Set(1280, 480, 96);
    Screen::SetSafeArea({0, 0, 1280, 470});
    EXPECT_EQ(BoxOf(*window.Find("safe")), (Rect{0, 40, 5120, 1880}));
    // 100 units are 25 pixels here, measured from the top right corner at (1280, 480).
    EXPECT_THAT(LocalToScreen(corner).TransformPoint({-100, -100}), IsAt(1255, 455));
    EXPECT_TRUE(RectangleContainsScreenPoint(corner.Transform(), {1260, 460}, window.GetComponent<Camera>()));

    // As an overlay it uses pixels as world units, and the window's offset of 7 no longer counts.
    canvas.GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_THAT(corner.Transform().WorldPosition(), IsAt(1280, 480));

    // Under another canvas it is no longer a root, so it is not fitted to the screen any more.
    canvas.SetParent(&Spawn("Canvas:"));
    EXPECT_THAT(canvas.Transform().Size(), IsAt(100, 100));
}

TEST_F(CanvasTest, APerspectiveCameraSeesMoreOfAFartherCanvasAndStillShowsItWhole) {
    Screen::Set(1080, 1920, 96);
    SceneObject& window = Spawn(R"(
        name: window
        Camera: {orthographic: false, fieldOfView: 90}
        children:
          - Canvas: {worldCamera: window, planeDistance: 50}
            children: [{name: corner, anchor: top_right, size: 100}])");
    Camera& camera = *window.GetComponent<Camera>();
    SceneObject& canvas = window.Child(0);
    const SceneObject& corner = *window.Find("corner");

    // At 50 in front of a view 90 degrees high, 100 world units span the screen's height.
    EXPECT_FLOAT_EQ(camera.UnitsPerPixel(50), 100.f / 1920);
    EXPECT_THAT(canvas.Transform().WorldCorners()[2], IsAt(1080 * 100.f / 1920 / 2, 50));
    // A plain field, so writing it refits nothing; FitAll has to be called before the corners are
    // read.
    canvas.GetComponent<Canvas>()->planeDistance = 25;
    Canvas::FitAll();
    EXPECT_THAT(canvas.Transform().WorldCorners()[2], IsAt(1080 * 50.f / 1920 / 2, 25));
    // Whatever its distance, the canvas fills the screen and is hit where it is drawn.
    EXPECT_THAT(LocalToScreen(corner).TransformPoint({0, 0}), IsAt(1080, 1920));
    EXPECT_TRUE(RectangleContainsScreenPoint(corner.Transform(), {1070, 1910}, &camera));

    camera.SetFieldOfView(60);
    // Half of the field of view, 30 degrees, spans half the height at distance 25.
    EXPECT_NEAR(camera.UnitsPerPixel(25), 2 * 25 * std::tan(DegreesToRadians * 30) / 1920, 1e-6f);
    // Changing the projection refits the canvas by itself, without FitAll.
    camera.SetOrthographic(true);
    EXPECT_FLOAT_EQ(camera.UnitsPerPixel(25), camera.UnitsPerPixel(1000));
    EXPECT_THAT(canvas.Transform().WorldCorners()[2], IsAt(1080 * 10.f / 1920 / 2, 5));
    // The angle must lie strictly between 0 and 180 degrees; both ends are refused too.
    for (const float wrong : {0.f, 180.f, -10.f})
        EXPECT_THROW(camera.SetFieldOfView(wrong), std::invalid_argument) << wrong;
}

TEST_F(CanvasTest, DrawOrderGoesByCameraThenSortingLayerThenSortingOrder) {
    // The order of this list is the order of drawing: Back lies under Default, and Default under
    // Front.
    WriteTemplate("config/sorting_layers", "{type: SortingLayers, layers: [Back, Default, Front]}");
    const SceneObject& root = Spawn(R"(
        children:
          - {name: overlay, Canvas: {sortingOrder: -5}}
          - {name: dialog, Camera: {depth: 1}, Canvas: {worldCamera: .}}
          - name: screen
            Camera:
            Canvas: {worldCamera: ., sortingOrder: 100}
            children:
              - {name: nested, Canvas: {sortingOrder: 7}}
              - {name: under, Canvas: {overrideSorting: true, sortingOrder: 99}}
              - {name: raised, Canvas: {overrideSorting: true, sortingLayerName: Front, sortingOrder: -50}}
              - {name: behind, Canvas: {overrideSorting: true, sortingLayerName: Back, sortingOrder: 500}}
              - {name: stray, Canvas: {overrideSorting: true, sortingLayerName: Nowhere, sortingOrder: 98}})");
    // Joins the names in drawing order with a space after each, so the expected strings end with
    // one too.
    const auto order = [] {
        std::vector<Canvas*> canvases;
        Canvas::InDrawOrder(canvases);
        std::string names;
        for (const Canvas* canvas : canvases) names += canvas->Object().Name() + " ";
        return names;
    };
    // behind comes first by its layer in spite of its order of 500. stray names an unknown layer
    // and is sorted in Default at 98, before under at 99 and screen at 100. dialog follows because
    // its camera is deeper, and overlay comes last whatever its number. nested does not override
    // sorting and so has no place of its own.
    EXPECT_EQ(order(), "behind stray under screen raised dialog overlay ");
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    for (const char* name : {"raised", "behind", "stray"})
        root.Find(name)->GetComponent<Canvas>()->SetEnabled(false);
    // A canvas whose camera is off is not drawn, though the canvas itself is still enabled.
    root.Find("dialog")->GetComponent<Camera>()->SetEnabled(false);
    // Takes along under, which is enabled and sorted by itself but lies below screen in the tree.
    root.Find("screen")->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(order(), "overlay ");
}

// Alphas multiply, 0.5 times 0.5 being 0.25, and a group that is not interactable disables those
// below it. A group that ignores its parents starts afresh.
TEST_F(CanvasTest, GroupsCombineUnlessOneIgnoresItsParents) {
    const SceneObject& root = Spawn(R"(
        CanvasGroup: {alpha: 0.5, interactable: false}
        children: [{CanvasGroup: {alpha: 0.5}}, {CanvasGroup: {ignoreParentGroups: true}}])");
    EXPECT_EQ(CanvasGroup::EffectOn(root.Child(0)).alpha, 0.25f);
    EXPECT_FALSE(CanvasGroup::EffectOn(root.Child(0)).interactable);
    EXPECT_TRUE(CanvasGroup::EffectOn(root.Child(1)).interactable);
}

}  // namespace
}  // namespace jigsaw
