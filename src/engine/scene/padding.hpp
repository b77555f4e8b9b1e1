#pragma once

#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {

/// Room inside the four edges of a rectangle. In an asset: `16`, `[horizontal, vertical]`,
/// `[left, top, right, bottom]`, or a map of the edges that have any.
struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    /// At the left or the top.
    float Start(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
    float Total(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }

    bool operator==(const Padding&) const = default;

    static void Describe(Fields<Padding>& fields);
};

template <>
struct CodecFor<Padding> {
    static void FromYaml(const YamlNode& node, Padding& value, YamlReader& reader);
};

}  // namespace jigsaw::inline engine
