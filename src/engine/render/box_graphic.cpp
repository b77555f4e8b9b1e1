/*
 * Paints a rounded box in layers: the shadow first, the mesh over it, the outline on top. A
 * subclass gets its shape from `ShapeOf` and hands it with a mesh to `PaintBox`. A linear gradient
 * is worked into the mesh's vertex colours, while a radial one goes to the painter along with the
 * fill.
 */
#include "engine/render/box_graphic.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/render/painter.hpp"

namespace jigsaw::inline engine {
namespace {

/// Runs from corner to corner of the box, so that the vertices alone can carry it.
void ApplyLinear(const Gradient& gradient, const Rect& box, Mesh& mesh) {
    const Vector2 direction = DirectionOf(gradient.angle);
    // The box's extent along `direction`: for (1, 0) and a box 100 wide, `along` runs from -50 /
    // 100 + 0.5 = 0 to 1.
    const float length = Dot(Abs(direction), box.Size());
    for (Vertex& vertex : mesh.vertices) {
        const float along = Dot(vertex.position - box.Center(), direction) / length + 0.5f;
        vertex.color *= Lerp(gradient.from, gradient.to, along);
    }
}

}  // namespace

void BoxGraphic::Describe(Fields<BoxGraphic>& fields) {
    fields.Base<Graphic>();
    fields("radius", &BoxGraphic::radius);
    fields("round", &BoxGraphic::round);
    fields("corners", &BoxGraphic::corners);
    fields("outline", &BoxGraphic::outline);
    fields("shadow", &BoxGraphic::shadow);
    fields("gradient", &BoxGraphic::gradient);
}

RoundedRect BoxGraphic::ShapeOf(const Rect& rect, const Painter& painter) const {
    // Plain boxes stay where they are, so that neighbours meet. Their edges are sharp as it is.
    const bool hasSoftEdges = round || radius > 0 || outline.width > 0;
    return {hasSoftEdges ? painter.Snap(rect) : rect, round ? Infinity : radius, corners};
}

void BoxGraphic::PaintBox(Painter& painter, const RoundedRect& shape, Mesh& mesh, Texture* texture,
                          std::optional<Wedge> wedge) const {
    // Also keeps `ApplyLinear` from dividing by the zero length of an empty box.
    if (shape.rect.IsEmpty()) return;
    if (gradient.kind == GradientKind::Linear) ApplyLinear(gradient, shape.rect, mesh);
    ApplyMeshEffects(mesh);

    painter.DrawShadow(shape, shadow);
    painter.Fill(mesh, {texture, shape, wedge, gradient.kind == GradientKind::Radial ? &gradient : nullptr});
    painter.DrawOutline(shape, outline);
}

Rect FitInside(const Rect& rect, Vector2 shape) {
    if (shape.x <= 0 || shape.y <= 0) return rect;
    // The tighter side sets the scale: a 1 by 1 shape in 200 by 100 becomes 100 by 100.
    return Rect::FromCenterSize(rect.Center(), shape * std::min(rect.width / shape.x, rect.height / shape.y));
}

}  // namespace jigsaw::inline engine
