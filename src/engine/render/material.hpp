#pragma once

#include <memory>
#include <string_view>

#include "engine/reflect/describe.hpp"
#include "engine/render/texture.hpp"

namespace jigsaw::inline engine {

/// How a graphic is shaded. With a mask it cuts a `RawImage` out, read through the second texture
/// coordinates: its red is the coverage and its green the relief, flat at one half. Cut-outs whose coverages
/// add up to one meet without a gap.
///
/// Copy it freely: cut-outs of one picture and one mask are drawn together whatever their other values.
struct Material {
    static void Describe(Fields<Material>& fields);

    /// Each pixel drawn as its luminance, so that it keeps its lights and darks but no colour.
    bool grayscale = false;
    /// "_MaskTex". Without one the picture is drawn whole.
    std::shared_ptr<Texture> mask;
    /// "_EffectAmount": how far the picture flashes towards white.
    float effectAmount = 0;
    /// "_Bevel": the strength of the relief.
    float bevel = 0.5f;
    /// "_Seam": how dark the very edge is.
    float seam = 0.5f;

    // By the names above; any other throws `std::invalid_argument`.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
};

}  // namespace jigsaw::inline engine
