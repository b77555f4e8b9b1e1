/*
 * Spawns trees with layout groups and fitters, lets frames run and compares the boxes that result.
 * Widths are settled before heights, because the height of a wrapping text depends on its width.
 * Changes mark parts of the tree dirty and the next frame rebuilds those, so a test reads sizes
 * after Frames, or calls RebuildLayoutNow to have them at once.
 */
#include "engine/scene/layout.hpp"

#include <fmt/format.h>

#include "engine/reflect/fields.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using LayoutTest = SceneTest;
using Boxes = std::vector<Rect>;

/// Wraps like a text: lines are 10 high.
struct Paragraph final : Component, ILayoutElement {
    static void Describe(Fields<Paragraph>& fields) { fields("length", &Paragraph::length); }

    // The vertical answer reads the width already given to the transform, so it is right only
    // after the horizontal pass. A length of 900 at a width of 200 makes 4.5 lines, rounded up to
    // 5, thus 50.
    LayoutSize Measure(Axis axis) override {
        ++measured;
        if (axis == Axis::Horizontal) return {.preferred = length};
        // The lower bound of 1 keeps a width of zero from dividing by zero.
        return {.preferred = 10 * std::ceil(length / std::max(Transform().Width(), 1.f))};
    }

    float length = 0;
    // Counts calls for either axis, which shows whether a rebuild reached this element.
    int measured = 0;
};
JIGSAW_TYPE(Paragraph);

TEST_F(LayoutTest, GroupsAndFittersPlaceChildren) {
    // Each root is 300 by 100. In the first case padding, spacing and the fixed 20 leave 250,
    // shared 1 to 3 as 62.5 and 187.5. In the first grid two cells and a gap take 290, so centring
    // starts them at 5.
    const std::pair<const char*, Boxes> cases[] = {
        {"HorizontalLayoutGroup: {padding: 10, spacing: 5}, children: [{size: 20}, {grow: 1}, {grow: 3}]",
         {{10, 10, 20, 20}, {35, 10, 62.5, 80}, {102.5, 10, 187.5, 80}}},
        {"HorizontalLayoutGroup: {childAlignment: LowerRight, reverse: true}, children: [{size: 20}, {width: "
         "30}]",
         {{280, 80, 20, 20}, {250, 0, 30, 100}}},
        {"HorizontalLayoutGroup: {expandWidth: true}, children: [{}, {width: 100}, {}]",
         {{0, 0, 100, 100}, {100, 0, 100, 100}, {200, 0, 100, 100}}},
        {"HorizontalLayoutGroup: , children: [{width: 100}, {Paragraph: {length: 900}, height: fit}]",
         {{0, 0, 100, 100}, {100, 0, 200, 50}}},
        {"VerticalLayoutGroup: {childAlignment: MiddleCenter}, children: [{size: 20}, {size: fit, Paragraph: "
         "{length: 50}}, {size: 4, LayoutElement: {ignoreLayout: true}}]",
         {{140, 35, 20, 20}, {125, 55, 50, 10}, {148, 48, 4, 4}}},
        {"VerticalLayoutGroup: , children: [{height: 20, LayoutElement: {preferredHeight: 5}}, "
         "{AspectRatioFitter: {aspectMode: WidthControlsHeight, aspectRatio: 10}}]",
         {{0, 0, 300, 5}, {0, 5, 300, 30}}},
        {"GridLayoutGroup: {cellSize: [140, 30], spacing: [10, 5], childAlignment: UpperCenter}, children: "
         "[{}, {}, {}]",
         {{5, 0, 140, 30}, {155, 0, 140, 30}, {5, 35, 140, 30}}},
        {"GridLayoutGroup: {cellSize: [10, 2], columns: 2, fillWidth: true}, children: [{}, {}, {}]",
         {{0, 0, 150, 30}, {150, 0, 150, 30}, {0, 30, 150, 30}}},
        {"children: [{AspectRatioFitter: {aspectRatio: 2}}, {AspectRatioFitter: {aspectMode: "
         "EnvelopeParent}}]",
         {{50, 0, 200, 100}, {0, -100, 300, 300}}},
    };
    for (const auto& [yaml, boxes] : cases) {
        // Doubled braces come out as single ones, so each case supplies only the keys that follow
        // the size.
        const SceneObject& root = Spawn(fmt::format("{{size: [300, 100], {}}}", yaml));
        Frames();
        EXPECT_EQ(ChildBoxes(root), boxes) << yaml;
    }
}

// The height is worked out afresh from the content after every change. At first the text has 120 -
// 20 = 100 of width and needs 3 lines, so the dialog is 30 + 40 + 20 = 90 high.
TEST_F(LayoutTest, ADialogFollowsItsContentWithinTheFrame) {
    SceneObject& dialog = Spawn(R"(
        size: [120, fit]
        VerticalLayoutGroup: {padding: 10}
        children:
          - {VerticalLayoutGroup: , children: [{name: text, Paragraph: {length: 250}}]}
          - {name: footer, height: 40, children: [{name: row, HorizontalLayoutGroup: , children: [{grow: 1}]}]})");
    const auto heightAfterAFrame = [&] {
        Frames();
        return dialog.Transform().Height();
    };
    EXPECT_EQ(heightAfterAFrame(), 90);

    // Leaves the text 50 of width and so 5 lines: 50 + 40 + 20 = 110.
    dialog.Transform().SetSize(Axis::Horizontal, 70);
    EXPECT_EQ(heightAfterAFrame(), 110);
    EXPECT_EQ(dialog.Find("row")->Child(0).Transform().Width(), 50);

    // An inactive child takes no room, which leaves 50 + 20.
    dialog.Find("footer")->SetActive(false);
    EXPECT_EQ(heightAfterAFrame(), 70);
    // The element's preferred height wins over what the paragraph measures, giving 1 + 20.
    dialog.Find("text")->AddComponent<LayoutElement>().SetPreferredHeight(1);
    EXPECT_EQ(heightAfterAFrame(), 21);
    // With no text left, only the padding of 10 above and below remains.
    dialog.Find("text")->DestroyNow();
    EXPECT_EQ(heightAfterAFrame(), 20);
}

TEST_F(LayoutTest, OnlyWhatIsDirtyIsRebuilt) {
    SceneObject& root = Spawn(R"(
        size: 100
        children:
          - {VerticalLayoutGroup: , children: [{Paragraph: {length: 10}}]}
          - {VerticalLayoutGroup: , children: [{Paragraph: {length: 10}}]})");
    Frames();
    const std::vector<Paragraph*> texts = root.GetComponentsInChildren<Paragraph>();
    // Cleared after the first frames, in which everything was built once.
    texts[0]->measured = texts[1]->measured = 0;

    // Moving the root changes no size, so it must not dirty the layout; only the second text is
    // marked.
    root.Transform().SetAnchoredPosition({5, 5});
    MarkLayoutDirty(texts[1]->Transform());
    Frames();
    EXPECT_GT(std::exchange(texts[1]->measured, 0), 0);
    Frames(3);
    // The first count was not cleared after the marked frame, so the sum also proves that the
    // first text was left alone in it.
    EXPECT_EQ(texts[0]->measured + texts[1]->measured, 0);
}

TEST_F(LayoutTest, AnImmediateRebuildReachesThroughPlainNodesOfAnInactiveTree) {
    SceneObject& root = Spawn(R"(
        active: false
        size: [300, 100]
        VerticalLayoutGroup:
        children: [{grow: 1, children: [{name: field, AspectRatioFitter: }]}, {height: 40}])");
    // No frame is run. The first child gets the 60 that the other leaves, and the field inside it,
    // though its parent has no layout group, becomes a square of 60 centred at (300 - 60) / 2 =
    // 120.
    RebuildLayoutNow(root.Transform());
    EXPECT_EQ(BoxOf(*root.Find("field")), (Rect{120, 0, 60, 60}));
}

}  // namespace
}  // namespace jigsaw
