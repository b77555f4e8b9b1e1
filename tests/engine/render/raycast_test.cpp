#include "engine/render/raycast.hpp"

#include "support/canvas_test.hpp"

namespace jigsaw {
namespace {

using Raycast = CanvasTest;

TEST_F(Raycast, GivesWhatIsUnderThePointTopmostFirst) {
    // The point lies 30 to the right of the middle.
    const std::pair<const char*, const char*> cases[] = {
        {"[{name: a, Image: {}, children: [{name: b, Image: {}}]}, {name: c, Image: {color: clear}}]", "cba"},
        {"[{name: a, Image: {raycastTarget: false}}, {name: b, Image: {enabled: false}}, {name: c, active: "
         "false, Image: {}}]",
         ""},
        {"[{name: a, size: 50, Image: {}}, {name: b, size: 50, Image: {raycastPadding: 10}}]", "b"},
        {"[{name: a, size: [10, 100], rotation: 90, Image: {}}, {name: b, scale: 0, Image: {}}]", "a"},
        {"[{CanvasGroup: {blocksRaycasts: false}, children: [{name: a, Image: {}}, {name: b, Image: {}, "
         "CanvasGroup: {ignoreParentGroups: true}}]}]",
         "b"},
        {"[{name: a, Image: {}, Canvas: {overrideSorting: true, sortingOrder: 1}}, {name: b, Image: {}, "
         "Canvas: {sortingOrder: 5}}, {name: c, Image: {}}]",
         "acb"},
        {"[{Canvas: {enabled: false}, children: [{name: a, Image: {}}]}]", ""},
        {"[{size: 50, RectMask: {}, children: [{name: a, size: 200, Image: {}}, {name: b, size: 200, Image: "
         "{}, Canvas: {overrideSorting: true, sortingOrder: 1}}]}]",
         "b"},
        {"[{size: 50, RectMask: {}, children: [{size: 200, RectMask: {}, children: [{name: a, Image: "
         "{}}]}]}]",
         ""},
        {"[{size: 50, RectMask: {enabled: false}, children: [{name: a, size: 200, Image: {}}]}]", "a"},
    };
    for (const auto& [children, expected] : cases) {
        SceneObject& object = Add(std::string("children: ") + children);
        std::string names;
        for (const Graphic* hit : RaycastAll({130, 100})) names += hit->Object().Name();
        EXPECT_EQ(names, expected) << children;
        object.DestroyNow();
    }
}

TEST_F(Raycast, PassesThroughWhatIsCulled) {
    Add("Image: {}").RequireComponent<Graphic>().culled = true;
    EXPECT_THAT(RaycastAll({100, 100}), testing::IsEmpty());
}

}  // namespace
}  // namespace jigsaw
