#include "engine/render/gl_textures.hpp"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/log.hpp"

namespace jigsaw::inline engine {
namespace {

int LevelsOf(const Texture& texture) {
    const auto longest = static_cast<unsigned>(std::max(texture.Width(), texture.Height()));
    return texture.HasMipmaps() ? std::bit_width(longest) : 1;
}

GLuint Allocate(const Texture& texture) {
    const int levels = LevelsOf(texture);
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

/// Premultiplied, so that filtering does not bleed the colour of clear pixels into their neighbours. Gives
/// the premultiplied block, or nothing when the pixels went as they are.
Bitmap SendPremultiplied(const Bitmap& pixels, const RectInt& area) {
    const auto isOpaque = [](Color32 pixel) { return pixel.a == 255; };
    if (area.Size() == pixels.Size() && std::ranges::all_of(pixels.Pixels(), isOpaque)) {
        Send(pixels, {});
        return {};
    }

    Bitmap block = pixels.Crop(area);
    for (Color32& pixel : block.Pixels()) {
        const auto scaled = [&](std::uint8_t channel) {
            return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
        };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
    Send(block, area.Min());
    return block;
}

/// Rows of pixels of `channels` bytes each, as one level of a mipmap holds them.
struct Level {
    std::span<const std::uint8_t> bytes;
    Vector2Int size;
};

/// Where each pixel of the smaller side samples the larger: between two neighbours, the second weighing
/// `weight` of 256.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

std::vector<Tap> TapsAlong(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double at = (i + 0.5) * from / to - 0.5;
        const int first = std::clamp(static_cast<int>(std::floor(at)), 0, from - 1);
        taps[i] = {first, std::min(first + 1, from - 1),
                   std::clamp(static_cast<int>(std::lround((at - std::floor(at)) * 256)), 0, 256)};
    }
    return taps;
}

/// The next level down, half as large each way and at least one pixel: each pixel is filtered linearly at
/// its middle, as the graphics driver draws a level from the one above. For even sides that is the mean of
/// the four pixels beneath, which is all but the smallest levels.
std::vector<std::uint8_t> HalfLevel(const Level& level, int channels, Vector2Int half) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(half.x) * half.y * channels);
    const auto row = [&](int y) { return level.bytes.data() + std::size_t{1} * y * level.size.x * channels; };
    std::uint8_t* out = pixels.data();
    if (level.size.x == 2 * half.x && level.size.y == 2 * half.y) {
        for (int y = 0; y < half.y; ++y) {
            const std::uint8_t* below = row(2 * y);
            const std::uint8_t* above = row(2 * y + 1);
            for (int x = 0; x < half.x; ++x, below += 2 * channels, above += 2 * channels) {
                for (int c = 0; c < channels; ++c)
                    *out++ = static_cast<std::uint8_t>(
                        (below[c] + below[channels + c] + above[c] + above[channels + c] + 2) / 4);
            }
        }
        return pixels;
    }

    const std::vector<Tap> across = TapsAlong(level.size.x, half.x);
    for (const Tap& down : TapsAlong(level.size.y, half.y)) {
        const std::uint8_t* below = row(down.first);
        const std::uint8_t* above = row(down.second);
        for (const Tap& tap : across) {
            for (int c = 0; c < channels; ++c) {
                const auto mix = [&](const std::uint8_t* line) {
                    return line[tap.first * channels + c] * (256 - tap.weight) +
                           line[tap.second * channels + c] * tap.weight;
                };
                *out++ = static_cast<std::uint8_t>(
                    (mix(below) * (256 - down.weight) + mix(above) * down.weight + 32768) >> 16);
            }
        }
    }
    return pixels;
}

void SendLevel(int index, const Level& level, int channels) {
    // Rows of red and green are a whole number of pixels, not of four bytes.
    if (channels == 2) glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.size.x, level.size.y, channels == 2 ? GL_RG : GL_RGBA,
                    GL_UNSIGNED_BYTE, level.bytes.data());
    if (channels == 2) glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

/// Sends every smaller level, made here from the whole largest one. The driver would make them by drawing
/// into the texture, and a software rasteriser then keeps the texture for as long as it keeps the frames of
/// that drawing, well after the texture is deleted: after a few puzzles, the pictures of a page that was
/// left.
void SendSmallerLevels(const Level& largest, int channels, int levels) {
    std::vector<std::uint8_t> pixels;
    Level level = largest;
    for (int index = 1; index < levels; ++index) {
        const Vector2Int half = {std::max(level.size.x / 2, 1), std::max(level.size.y / 2, 1)};
        pixels = HalfLevel(level, channels, half);
        level = {pixels, half};
        SendLevel(index, level, channels);
    }
}

template <class Pixels>
Level LevelOf(const Pixels& pixels) {
    const std::span<const std::byte> bytes = std::as_bytes(pixels.Pixels());
    return {{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, pixels.Size()};
}

}  // namespace

GlTextures::GlTextures() : _listener(this, [](TextureCopies*) {}) {
    glGenFramebuffers(1, &_spareFramebuffer);
    glGenRenderbuffers(1, &_sparePixel);
    glBindRenderbuffer(GL_RENDERBUFFER, _sparePixel);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, _spareFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sparePixel);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlTextures::~GlTextures() {
    for (const auto& [texture, copy] : _copies) glDeleteTextures(1, &copy.name);
    glDeleteRenderbuffers(1, &_sparePixel);
    glDeleteFramebuffers(1, &_spareFramebuffer);
}

void GlTextures::Sweep() {
    const auto before = _copies.size();
    std::erase_if(_copies, [](const auto& entry) {
        const auto& [texture, copy] = entry;
        const bool gone = copy.original.expired() || texture->IsDestroyed();
        if (gone) glDeleteTextures(1, &copy.name);
        return gone;
    });
    if (_copies.size() != before) EndDriverFrame();
}

void GlTextures::LetGo(const Texture& texture) {
    const auto copy = _copies.find(&texture);
    if (copy == _copies.end()) return;
    glDeleteTextures(1, &copy->second.name);
    _copies.erase(copy);
    EndDriverFrame();
}

void GlTextures::EndDriverFrame() {
    // A software rasteriser frees a deleted texture only once its last frame is over, which it ends when it
    // begins another, and once no draw's state names it, which a draw that samples anew changes. Deleted
    // textures, such as the pictures of the page just left, are freed now, before the next page's are sent:
    // otherwise both are held at once. The draw is of a point's worth of nothing into a pixel of its own.
    GLint framebuffer = 0;
    GLint vertexArray = 0;
    GLint program = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);

    glBindFramebuffer(GL_FRAMEBUFFER, _spareFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (program != 0) {
        glBindVertexArray(0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(static_cast<GLuint>(vertexArray));
    }
    glFlush();

    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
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
    const int levels = LevelsOf(texture);
    // Red and green alone are opaque, and are only ever set whole.
    if (texture.IsRedGreen()) {
        const Level largest = LevelOf(texture.RedGreenPixels());
        SendLevel(0, largest, 2);
        SendSmallerLevels(largest, 2, levels);
    } else {
        const Bitmap premultiplied = SendPremultiplied(texture.Pixels(), changes);
        if (levels > 1 && changes.Size() == texture.Size())
            SendSmallerLevels(LevelOf(premultiplied.IsEmpty() ? texture.Pixels() : premultiplied), 4, levels);
        else if (levels > 1)
            // Made here, they would need the whole texture premultiplied for a change to a part.
            glGenerateMipmap(GL_TEXTURE_2D);
    }
    texture.OnUploaded(_listener);
    return true;
}

void GlTextures::Bind(const Texture& texture, int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _copies.at(&texture).name);
}

}  // namespace jigsaw::inline engine
