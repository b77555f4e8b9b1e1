/*
 * Builds the corner vertices of quads and finds which share of a texture rectangle falls on a part
 * of its area.
 */
#include "engine/render/mesh.hpp"

namespace jigsaw::inline engine {

void Mesh::AddQuad(const Rect& rect, Color color, const Rect& uv) {
    if (rect.IsEmpty()) return;
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}})
        vertices.push_back({rect.PointAt(corner), color, uv.PointAt(corner), corner});
}

Rect UvOfPart(const Rect& part, const Rect& whole, const Rect& uv) {
    // A part from 25 to 75 of a whole 100 wide takes 0.25 to 0.75 of the texture.
    return Rect::FromPositionSize(uv.PointAt((part.Min() - whole.Min()) / whole.Size()),
                                  uv.Size() * part.Size() / whole.Size());
}

}  // namespace jigsaw::inline engine
