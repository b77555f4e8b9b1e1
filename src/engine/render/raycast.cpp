#include "engine/render/raycast.hpp"

#include <ranges>

#include "engine/core/engine_local.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline engine {
namespace {

/// Kept from frame to frame for their room.
struct WalkBuffers {
    std::vector<Canvas*> canvases;
    std::vector<PlacedGraphic> graphics;
};

template <class T>
T* EnabledWithRole(const SceneObject& object, ComponentRole role) {
    Component* component = object.WithRole(role);
    return component && component->Enabled() ? static_cast<T*>(component) : nullptr;
}

/// Walks the objects that one canvas draws.
struct CanvasWalk {
    std::vector<PlacedGraphic>& placed;
    Matrix2D worldToScreen;
    float scale;
    bool pixelPerfect;

    void Visit(const SceneObject& object, Rect clip, CanvasGroup::Effect group) const {
        const RectTransform& rect = object.Transform();
        auto* graphic = EnabledWithRole<Graphic>(object, ComponentRole::Graphic);
        if (graphic && !graphic->culled)
            placed.push_back({graphic, worldToScreen * rect.LocalToWorld(), clip, scale, group.alpha,
                              group.blocksRaycasts, pixelPerfect});

        if (const auto* mask = EnabledWithRole<RectMask>(object, ComponentRole::Clip)) {
            const Matrix2D toScreen = worldToScreen * rect.LocalToWorld();
            clip = Intersection(clip, toScreen.TransformBounds(rect.LocalRect().Expanded(mask->margin)));
        }
        for (const SceneObject* child : object.Children()) {
            if (!child->ActiveSelf()) continue;
            const auto* canvas = static_cast<Canvas*>(child->WithRole(ComponentRole::Canvas));
            if (!canvas || (canvas->Enabled() && !canvas->overrideSorting))
                Visit(*child, clip, group.Entering(*child));
        }
    }
};

}  // namespace

void CollectGraphics(std::vector<PlacedGraphic>& placed) {
    std::vector<Canvas*>& canvases = EngineLocal<WalkBuffers>().canvases;
    Canvas::InDrawOrder(canvases);
    placed.clear();
    for (const Canvas* canvas : canvases) {
        const CanvasWalk walk{placed, canvas->WorldToScreen(), canvas->ScaleFactor(), canvas->PixelPerfect()};
        walk.Visit(canvas->Object(), Rect::FromPositionSize({}, Screen::Size()),
                   CanvasGroup::EffectOn(canvas->Object()));
    }
}

std::vector<Graphic*> RaycastAll(Vector2 screenPoint) {
    std::vector<PlacedGraphic>& graphics = EngineLocal<WalkBuffers>().graphics;
    CollectGraphics(graphics);
    std::vector<Graphic*> hits;
    for (const PlacedGraphic& placed : std::views::reverse(graphics)) {
        if (!placed.graphic->raycastTarget || !placed.blocksRaycasts || !placed.clip.Contains(screenPoint))
            continue;
        // Every point would fall on the pivot of a graphic that is scaled to nothing.
        if (placed.toScreen.Determinant() == 0) continue;
        if (placed.graphic->IsHitAt(placed.toScreen.Inverse().TransformPoint(screenPoint)))
            hits.push_back(placed.graphic);
    }
    return hits;
}

}  // namespace jigsaw::inline engine
