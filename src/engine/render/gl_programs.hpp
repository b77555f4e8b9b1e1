#pragma once

#include <unordered_map>

#include "engine/render/draw_list.hpp"

namespace jigsaw::inline engine {

/// One program for each combination of `Shading`, built when it is first used. The picture is read from
/// texture unit 0 and the mask from unit 1.
class GlPrograms {
public:
    /// The locations of the vertex attributes.
    enum Attribute { Position, Uv, Uv1, Tint, Shape, Radii, Extra };

    GlPrograms() = default;
    GlPrograms(const GlPrograms&) = delete;
    ~GlPrograms();

    /// Throws `std::runtime_error` when the driver rejects the program.
    void Use(Shading::Set shading);
    /// The program that writes the pixel of the picture beneath each pixel, as it is: with blending off, a
    /// copy.
    void UseCopy();

private:
    std::unordered_map<Shading::Set, unsigned> _programs;
    unsigned _copy = 0;
};

}  // namespace jigsaw::inline engine
