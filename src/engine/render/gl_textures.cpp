#include "engine/render/gl_textures.hpp"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/log.hpp"

namespace jigsaw::inline engine {
namespace {

GLuint Allocate(const Texture& texture) {
    const auto longest = static_cast<unsigned>(std::max(texture.Width(), texture.Height()));
    const int levels = texture.HasMipmaps() ? std::bit_width(longest) : 1;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexStorage2D(GL_TEXTURE_2D, levels, texture.IsRedGreen() ? GL_RG8 : GL_RGBA8, texture.Width(),
                   texture.Height());
    // Blending two mipmaps would double the cost of every pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

void Send(const Bitmap& block, Vector2Int corner) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, block.Width(), block.Height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, block.Pixels().data());
}

void SendRedGreen(const BitmapRedGreen& pixels) {
    // Its rows are a whole number of pixels, not of four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.Width(), pixels.Height(), GL_RG, GL_UNSIGNED_BYTE,
                    pixels.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

/// Premultiplied, so that filtering does not bleed the colour of clear pixels into their neighbours.
void SendPremultiplied(const Bitmap& pixels, const RectInt& area) {
    const auto isOpaque = [](Color32 pixel) { return pixel.a == 255; };
    if (area.Size() == pixels.Size() && std::ranges::all_of(pixels.Pixels(), isOpaque))
        return Send(pixels, {});

    Bitmap block = pixels.Crop(area);
    for (Color32& pixel : block.Pixels()) {
        const auto scaled = [&](std::uint8_t channel) {
            return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
        };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
    Send(block, area.Min());
}

}  // namespace

GlTextures::~GlTextures() {
    for (const auto& [texture, copy] : _copies) glDeleteTextures(1, &copy.name);
}

void GlTextures::Sweep() {
    std::erase_if(_copies, [](const auto& entry) {
        const auto& [texture, copy] = entry;
        const bool gone = copy.original.expired() || texture->IsDestroyed();
        if (gone) glDeleteTextures(1, &copy.name);
        return gone;
    });
}

bool GlTextures::Upload(Texture& texture) {
    RectInt changes = texture.TakeChanges();
    Copy& copy = _copies[&texture];
    if (copy.name == 0) {
        copy = {texture.weak_from_this(), Allocate(texture)};
        if (texture.IsReleased()) {
            Log::Error(
                fmt::format("The pixels of {} were let go when another renderer drew it", texture.name));
            return false;
        }
        changes = {0, 0, texture.Width(), texture.Height()};
    }
    if (changes.IsEmpty()) return false;

    glBindTexture(GL_TEXTURE_2D, copy.name);
    // Red and green alone are opaque, and are only ever set whole.
    if (texture.IsRedGreen())
        SendRedGreen(texture.RedGreenPixels());
    else
        SendPremultiplied(texture.Pixels(), changes);
    if (texture.HasMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    texture.OnUploaded();
    return true;
}

void GlTextures::Bind(const Texture& texture, int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _copies.at(&texture).name);
}

}  // namespace jigsaw::inline engine
