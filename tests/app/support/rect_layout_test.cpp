/*
 * Places child rectangles in a parent of known size and compares where the layout helpers put
 * them, or how they relate two of them, with worked-out numbers. The parent is 100 by 200 with its
 * pivot in the lower left corner, so expected rectangles count from there with y going up. The
 * child's pivot is off centre on purpose, so that a helper which forgets the pivot gives a visibly
 * different result.
 */
#include "app/support/rect_layout.hpp"

#include "engine/scene/camera.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

class RectLayout : public RuntimeTest {
protected:
    RectLayout() { parent.Transform().SetPlacement({.pivot{0, 0}, .sizeDelta{100, 200}}); }

    // Adds one more child of 20 by 10, whose pivot lies 5 from its left edge and on its top edge.
    // Children become siblings in the order of these calls.
    RectTransform& Child(Vector2 position = {}) {
        RectTransform& rect = SceneObject::Create("child", &parent).Transform();
        rect.SetPlacement({.pivot{0.25f, 1}, .sizeDelta{20, 10}, .anchoredPosition = position});
        return rect;
    }

    // Initialized before the constructor's body runs, which already sizes it.
    SceneObject& parent = SceneObject::Create("parent");
};

TEST_F(RectLayout, PresetsStickToTheirSideWhateverThePivot) {
    using enum RectAnchorPreset;
    // A stretched side takes the parent's length and the other keeps the child's: TopStretch is
    // 100 wide, 10 high and starts at 200 - 10 = 190. Center gives (100 - 20) / 2 = 40 and (200 -
    // 10) / 2 = 95. The side alignments start at 90, as there the top edge, where the pivot is,
    // lies at the middle height of 100.
    for (const auto& [preset, expected] : {std::pair{TopStretch, Rect{0, 190, 100, 10}},
                                           {BottomStretch, {0, 0, 100, 10}},
                                           {LeftStretch, {0, 0, 20, 200}},
                                           {RightStretch, {80, 0, 20, 200}},
                                           {Center, {40, 95, 20, 10}},
                                           {LeftAlign, {0, 90, 20, 10}},
                                           {RightAlign, {80, 90, 20, 10}},
                                           {Stretch, {0, 0, 100, 200}}}) {
        // The offset of 7 must be gone afterwards: a preset replaces the position too.
        RectTransform& rect = Child({7, 7});
        ExtensionsRectLayout::ApplyAnchorPreset(rect, preset);
        EXPECT_EQ(ExtensionsRectLayout::GetWorldRect(rect), expected) << static_cast<int>(preset);
    }
}

TEST_F(RectLayout, RelatesOneRectangleToAnother) {
    RectTransform& first = Child({30, 40});
    RectTransform& second = Child({-5, 9});
    EXPECT_FALSE(ExtensionsRectLayout::IsContainRectLayoutPosition(first, second, nullptr));
    // The switch gives the anchored position at which the second rectangle stands on the first.
    // The step down added to it shows up unchanged in the world positions.
    second.SetAnchoredPosition(ExtensionsRectLayout::SwitchToRectLayout(first, second, nullptr) +
                               Vector2::Down);
    EXPECT_EQ(second.WorldPosition(), first.WorldPosition() + Vector2::Down);
    EXPECT_TRUE(ExtensionsRectLayout::IsContainRectLayoutPosition(first, second, nullptr));

    // The relative rectangle is placed by the switch made with the camera it is given.
    const Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    const Vector2 switched = ExtensionsRectLayout::SwitchToRectLayout(first, second, &camera);
    // Without a difference between the two switches, the next check could not tell whether the
    // camera was used.
    ASSERT_NE(switched, ExtensionsRectLayout::SwitchToRectLayout(first, second, nullptr));
    EXPECT_EQ(ExtensionsRectLayout::GetRelativeRect(first, second, &camera),
              first.LocalRect().Moved(switched));
    // The second rectangle was placed one step below its switched position, so adding one step up
    // gives that position back.
    EXPECT_EQ(ExtensionsRectLayout::GetRelativeRect(first, second, nullptr).Min(),
              first.LocalRect().Min() + second.AnchoredPosition() + Vector2::Up);

    ExtensionsRectLayout::SetSiblingAfter(second, first);
    // The first argument stays and the second is moved to follow it: first goes from index 0 to 1.
    EXPECT_EQ(first.Object().SiblingIndex(), 1);

    Rect intersection{1, 1, 1, 1};
    // The two share only the edge at x = 10, which is no intersection. The result is then zeroed
    // and does not keep what the caller had in it.
    EXPECT_FALSE(ExtensionsRectLayout::TryGetIntersection({0, 0, 10, 10}, {10, 0, 5, 5}, intersection));
    EXPECT_EQ(intersection, (Rect{0, 0, 0, 0}));
    EXPECT_TRUE(ExtensionsRectLayout::TryGetIntersection({0, 0, 10, 10}, {5, 5, 10, 10}, intersection));
    EXPECT_EQ(intersection, (Rect{5, 5, 5, 5}));
    // Shared edges count as inside, so a rectangle contains itself.
    EXPECT_TRUE(ExtensionsRectLayout::Contains(intersection, intersection));
}

TEST_F(RectLayout, NamesItsPlaceAndItsOwnRectangle) {
    RectTransform& child = Child({30, 40});
    SceneObject& leaf = SceneObject::Create("leaf", &child.Object());
    EXPECT_EQ(ExtensionsRectLayout::GetScenePath(leaf), "/parent/child/leaf");
    EXPECT_EQ(ExtensionsRectLayout::GetScenePath(parent), "/parent");
    // The rectangle is measured from its own pivot: -0.25 * 20 = -5 and -1 * 10 = -10. The
    // anchored position plays no part.
    EXPECT_EQ(ExtensionsRectLayout::GetLocalRect(child), (Rect{-5, -10, 20, 10}));
}

TEST_F(RectLayout, CenterAfterStretchLeavesNoSize) {
    RectTransform& rect = Child({7, 7});
    ExtensionsRectLayout::ApplyAnchorPreset(rect, RectAnchorPreset::Stretch);
    ExtensionsRectLayout::ApplyAnchorPreset(rect, RectAnchorPreset::Center);
    // Stretch has set the size difference to zero, and Center keeps what it finds rather than
    // bringing back the 20 by 10.
    EXPECT_EQ(rect.GetPlacement().sizeDelta, Vector2::Zero);
    ExtensionsRectLayout::ApplyAnchorPreset(rect, static_cast<RectAnchorPreset>(8));
    EXPECT_EQ(rect.GetPlacement().anchorMin, (Vector2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace jigsaw
