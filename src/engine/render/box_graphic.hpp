#pragma once

#include <optional>

#include "engine/render/graphic.hpp"
#include "engine/render/shapes.hpp"

namespace jigsaw::inline engine {

class Texture;

/// What `Image` and `RawImage` share: a box with rounded corners, an outline, a shadow and a gradient.
class BoxGraphic : public Graphic {
public:
    static void Describe(Fields<BoxGraphic>& fields);

    float radius = 0;
    /// A pill or a circle, whatever `radius` says.
    bool round = false;
    Corners corners = Corners::All;
    Outline outline;
    Shadow shadow;
    Gradient gradient;

protected:
    /// `rect` with these corners; on whole pixels where that makes its edges sharper.
    RoundedRect ShapeOf(const Rect& rect, const Painter& painter) const;

    /// Draws the shadow, the mesh within the shape, and the outline.
    void PaintBox(Painter& painter, const RoundedRect& shape, Mesh& mesh, Texture* texture,
                  std::optional<Wedge> wedge = {}) const;
};

/// The largest rectangle of that shape within `rect`, in its middle.
Rect FitInside(const Rect& rect, Vector2 shape);

}  // namespace jigsaw::inline engine
