// The shapes and finishes that are worked out per pixel, and so need no art.
#pragma once

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {

enum class Corners { All, Top, Bottom, Left, Right };

struct RoundedRect {
    Rect rect;
    /// At most half of the shorter side counts.
    float radius = 0;
    Corners corners = Corners::All;
};

/// A slice of the plane about a shape's centre, counter-clockwise from `start`, where 0 points right.
struct Wedge {
    float start = 0;
    float sweep = 360;
};

/// A line along the inside of a shape's edge.
struct Outline {
    static void Describe(Fields<Outline>& fields);

    float width = 0;
    Color color = Color::Black;
};

/// It never shows through the shape that casts it. With a light colour and no offset it is a glow.
struct Shadow {
    static void Describe(Fields<Shadow>& fields);

    /// How far it fades to either side of the edge. None is drawn without blur or spread.
    float blur = 0;
    float spread = 0;
    Vector2 offset;
    Color color{0, 0, 0, 0.16f};
};

enum class GradientKind { None, Linear, Radial };

/// Multiplied into a graphic's colour.
struct Gradient {
    static void Describe(Fields<Gradient>& fields);

    GradientKind kind = GradientKind::None;
    Color from = Color::White;
    Color to = Color::White;
    /// Linear: the direction from `from` to `to`; downwards unless set.
    float angle = -90;
    /// Radial: where `from` is and how far away `to`, both in shares of the rectangle's sides.
    Vector2 center{0.5f, 0.5f};
    float radius = 0.7f;
};

}  // namespace jigsaw::inline engine
