/*
 * Loads, crops, scales and saves pictures, with SDL holding the pixels and Cairo resampling them.
 * Loaded pictures are brought to one 32-bit layout that both libraries read, so Cairo can draw
 * straight from one SDL buffer into another. Failures that the libraries report become exceptions.
 */
#include "picture_pack/photo.hpp"

#include <SDL_image.h>
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace jigsaw::inline tools {
namespace {

/// The layout that Cairo calls RGB24.
constexpr Uint32 PixelFormat = SDL_PIXELFORMAT_XRGB8888;
constexpr int JpegQuality = 90;

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Wraps a square of the surface without copying: the view starts at the crop's first pixel and
// steps between rows by the pitch of the whole surface. It does not own the pixels, so the surface
// must outlive it, and the caller must have checked the crop.
CairoSurface ViewOf(const SDL_Surface& surface, Crop crop) {
    auto* corner = static_cast<unsigned char*>(surface.pixels) + crop.top * surface.pitch + crop.left * 4;
    return {
        cairo_image_surface_create_for_data(corner, CAIRO_FORMAT_RGB24, crop.side, crop.side, surface.pitch),
        cairo_surface_destroy};
}

}  // namespace

Photo::Photo(SDL_Surface* surface) : _surface(surface, SDL_FreeSurface) {
    if (!surface) throw std::runtime_error(SDL_GetError());
}

Photo Photo::Load(const std::filesystem::path& file) {
    const Photo loaded(IMG_Load(file.c_str()));
    return Photo(SDL_ConvertSurfaceFormat(loaded._surface.get(), PixelFormat, 0));
}

Photo Photo::Cropped(Crop crop, int maxSide) const {
    if (crop.left < 0 || crop.top < 0 || crop.side <= 0 || crop.left + crop.side > _surface->w ||
        crop.top + crop.side > _surface->h) {
        throw std::runtime_error(fmt::format("The crop [{}, {}, {}] is outside a picture of {} x {}",
                                             crop.left, crop.top, crop.side, _surface->w, _surface->h));
    }
    // A crop of 2000 with a limit of 512 gives a side of 512 and a scale of 0.256; a crop of 300
    // keeps its side, at a scale of 1.
    const int side = std::min(crop.side, maxSide);
    const Photo result(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, PixelFormat));

    const CairoSurface source = ViewOf(*_surface, crop);
    const CairoSurface target = ViewOf(*result._surface, {0, 0, side});
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen(cairo_create(target.get()), cairo_destroy);
    const double scale = static_cast<double>(side) / crop.side;
    cairo_scale(pen.get(), scale, scale);
    // Cairo ties the source to the scale in force when it is set, so the scaling has to come
    // first.
    cairo_set_source_surface(pen.get(), source.get(), 0, 0);
    // Otherwise the outermost pixels would be blended with black.
    cairo_pattern_set_extend(cairo_get_source(pen.get()), CAIRO_EXTEND_PAD);
    cairo_paint(pen.get());
    // Cairo keeps an error in the context, so this one check also covers the calls above.
    if (const cairo_status_t status = cairo_status(pen.get())) {
        throw std::runtime_error(cairo_status_to_string(status));
    }
    return result;
}

int Photo::Width() const {
    return _surface->w;
}

void Photo::SaveJpeg(const std::filesystem::path& file) const {
    if (IMG_SaveJPG(_surface.get(), file.c_str(), JpegQuality) != 0) throw std::runtime_error(SDL_GetError());
}

}  // namespace jigsaw::inline tools
