/*
 * Derives from a cutting's three numbers its id, its shading, its cut lines and an overlay picture
 * of them. Curves starts a fresh random source on each call, so repeated calls give the same
 * lines. DrawGrid strokes them as coverage with cairo and copies that into the alpha of a white
 * image.
 */
#include "piece_shapes/cuttings.hpp"

#include <cairo.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace jigsaw::inline tools {
namespace {

constexpr int GridPictureSize = 1080;

}  // namespace

std::string Cutting::Id() const {
    return fmt::format("classic_{}", side * side);
}

PuzzleGenerateConfig Cutting::Shading() const {
    // The rim keeps its share of the piece whatever the resolution, and the light comes from the top left.
    const float rim = static_cast<float>(pieceSize) / 100;
    return {.seed = seed, .bumpOffset = {0.8f * rim, -1.1f * rim}, .bumpDistance = 1.6f * rim};
}

CurveGrid Cutting::Curves() const {
    RandomSource random = Random();
    return GeneratorCurveGrid().GenerateCurveGrid({side, side}, pieceSize, random);
}

PngImage Cutting::DrawGrid() const {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, GridPictureSize, GridPictureSize), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen(cairo_create(surface.get()), cairo_destroy);

    // Maps mask pixels to picture pixels: 4 pieces of 360 pixels give 1080 / 1440 = 0.75.
    const double scale = static_cast<double>(GridPictureSize) / (side * pieceSize);
    const CurveGrid grid = Curves();
    std::vector<Vector2> points;
    for (const QuadraticBezierPath* path : grid.AllCurves()) {
        const bool isOuterLine = path->Curves().size() == 2;
        if (isOuterLine) continue;
        path->FillValues(1.0f / 64, 3, points);
        // Drops the current point, so the first cairo_line_to only starts a line. Without it, each
        // cut would be joined to the end of the previous one.
        cairo_new_sub_path(pen.get());
        for (const Vector2 point : points) cairo_line_to(pen.get(), point.x * scale, point.y * scale);
    }
    // Finer lines for smaller pieces, so that the picture still shows through.
    cairo_set_line_width(pen.get(), 7 / std::sqrt(side));
    // One stroke for all the cuts, so coverage does not build up where they meet.
    cairo_stroke(pen.get());
    cairo_surface_flush(surface.get());

    const unsigned char* coverage = cairo_image_surface_get_data(surface.get());
    // Rows in a cairo surface may be padded, so they are stepped by stride and not by width.
    const int stride = cairo_image_surface_get_stride(surface.get());
    PngImage image({GridPictureSize, GridPictureSize}, PngImage::Format::Rgba);
    for (int y = 0; y < GridPictureSize; ++y) {
        for (int x = 0; x < GridPictureSize; ++x) {
            image.Set(x, y, {1, 1, 1, static_cast<float>(coverage[y * stride + x]) / 255});
        }
    }
    return image;
}

}  // namespace jigsaw::inline tools
