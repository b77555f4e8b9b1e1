/*
 * Spawns small scenes from YAML, lets frames run and compares where the children of a layout group
 * end up. The tests get their root from LaidOut and read positions, sizes or ChildBoxes from it.
 * Table cases pair a YAML text with its expected numbers, and the text goes into the failure
 * message so that a broken case names itself. Boxes are x, y, width and height, with y growing
 * downwards.
 */
#include <fmt/format.h>

#include "support/scene_test.hpp"
#include "ui/windows/layout_groups/layout_group_circle.hpp"

namespace jigsaw {
namespace {

class LayoutGroupsTest : public SceneTest {
protected:
    // `yaml` is the inside of a map, since the braces are added here. The frames run before the
    // root is returned, so callers read it after layout.
    const SceneObject& LaidOut(const std::string& yaml) {
        const SceneObject& root = Spawn("{" + yaml + "}");
        Frames();
        return root;
    }
};

TEST_F(LayoutGroupsTest, ACircleSpreadsItsChildrenClockwiseFromTheAlignment) {
    // Angles are degrees clockwise from the top, one per child. Four on a full circle step by 360
    // / 4 = 90, but five on an arc of 180 occupy both ends, so they step by 180 / 4 = 45. With
    // both sides in use the places alternate around the alignment; sorting hands out the same
    // places in ascending order.
    const std::pair<const char*, std::vector<float>> cases[] = {
        {"childAlignment: UpperCenter", {0, 90, 180, 270}},
        {"childAlignment: UpperCenter, reverse: true", {240, 120, 0}},
        {"childAlignment: MiddleLeft, angle: 180", {-90, -45, 0, 45, 90}},
        {"childAlignment: UpperCenter, angle: 90, bothSided: true", {0, 30, -30}},
        {"childAlignment: UpperCenter, bothSided: true, maxAnglePerElement: 20", {-10, 10, -30, 30}},
        {"childAlignment: UpperCenter, angle: 90, bothSided: true, bothSidedSorted: true", {-30, 0, 30}},
        {"childAlignment: UpperCenter, angle: 0, maxAnglePerElement: 0", {0, 0}},
    };
    for (const auto& [fields, angles] : cases) {
        std::string children;
        for (std::size_t i = 0; i < angles.size(); ++i) children += "{size: 10}, ";
        const SceneObject& root =
            LaidOut(fmt::format("size: 200, LayoutGroupCircle: {{{}}}, children: [{}]", fields, children));
        for (int i = 0; i < root.ChildCount(); ++i) {
            // The minus makes the rotation clockwise: 90 gives (100, 0), the right edge of a group
            // 200 wide.
            const Vector2 expected = Rotate({0, 100}, -angles[i]);
            EXPECT_THAT(root.Child(i).Transform().LocalPosition(), IsAt(expected.x, expected.y)) << fields;
        }
    }
}

// The height becomes 100, half the group's 200, while the width stays 30. The left padding doesn't
// move the child off the circle.
TEST_F(LayoutGroupsTest, ALoneChildOnACircleKeepsItsWidthAndFacesOutwards) {
    const SceneObject& root = LaidOut(R"(size: 200, children: [{size: 30}],
        LayoutGroupCircle: {childAlignment: MiddleRight, padding: {left: 10}, setItemSize: true, alignRotation: true})");
    const RectTransform& child = root.Child(0).Transform();
    EXPECT_THAT(child.LocalPosition(), IsAt(100, 0));
    EXPECT_THAT(child.Size(), IsAt(30, 100));
    EXPECT_THAT(child.TransformDirection(Vector2::Down), IsAt(1, 0));
    EXPECT_EQ(root.GetComponent<LayoutGroupCircle>()->GetElementByAngle(90, Vector2::Up), &child);
}

TEST_F(LayoutGroupsTest, RowsBreakAndAlign) {
    // Lower alignment fills rows from the last child: five children of 100 in a width of 300 leave
    // two on top and three below. Distributed gaps come from the leftover width, (350 - 150) / 2 =
    // 100, and a `spacing` of 20 changes nothing. Expanding cells are (320 - 2 * 10) / 3 = 100
    // wide, so grow 2 covers two cells and a gap, 210.
    const std::pair<const char*, std::vector<Rect>> cases[] = {
        {"size: [350, 10], LayoutGroupDistributeSpacing: , children: [{width: 50}, {width: 50}, {width: 50}]",
         {{0, 0, 50, 10}, {150, 0, 50, 10}, {300, 0, 50, 10}}},
        {"size: [350, 10], LayoutGroupDistributeSpacing: {spacing: 20}, children: [{width: 50}, {width: 50}, "
         "{width: 50}]",
         {{0, 0, 50, 10}, {150, 0, 50, 10}, {300, 0, 50, 10}}},
        {"size: [320, 300], LayoutGroupFlowFlexible: {padding: [10, 0], Spacing: 10, childAlignment: "
         "UpperCenter}, "
         "children: [{size: 100}, {size: 100}, {size: 100}, {size: 50}]",
         {{55, 0, 100, 100}, {165, 0, 100, 100}, {75, 110, 100, 100}, {185, 110, 50, 50}}},
        {"size: [100, 100], LayoutGroupFlowFlexible: {childAlignment: LowerLeft, padding: {bottom: 5}}, "
         "children: [{size: 40}, {size: [40, 10]}, {size: 40}]",
         {{0, 15, 40, 40}, {0, 85, 40, 10}, {40, 55, 40, 40}}},
        {"size: [100, 100], LayoutGroupFlowFlexible: {childAlignment: MiddleCenter}, "
         "children: [{size: 40}, {size: 40}, {size: 40}]",
         {{10, 10, 40, 40}, {50, 10, 40, 40}, {30, 50, 40, 40}}},
        {"size: [300, 200], LayoutGroupFlowFlexible: {childAlignment: LowerLeft}, "
         "children: [{size: 100}, {size: 100}, {size: 100}, {size: 100}, {size: 100}]",
         {{0, 0, 100, 100},
          {100, 0, 100, 100},
          {0, 100, 100, 100},
          {100, 100, 100, 100},
          {200, 100, 100, 100}}},
        {"size: [100, fit], LayoutGroupFlowFlexible: {ChildForceExpandWidth: true, ChildForceExpandHeight: "
         "true}, "
         "children: [{size: 10}, {size: 30}, {grow: 1, height: 5}, {size: [500, 5]}]",
         {{0, 0, 40, 30}, {40, 0, 60, 30}, {0, 30, 100, 5}, {0, 35, 100, 5}}},
        {"size: [320, 300], LayoutGroupFlowExpand: {countItemsInRow: 3, spacingX: 10, spacingY: 20, "
         "aspectRatioWhBase: 0.5, childAlignment: MiddleRight}, children: [{grow: 2}, {grow: 1}, {}]",
         {{0, 90, 210, 50}, {220, 90, 100, 50}, {0, 160, 100, 50}}},
        {"size: [100, 200], LayoutGroupFlowExpand: {countItemsInRow: 2, childAlignment: LowerLeft}, "
         "children: [{}, {}, {}]",
         {{0, 100, 50, 50}, {0, 150, 50, 50}, {50, 150, 50, 50}}},
        {"size: [100, 200], LayoutGroupFlowExpand: {countItemsInRow: 2}, children: [{grow: 3}, {}]",
         {{0, 0, 150, 50}, {0, 50, 50, 50}}},
    };
    for (const auto& [yaml, boxes] : cases) EXPECT_EQ(ChildBoxes(LaidOut(yaml)), boxes) << yaml;
}

// 60 for the wider child plus 4 on each side; the spacing of 30 isn't counted.
TEST_F(LayoutGroupsTest, AFlowIsAtLeastAsWideAsItsWidestChildAndItsPadding) {
    EXPECT_EQ(LaidOut("size: [fit, 100], LayoutGroupFlowFlexible: {padding: 4, Spacing: 30}, "
                      "children: [{size: 60}, {size: 50}]")
                  .Transform()
                  .Width(),
              68);
}

TEST_F(LayoutGroupsTest, AFlowAsksForTheHeightOfItsRows) {
    // 60 + 2 + 50 doesn't fit into the 92 between the paddings, so two rows need 4 + 60 + 2 + 50 +
    // 4 = 120. An expanding flow without children still asks for one row, 100 / 4 = 25, plus 8.
    const std::pair<const char*, float> cases[] = {
        {"LayoutGroupFlowFlexible: {padding: 4}", 8},
        {"LayoutGroupFlowFlexible: {padding: 4, Spacing: 2}, children: [{size: 60}, {size: 50}]", 120},
        {"LayoutGroupFlowExpand: {padding: [0, 4], countItemsInRow: 4}", 33},
        {"LayoutGroupFlowExpand: {padding: 4, countItemsInRow: 0}, children: [{}]", 0},
    };
    for (const auto& [yaml, height] : cases) {
        EXPECT_EQ(LaidOut(std::string("size: [100, fit], ") + yaml).Transform().Height(), height) << yaml;
    }
}

}  // namespace
}  // namespace jigsaw
