/*
 * Lays out text through Pango and turns glyph outlines into bitmaps through Cairo. `Fonts` holds
 * the context that its layouts come from and a reference to each font face it hands out.
 * `FindIcon` lays out a name to get a `Glyph`, whose face stays valid as long as that `Fonts`
 * lives; `RasterizeGlyph` traces a glyph twice, once to measure it and once to fill it.
 */
#include "engine/render/fonts.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/engine_local.hpp"

namespace jigsaw::inline engine {
namespace {

using FontOptions = Owned<cairo_font_options_t, cairo_font_options_destroy>;
using Drawing = Owned<cairo_t, cairo_destroy>;

/// Slight hinting only moves outlines up and down, onto the pixel rows: widths stay as they were laid out.
FontOptions Options() {
    FontOptions options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    return options;
}

/// The glyph's outline, with y pointing down, on an empty surface of that size.
Drawing Trace(Glyph glyph, float pixelSize, Vector2 origin, Vector2Int surfaceSize) {
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, surfaceSize.x, surfaceSize.y));
    // The drawing holds its own reference to the surface, which therefore outlives this
    // function's.
    Drawing drawing(cairo_create(surface.get()));
    cairo_set_font_face(drawing.get(), glyph.face);
    cairo_set_font_size(drawing.get(), pixelSize);
    cairo_set_font_options(drawing.get(), Options().get());
    const cairo_glyph_t placed{glyph.index, origin.x, origin.y};
    cairo_glyph_path(drawing.get(), &placed, 1);
    return drawing;
}

}  // namespace

Fonts::Fonts() : _context(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    pango_cairo_context_set_font_options(_context.get(), Options().get());
    pango_context_set_round_glyph_positions(_context.get(), FALSE);
}

Owned<PangoLayout, g_object_unref> Fonts::NewLayout(const std::string& family, PangoWeight weight,
                                                    float size) {
    const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), family.c_str());
    pango_font_description_set_weight(font.get(), weight);
    // Pango counts in 1024ths, so 24 becomes 24576.
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    Owned<PangoLayout, g_object_unref> layout(pango_layout_new(_context.get()));
    pango_layout_set_font_description(layout.get(), font.get());
    return layout;
}

cairo_font_face_t* Fonts::FaceOf(PangoFont* font) {
    cairo_scaled_font_t* scaled = font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
    if (!scaled) return nullptr;
    cairo_font_face_t* face = cairo_scaled_font_get_font_face(scaled);
    // Cairo only lends the face, so a reference is taken the first time it turns up; it keeps the
    // pointer valid after the `PangoFont` is gone.
    if (!_faces.contains(face)) _faces.emplace(face, cairo_font_face_reference(face));
    return face;
}

GlyphImage RasterizeGlyph(Glyph glyph, float pixelSize, float shift) {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // The extents of a path do not depend on the surface, so one pixel is enough to measure on.
    cairo_path_extents(Trace(glyph, pixelSize, {shift, 0}, {1, 1}).get(), &left, &top, &right, &bottom);
    // A glyph without ink, such as a space, gives an empty image.
    if (right <= left || bottom <= top) return {};

    // A clear pixel all round lets the edge fade when the glyph is drawn off the pixel grid.
    const Vector2Int min{FloorToInt(left) - 1, FloorToInt(top) - 1};
    // With `left` 1.3 and `right` 6.2, `min.x` is 0 and `max.x` is 8: 8 pixels wide.
    const Vector2Int max{CeilToInt(right) + 1, CeilToInt(bottom) + 1};
    const Vector2Int size = max - min;
    const Drawing drawing = Trace(glyph, pixelSize, Vector2{shift, 0} - min, size);
    cairo_fill(drawing.get());
    cairo_surface_t* surface = cairo_get_target(drawing.get());
    cairo_surface_flush(surface);
    const std::uint8_t* coverage = cairo_image_surface_get_data(surface);
    if (!coverage) return {};

    // Cairo's y points down, so the lowest edge, `max.y`, becomes the bottom of the image when
    // negated.
    GlyphImage image{Bitmap(size.x, size.y), {min.x, -max.y}};
    // Cairo stores the top row first and `Bitmap` the bottom one, so `y` counts down while
    // `coverage` moves on by the stride, which may be longer than the width.
    for (int y = size.y - 1; y >= 0; --y, coverage += cairo_image_surface_get_stride(surface)) {
        for (int x = 0; x < size.x; ++x) image.pixels.At(x, y) = {255, 255, 255, coverage[x]};
    }
    return image;
}

std::optional<Glyph> FindIcon(std::string_view name) {
    const auto isNamePart = [](char c) { return g_ascii_islower(c) || g_ascii_isdigit(c) || c == '_'; };
    // A single letter would pass the one-glyph test below without being an icon.
    if (name.size() < 2 || !std::ranges::all_of(name, isNamePart)) return std::nullopt;

    // The font joins the letters of each name into its icon, as a ligature.
    Fonts& fonts = EngineLocal<Fonts>();
    const auto layout = fonts.NewLayout("Material Icons", PANGO_WEIGHT_NORMAL, 24);
    pango_layout_set_text(layout.get(), name.data(), static_cast<int>(name.size()));
    const GSList* runs = pango_layout_get_line_readonly(layout.get(), 0)->runs;
    const auto* run = static_cast<const PangoGlyphItem*>(runs->data);
    // A name that the font does not join stays several glyphs.
    if (runs->next || run->glyphs->num_glyphs != 1) return std::nullopt;
    return Glyph{fonts.FaceOf(run->item->analysis.font), run->glyphs->glyphs[0].glyph};
}

}  // namespace jigsaw::inline engine
