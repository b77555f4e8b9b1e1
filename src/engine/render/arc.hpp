#pragma once

#include "engine/render/graphic.hpp"

namespace jigsaw::inline engine {

/// A share of the largest circle in its rectangle: a sector of a wheel, a ring of progress, a spinner.
class Arc final : public Graphic {
public:
    static void Describe(Fields<Arc>& fields);

    /// Of the full circle.
    float share = 1;
    /// Where it begins, counter-clockwise from the right.
    float rotation = 90;
    bool clockwise = true;
    /// Of the ring; 0 fills the sector to the centre.
    float thickness = 0;
    /// For a ring.
    bool roundEnds = false;

    void Paint(Painter& painter) override;
};

}  // namespace jigsaw::inline engine
