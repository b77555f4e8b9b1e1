#pragma once

#include "engine/render/image.hpp"

namespace jigsaw::inline ui {

enum class FillDirection { Right, Left, Up, Down };

/// A nine-sliced image for bars, which can let the pointer through where its sprite is transparent.
class ImageSlicedFill final : public Image {
public:
    ImageSlicedFill() { mode = ImageMode::Sliced; }
    static void Describe(Fields<ImageSlicedFill>& fields);

    /// The alpha from which a point counts as hit. At 0 all of the rectangle does, and above 1 none of it.
    float alphaHitTestMinimumThreshold = 0;
    /// Where the bar grows towards; a sliced bar does not turn.
    FillDirection fillDirection = FillDirection::Right;

    void Paint(Painter& painter) override;

    bool IsHitAt(Vector2 localPoint) const override;
    /// The whole sprite, not only its borders, since a bar is laid out at the length it is drawn.
    LayoutSize Measure(Axis axis) override;
};

}  // namespace jigsaw::inline ui
