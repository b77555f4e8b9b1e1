#pragma once

#include "engine/render/graphic.hpp"

namespace jigsaw::inline ui {

enum class GradientOrientation { Vertical, Horizontal };

/// Replaces the colour of the image on its object with a blend of two.
class UIGradient final : public MeshEffect {
public:
    static void Describe(Fields<UIGradient>& fields);

    /// At the top, or on the right.
    Color firstColor = Color::White;
    Color secondColor = Color::White;
    GradientOrientation gradientOrientation = GradientOrientation::Vertical;

    /// The graphic on its object, whose mesh it colours; null when there is none.
    Graphic* TargetGraphic() const;
    /// Every graphic's mesh is built anew for each frame, so the new colours show at the next.
    void UpdateColor(Color from, Color to);
    void ModifyMesh(std::span<Vertex> vertices) override;

private:
    float GetVertexPosition(const Vertex& vertex) const;
};

}  // namespace jigsaw::inline ui
