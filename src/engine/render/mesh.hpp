#pragma once

#include <span>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline engine {

struct Vertex {
    /// In the graphic's own space.
    Vector2 position;
    Color color;
    Vector2 uv;
    /// Into a material's mask.
    Vector2 uv1;
};

/// The geometry of a graphic: four vertices to a quad, bottom left, top left, top right, bottom right.
struct Mesh {
    std::vector<Vertex> vertices;

    /// An empty rectangle adds nothing.
    void AddQuad(const Rect& rect, Color color, const Rect& uv = {0, 0, 1, 1});
};

/// The part of `uv` that lies on `part`, when the whole of it lies on `whole`.
Rect UvOfPart(const Rect& part, const Rect& whole, const Rect& uv);

}  // namespace jigsaw::inline engine
