/*
 * Colours the vertices of a mesh by where they lie between its two extremes along one axis. The
 * lowest position gets `secondColor`, the highest `firstColor`, and whatever colour a vertex had
 * before is lost.
 */
#include "ui/widgets/tools/ui_gradient.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(UIGradient);

void UIGradient::Describe(Fields<UIGradient>& fields) {
    fields("firstColor", &UIGradient::firstColor);
    fields("secondColor", &UIGradient::secondColor);
    fields("gradientOrientation", &UIGradient::gradientOrientation);
}

Graphic* UIGradient::TargetGraphic() const {
    return Object().GetComponent<Graphic>();
}

void UIGradient::UpdateColor(Color from, Color to) {
    firstColor = from;
    secondColor = to;
}

void UIGradient::ModifyMesh(std::span<Vertex> vertices) {
    // `minmax` must not be given an empty range.
    if (vertices.empty()) return;
    const auto position = [this](const Vertex& vertex) { return GetVertexPosition(vertex); };
    // The extremes are copies, so recolouring the vertices below doesn't touch them. With heights
    // from 0 to 10, a vertex at 5 gets an even mix.
    const auto [lowest, highest] = std::ranges::minmax(vertices, {}, position);
    for (Vertex& vertex : vertices)
        vertex.color =
            Lerp(secondColor, firstColor, InverseLerp(position(lowest), position(highest), position(vertex)));
}

float UIGradient::GetVertexPosition(const Vertex& vertex) const {
    return gradientOrientation == GradientOrientation::Horizontal ? vertex.position.x : vertex.position.y;
}

}  // namespace jigsaw::inline ui
