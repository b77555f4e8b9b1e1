#pragma once

#include <memory>

#include "engine/render/box_graphic.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace jigsaw::inline engine {

enum class PictureFit {
    Stretch,
    /// Fills the rectangle and loses what sticks out.
    Cover,
    /// Shows all of the picture and leaves the rest of the rectangle empty.
    Contain,
};

/// Shows a texture, or a part of it, as one quad.
class RawImage final : public BoxGraphic {
public:
    static void Describe(Fields<RawImage>& fields);

    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    PictureFit fit = PictureFit::Stretch;
    /// Fills the box while there is no texture.
    Color placeholder = Color::Clear;

    // A `material` with a mask decides the shape, in place of the box's corners, outline and shadow.

    /// How high a cut-out floats, which its shadow tells: 0 casts none, up to `Resting` it lies on the
    /// table, at 1 it is in the hand. Neighbours in the drawing order that both rest, or both float, do not
    /// shade one another.
    float lift = 0;
    static constexpr float Resting = 0.25f;

    void Paint(Painter& painter) override;
};

}  // namespace jigsaw::inline engine
