// The way to the system's fonts: the glyphs of this folder are found and rasterised through it, and text is
// laid out with it.
#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/glyph.hpp"

namespace jigsaw::inline engine {

template <auto Release>
struct Releaser {
    void operator()(auto* object) const { Release(object); }
};

/// Owns an object of a C library, which `Release` lets go of.
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

/// Shapes without regard to pixels, so that one layout serves every scale. An `EngineLocal`.
class Fonts {
public:
    Fonts();

    Owned<PangoLayout, g_object_unref> NewLayout(const std::string& family, PangoWeight weight, float size);
    /// The outlines of a font, which are kept from then on.
    cairo_font_face_t* FaceOf(PangoFont* font);

private:
    Owned<PangoContext, g_object_unref> _context;
    std::unordered_map<cairo_font_face_t*, Owned<cairo_font_face_t, cairo_font_face_destroy>> _faces;
};

}  // namespace jigsaw::inline engine
