// A frame as plain values: what the painter makes of the scene, and all that the device needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline engine {

class Texture;

/// What a quad's pixels need. Each combination is a program of its own, since a processor that stands in
/// for a graphics card pays for every branch, taken or not.
struct Shading {
    using Set = std::uint16_t;

    /// `uv` reads the texture.
    static constexpr Set Textured = 1 << 0;
    static constexpr Set Gray = 1 << 1;
    /// `uv1` is the pixel from the box's centre, `shape.xy` its half size, and `radii` its corners.
    static constexpr Set Rounded = 1 << 2;
    /// Of the rounded box, only `shape.z` pixels along the edge.
    static constexpr Set Stroked = 1 << 3;
    /// The rounded box's shadow, moved by `extra.xy`, blurred by `shape.z` and spread by `shape.w`.
    static constexpr Set Shadow = 1 << 4;
    /// `extra` holds the direction of the wedge's middle, and the sine and cosine of half its sweep.
    static constexpr Set Wedge = 1 << 5;
    /// The wedge of a ring of radius `shape.x` and half thickness `shape.y`, with round ends.
    static constexpr Set Ring = 1 << 6;
    /// Blends to the colour `extra` as `uv` gets one away from zero.
    static constexpr Set Radial = 1 << 7;
    /// `uv1` reads the mask; `shape` holds the sharpening, the bevel, the seam and the flash.
    static constexpr Set Cutout = 1 << 8;
};

/// Quads in a row that agree on this are drawn in one call.
struct DrawState {
    Shading::Set shading = 0;
    Texture* texture = nullptr;
    Texture* mask = nullptr;
    RectInt clip;

    bool operator==(const DrawState&) const = default;
};

struct DrawCorner {
    /// In pixels.
    Vector2 position;
    Vector2 uv;
    Vector2 uv1;
    /// Premultiplied.
    Color32 color;

    bool operator==(const DrawCorner&) const = default;
};

struct DrawParameters {
    Vector4 shape;
    /// Bottom left, top left, top right, bottom right.
    Vector4 radii;
    Vector4 extra;

    bool operator==(const DrawParameters&) const = default;
};

struct DrawQuad {
    DrawState state;
    std::array<DrawCorner, 4> corners;
    DrawParameters parameters;
    /// The pixels that it may touch, within its clip.
    RectInt bounds;

    /// Whether it hides all that was drawn in `area` before it.
    bool Covers(const RectInt& area) const;
    bool operator==(const DrawQuad&) const = default;
};

/// Bottom first.
using DrawList = std::vector<DrawQuad>;

/// How two frames' quads differ.
struct QuadChanges {
    /// The box around every pixel that may differ; empty when they are alike.
    RectInt area;
    /// The quads at the bottom that are as they were.
    std::size_t same = 0;
};

/// Walks the two lists once: the alike bottom, which it counts, the alike top, and the quads between.
QuadChanges CompareQuads(std::span<const DrawQuad> before, std::span<const DrawQuad> after);

/// Empty when they are apart.
RectInt Overlap(const RectInt& a, const RectInt& b);
/// The box around both. An empty one does not count.
RectInt Enclosing(const RectInt& a, const RectInt& b);

}  // namespace jigsaw::inline engine
