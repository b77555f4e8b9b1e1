#include "engine/render/raycast.hpp"

#include <algorithm>

#include "engine/core/engine_local.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline engine {
namespace {

/// Kept from frame to frame for their room.
struct WalkBuffers {
    std::vector<Canvas*> canvases;
};

template <class T>
T* EnabledWithRole(const SceneObject& object, ComponentRole role) {
    Component* component = object.WithRole(role);
    return component && component->Enabled() ? static_cast<T*>(component) : nullptr;
}

/// Walks the objects that one canvas draws, bottom first, and hands each graphic that is enabled and not
/// culled to `visitor.Take`, with the clip of the masks above it and the groups' effect on it. A subtree is
/// left out where `visitor.Visits` says that nothing in it can matter, or `visitor.Enters` that nothing under
/// that clip can.
template <class Visitor>
void Walk(Visitor& visitor, const SceneObject& object, Rect clip, CanvasGroup::Effect group) {
    if (!visitor.Visits(object)) return;
    auto* graphic = EnabledWithRole<Graphic>(object, ComponentRole::Graphic);
    if (graphic && !graphic->culled) visitor.Take(*graphic, clip, group);

    if (const auto* mask = EnabledWithRole<RectMask>(object, ComponentRole::Clip)) {
        const RectTransform& rect = object.Transform();
        const Matrix2D toScreen = visitor.worldToScreen * rect.LocalToWorld();
        clip = Intersection(clip, toScreen.TransformBounds(rect.LocalRect().Expanded(mask->margin)));
        if (!visitor.Enters(clip)) return;
    }
    for (const SceneObject* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        const auto* canvas = static_cast<Canvas*>(child->WithRole(ComponentRole::Canvas));
        if (!canvas || (canvas->Enabled() && !canvas->overrideSorting))
            Walk(visitor, *child, clip, group.Entering(*child));
    }
}

/// Walks every canvas in drawing order.
template <class Visitor>
void WalkCanvases(Visitor& visitor) {
    std::vector<Canvas*>& canvases = EngineLocal<WalkBuffers>().canvases;
    Canvas::InDrawOrder(canvases);
    for (const Canvas* canvas : canvases) {
        visitor.Begin(*canvas);
        Walk(visitor, canvas->Object(), Rect::FromPositionSize({}, Screen::Size()),
             CanvasGroup::EffectOn(canvas->Object()));
    }
}

/// Places every graphic for drawing.
struct Placing {
    std::vector<PlacedGraphic>& placed;
    Matrix2D worldToScreen;
    float scale = 1;
    bool pixelPerfect = false;

    void Begin(const Canvas& canvas) {
        worldToScreen = canvas.WorldToScreen();
        scale = canvas.ScaleFactor();
        pixelPerfect = canvas.PixelPerfect();
    }
    void Take(Graphic& graphic, Rect clip, CanvasGroup::Effect group) {
        placed.push_back({&graphic, worldToScreen * graphic.Transform().LocalToWorld(), clip, scale,
                          group.alpha, group.blocksRaycasts, pixelPerfect});
    }
    static bool Visits(const SceneObject&) { return true; }
    static bool Enters(Rect) { return true; }
};

/// Finds the raycast targets under a point, bottom first. Only those that may be hit are placed, and neither
/// a subtree without targets nor a mask that leaves the point out is entered.
struct Hitting {
    std::vector<Graphic*>& hits;
    Vector2 point;
    Matrix2D worldToScreen;

    void Begin(const Canvas& canvas) { worldToScreen = canvas.WorldToScreen(); }
    void Take(Graphic& graphic, Rect clip, CanvasGroup::Effect group) {
        if (!graphic.RaycastTarget() || !group.blocksRaycasts || !clip.Contains(point)) return;
        const Matrix2D toScreen = worldToScreen * graphic.Transform().LocalToWorld();
        // Every point would fall on the pivot of a graphic that is scaled to nothing.
        if (toScreen.Determinant() == 0) return;
        if (graphic.IsHitAt(toScreen.Inverse().TransformPoint(point))) hits.push_back(&graphic);
    }
    /// What only draws, however much of it there is, is passed by a subtree at a time.
    static bool Visits(const SceneObject& object) { return object.HitTargets() > 0; }
    /// A mask only narrows the clip of what lies under it. The pixel of room keeps what the rounding of
    /// clips nested below could still let in.
    bool Enters(Rect clip) const { return clip.Expanded({1, 1}).Contains(point); }
};

}  // namespace

void CollectGraphics(std::vector<PlacedGraphic>& placed) {
    placed.clear();
    Placing placing{placed};
    WalkCanvases(placing);
}

std::vector<Graphic*> RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    Hitting hitting{hits, screenPoint};
    WalkCanvases(hitting);
    std::ranges::reverse(hits);
    return hits;
}

}  // namespace jigsaw::inline engine
