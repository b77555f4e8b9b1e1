/*
 * Checks which graphics a point hits and in what order. Small scenes are compared with names
 * written by hand, larger ones with a slow search through everything placed for drawing, point by
 * point over a grid. As the hit test passes by subtrees without targets, another check recounts
 * the targets beneath every object before and after each change to the tree. The scenes load from
 * YAML, and those built for one case are destroyed before the next is added.
 */
#include "engine/render/raycast.hpp"

#include <functional>
#include <ranges>
#include <set>

#include "engine/render/image.hpp"
#include "engine/scene/templates.hpp"
#include "support/canvas_test.hpp"

namespace jigsaw {
namespace {

using Raycast = CanvasTest;

// The names of the hits are strung together, so "cba" means c on top. A box of 50 ends at 125 and
// is missed by x 130, but a padding of 10 takes it to 135. A bar 10 wide and 100 high reaches the
// point only once turned by 90 degrees. A sorting order counts only along with overrideSorting,
// which also takes a graphic out of the mask above it. Clear colour does not keep a graphic from
// being hit.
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
        // The next case reuses the same names and the same point, so a graphic left behind would
        // turn up among its hits.
        object.DestroyNow();
    }
}

/// What lies under the point among every graphic placed for drawing, topmost first.
std::string UnderAmongAllPlaced(Vector2 point) {
    // The measure for the hit test: it looks at each placed graphic and skips no subtree, so it
    // can't share a mistake made in passing by one.
    std::vector<PlacedGraphic> placed;
    CollectGraphics(placed);
    std::string names;
    // Graphics are collected in drawing order, the topmost last, so walking backwards gives the
    // order that the hit test promises.
    for (const PlacedGraphic& each : std::views::reverse(placed)) {
        if (!each.graphic->RaycastTarget() || !each.blocksRaycasts || !each.clip.Contains(point)) continue;
        // A scale of nothing gives a matrix with no inverse, so such a graphic has to be dropped
        // before the point is turned into its own space below.
        if (each.toScreen.Determinant() == 0) continue;
        if (each.graphic->IsHitAt(each.toScreen.Inverse().TransformPoint(point)))
            names += each.graphic->Object().Name() + ' ';
    }
    return names;
}

// The masks turn and the graphics move over six steps, so that the bounds by which the hit test
// leaves things out are tried at many angles. At each step the mask turns by 35 degrees, from 15
// to 190, and the panel grows from 0.6 to 1.6.
TEST_F(Raycast, LeavesOutOnlyWhatCannotBeHitAsTheSceneMoves) {
    // Graphics that stick out of their parents, masks turned and nested, a graphic that is no target above
    // one that is, a group that lets through above one that does not, a canvas of its own, a scale of
    // nothing.
    SceneObject& scene = Add(R"(children:
  - {name: back, size: 190, Image: {}}
  - name: viewport
    size: 110
    rotation: 15
    RectMask: {}
    children:
      - name: panel
        size: [150, 50]
        Image: {}
        children: [{name: knob, size: 30, position: [80, 0], Image: {}}]
      - name: inner
        size: 70
        position: [10, 10]
        RectMask: {margin: [6, 6]}
        children: [{name: deep, size: 140, Image: {}}]
      - name: silent
        size: 20
        Image: {raycastTarget: false}
        children: [{name: loud, size: 50, position: [-30, -20], Image: {}}]
  - name: passive
    CanvasGroup: {blocksRaycasts: false}
    children:
      - {name: under, size: 80, Image: {}}
      - {name: again, size: 40, position: [-60, 60], Image: {}, CanvasGroup: {ignoreParentGroups: true}}
  - {name: top, size: 50, position: [60, -60], Image: {}, Canvas: {overrideSorting: true, sortingOrder: 1}}
  - {name: flat, scale: 0, Image: {}}
)");
    RectTransform& viewport = scene.Find("viewport")->Transform();
    RectTransform& panel = scene.Find("panel")->Transform();
    RectTransform& inner = scene.Find("inner")->Transform();
    RectTransform& top = scene.Find("top")->Transform();
    // Gathers every name that was hit at some point. Without it, a scene in which nothing is ever
    // hit would agree with the slow search everywhere and prove nothing.
    std::set<std::string> everHit;
    for (int step = 0; step < 6; ++step) {
        viewport.SetLocalRotation(15.f + 35.f * static_cast<float>(step));
        viewport.SetAnchoredPosition(
            {-12.f + 6.f * static_cast<float>(step), 4.f * static_cast<float>(step)});
        panel.SetLocalScale(0.6f + 0.2f * static_cast<float>(step));
        inner.SetLocalRotation(-20.f * static_cast<float>(step));
        top.SetAnchoredPosition(
            {60.f - 25.f * static_cast<float>(step), -60.f + 10.f * static_cast<float>(step)});
        // The grid begins and ends outside the canvas of 200, so points beyond its edges are tried
        // too. A step of 5.5 gives 41 points each way, falling on whole and half pixels in turn.
        for (float y = -10; y < 215; y += 5.5f) {
            for (float x = -10; x < 215; x += 5.5f) {
                const std::string expected = UnderAmongAllPlaced({x, y});
                std::string names;
                for (const Graphic* hit : RaycastAll({x, y})) names += hit->Object().Name() + ' ';
                ASSERT_EQ(names, expected) << "step " << step << " at " << x << ", " << y;
                // Each name is followed by a space, so splitting leaves an empty word at the end.
                // This is why the expected set holds an empty string.
                for (const auto word : std::views::split(expected, ' '))
                    everHit.emplace(word.begin(), word.end());
            }
        }
    }
    // The scene holds each case: what is held out is never hit, the rest is.
    EXPECT_EQ(everHit, (std::set<std::string>{"", "back", "panel", "knob", "deep", "loud", "again", "top"}));
}

/// Fails for an object whose count of hit targets is not what its subtree holds.
void ExpectTargetsCounted(const SceneObject& object, const char* change) {
    // Counts anew for each object instead of adding up its children's numbers, then goes down into
    // the children. A wrong count is thus reported with the path of every object that has it,
    // which shows how far up the tree it went.
    int targets = 0;
    for (const Graphic* graphic : object.GetComponentsInChildren<Graphic>(Search::All))
        targets += graphic->RaycastTarget() ? 1 : 0;
    EXPECT_EQ(object.HitTargets(), targets) << object.Path() << " after " << change;
    for (const SceneObject* child : object.Children()) ExpectTargetsCounted(*child, change);
}

TEST_F(Raycast, PassesByNoTargetThatTheTreeGainsOrLoses) {
    // The hit test passes by a subtree that holds no target, so that each change below must keep the counts
    // of every object above it true: a change left uncounted either hides a target or leaves a count too
    // high.
    const auto find = [](SceneObject& scene, const char* name) -> SceneObject& { return *scene.Find(name); };
    const auto graphic = [&](SceneObject& scene, const char* name) -> Graphic& {
        return find(scene, name).RequireComponent<Graphic>();
    };
    // Each change gets the scene as an argument because a new one is loaded for every case, and
    // looks its objects up by name. Between them they add, remove, switch, move and copy targets,
    // and also copy a subtree that holds none, which must leave the counts as they were.
    const std::pair<const char*, std::function<void(SceneObject&)>> changes[] = {
        {"a graphic added", [&](SceneObject& scene) { find(scene, "plain").AddComponent<Image>(); }},
        {"a graphic enabled", [&](SceneObject& scene) { graphic(scene, "off").SetEnabled(true); }},
        {"a target shown", [&](SceneObject& scene) { find(scene, "hidden").SetActive(true); }},
        {"a graphic made a target",
         [&](SceneObject& scene) { graphic(scene, "mute").SetRaycastTarget(true); }},
        {"a target made none", [&](SceneObject& scene) { graphic(scene, "loose").SetRaycastTarget(false); }},
        {"a graphic removed",
         [&](SceneObject& scene) {
             // The removal takes hold with the next frame, so one has to pass before the targets
             // are counted.
             graphic(scene, "loose").Destroy();
             Frames(1);
         }},
        {"a target moved in",
         [&](SceneObject& scene) { find(scene, "loose").SetParent(&find(scene, "quiet")); }},
        {"a subtree of targets moved in",
         [&](SceneObject& scene) { find(scene, "shelf").SetParent(&find(scene, "plain"), Keep::World); }},
        {"a target moved in while hidden, then shown",
         [&](SceneObject& scene) {
             // The order is the point: the target joins a subtree that is hidden at that moment,
             // so the count has to come right when the subtree is shown again, not just at the
             // move.
             find(scene, "quiet").SetActive(false);
             find(scene, "loose").SetParent(&find(scene, "silent"));
             find(scene, "quiet").SetActive(true);
         }},
        {"a subtree of targets destroyed", [&](SceneObject& scene) { find(scene, "shelf").DestroyNow(); }},
        {"a copy of targets made in",
         [&](SceneObject& scene) { Instantiate(find(scene, "shelf"), &find(scene, "quiet")); }},
        {"a copy of what is no target made in",
         [&](SceneObject& scene) { Instantiate(find(scene, "silent"), &find(scene, "shelf")); }},
    };
    for (const auto& [change, apply] : changes) {
        SceneObject& scene = Add(R"(children:
  - {name: back, size: 190, Image: {}}
  - name: quiet
    children:
      - {name: plain, size: 60}
      - name: silent
        size: 80
        Image: {raycastTarget: false}
        children: [{name: mute, size: 40, position: [30, 30], Image: {raycastTarget: false}}]
  - name: shelf
    children:
      - {name: loose, size: 50, position: [-40, 40], Image: {}}
      - {name: spare, size: 30, position: [40, -40], Image: {}}
  - name: dim
    children:
      - {name: off, size: 70, position: [50, 50], Image: {enabled: false}}
      - {name: hidden, active: false, size: 20, position: [-60, -60], Image: {}}
)");
        // Counted once before the change, so that an error in loading is not blamed on it.
        // Starting at the canvas takes in the objects above the scene, whose counts have to follow
        // as well.
        ExpectTargetsCounted(canvas, "loading");
        apply(scene);
        ExpectTargetsCounted(canvas, change);
        // 400 points, from 5 to 195 both ways. Right counts alone would not show that the hit test
        // uses them rightly, so its answers are compared too.
        for (float y = 5; y < 200; y += 10) {
            for (float x = 5; x < 200; x += 10) {
                std::string names;
                for (const Graphic* hit : RaycastAll({x, y})) names += hit->Object().Name() + ' ';
                ASSERT_EQ(names, UnderAmongAllPlaced({x, y})) << change << ", at " << x << ", " << y;
            }
        }
        scene.DestroyNow();
    }
}

// The image fills the canvas and would be hit at the middle; being culled is the one thing that
// keeps it out.
TEST_F(Raycast, PassesThroughWhatIsCulled) {
    Add("Image: {}").RequireComponent<Graphic>().culled = true;
    EXPECT_THAT(RaycastAll({100, 100}), testing::IsEmpty());
}

}  // namespace
}  // namespace jigsaw
