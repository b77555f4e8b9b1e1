#include "app/support/rect_layout.hpp"

#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

class RectLayout : public RuntimeTest {
protected:
    RectLayout() { parent.Transform().SetPlacement({.pivot{0, 0}, .sizeDelta{100, 200}}); }

    RectTransform& Child(Vector2 position = {}) {
        RectTransform& rect = SceneObject::Create("child", &parent).Transform();
        rect.SetPlacement({.pivot{0.25f, 1}, .sizeDelta{20, 10}, .anchoredPosition = position});
        return rect;
    }

    SceneObject& parent = SceneObject::Create("parent");
};

TEST_F(RectLayout, PresetsStickToTheirSideWhateverThePivot) {
    using enum RectAnchorPreset;
    for (const auto& [preset, expected] : {std::pair{TopStretch, Rect{0, 190, 100, 10}},
                                           {BottomStretch, {0, 0, 100, 10}},
                                           {LeftStretch, {0, 0, 20, 200}},
                                           {RightStretch, {80, 0, 20, 200}},
                                           {Center, {40, 95, 20, 10}},
                                           {LeftAlign, {0, 90, 20, 10}},
                                           {RightAlign, {80, 90, 20, 10}},
                                           {Stretch, {0, 0, 100, 200}}}) {
        RectTransform& rect = Child({7, 7});
        ApplyAnchorPreset(rect, preset);
        EXPECT_EQ(GetWorldRect(rect), expected) << static_cast<int>(preset);
    }
}

TEST_F(RectLayout, RelatesOneRectangleToAnother) {
    RectTransform& first = Child({30, 40});
    RectTransform& second = Child({-5, 9});
    EXPECT_FALSE(IsContainRectLayoutPosition(first, second, nullptr));
    second.SetAnchoredPosition(SwitchToRectLayout(first, second, nullptr) + Vector2::Down);
    EXPECT_EQ(second.WorldPosition(), first.WorldPosition() + Vector2::Down);
    EXPECT_TRUE(IsContainRectLayoutPosition(first, second, nullptr));

    SetSiblingAfter(second, first);
    EXPECT_EQ(first.Object().SiblingIndex(), 1);

    EXPECT_EQ(TryGetIntersection({0, 0, 10, 10}, {10, 0, 5, 5}), std::nullopt);
    EXPECT_EQ(TryGetIntersection({0, 0, 10, 10}, {5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
}

}  // namespace
}  // namespace jigsaw
