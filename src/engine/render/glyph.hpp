#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/bitmap.hpp"

struct _cairo_font_face;

namespace jigsaw::inline engine {

/// One outline of one font. It is good for as long as the runtime that it was found in.
struct Glyph {
    _cairo_font_face* face = nullptr;
    std::uint32_t index = 0;

    bool operator==(const Glyph&) const = default;
};

/// White, with the coverage as alpha.
struct GlyphImage {
    Bitmap pixels;
    /// Of the bottom left corner, from the glyph's origin on the baseline.
    Vector2Int offset;
};

/// `shift` moves the outline to the right by a fraction of a pixel.
GlyphImage RasterizeGlyph(Glyph glyph, float pixelSize, float shift);

/// The Material icon of that name. Its square stands on the baseline, as wide as the font size.
std::optional<Glyph> FindIcon(std::string_view name);

}  // namespace jigsaw::inline engine
