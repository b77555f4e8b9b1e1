// What is on the screen, in which order, and what of it lies under a point.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/graphic.hpp"

namespace jigsaw::inline engine {

/// A graphic that is enabled and not culled, under canvases that are shown. Good until the scene changes.
struct PlacedGraphic {
    Graphic* graphic;
    Matrix2D toScreen;
    /// What the masks above it leave of the screen.
    Rect clip;
    /// Pixels to a unit of its canvas.
    float canvasScale;
    /// These two come from the groups above it.
    float alpha;
    bool blocksRaycasts;
    /// Its canvas keeps it on whole pixels even while it is scaled.
    bool pixelPerfect = false;
};

/// Fills `placed`, bottom first. It takes the vector so that a caller of every frame can keep its room.
void CollectGraphics(std::vector<PlacedGraphic>& placed);

/// The raycast targets under a point of the screen, topmost first. Transparent ones are hit too.
std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

}  // namespace jigsaw::inline engine
