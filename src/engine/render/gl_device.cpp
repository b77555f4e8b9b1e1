/*
 * Draws quads through OpenGL ES into an offscreen framebuffer, from which `CopyToWindow` and
 * `ReadPixels` take the result. A frame runs `Prepare`, which uploads textures and finds how many
 * quads at the bottom are untouched by that, then `Draw`. `Draw` may first have `Keep` paint the
 * steady quads into a texture; `BuildBatches` then fills `_vertices` and `_batches`, which
 * `DrawBatches` must send before the next build overwrites them. All of it, construction and
 * destruction included, needs the same current context, and `Resize` has to come before the first
 * `Draw`.
 */
#include "engine/render/gl_device.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace jigsaw::inline engine {
namespace {

void Scissor(const RectInt& area) {
    glScissor(area.x, area.y, area.width, area.height);
}

}  // namespace

GlDevice::GlDevice() {
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_picture);
    glGenFramebuffers(1, &_keptFramebuffer);
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);

    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array records the index buffer as well as the attribute layout, so binding it is
    // enough to draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const auto describe = [](GlPrograms::Attribute attribute, int count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, /*normalized=*/type != GL_FLOAT, sizeof(GlVertex),
                              reinterpret_cast<const void*>(offset));
    };
    describe(GlPrograms::Position, 2, GL_FLOAT, offsetof(GlVertex, corner.position));
    describe(GlPrograms::Uv, 2, GL_FLOAT, offsetof(GlVertex, corner.uv));
    describe(GlPrograms::Uv1, 2, GL_FLOAT, offsetof(GlVertex, corner.uv1));
    describe(GlPrograms::Tint, 4, GL_UNSIGNED_BYTE, offsetof(GlVertex, corner.color));
    describe(GlPrograms::Shape, 4, GL_FLOAT, offsetof(GlVertex, parameters.shape));
    describe(GlPrograms::Radii, 4, GL_FLOAT, offsetof(GlVertex, parameters.radii));
    describe(GlPrograms::Extra, 4, GL_FLOAT, offsetof(GlVertex, parameters.extra));
}

GlDevice::~GlDevice() {
    Forget();
    glDeleteFramebuffers(1, &_keptFramebuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteRenderbuffers(1, &_picture);
    glDeleteFramebuffers(1, &_framebuffer);
}

void GlDevice::Resize(Vector2Int size) {
    Forget();
    _size = size;
    glBindRenderbuffer(GL_RENDERBUFFER, _picture);
    // New storage has undefined contents, so the next `Draw` has to cover the whole size.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _picture);
}

GlDevice::Prepared GlDevice::Prepare(std::span<const DrawQuad> quads) {
    _textures.Sweep();
    _changedTextures.clear();
    const auto upload = [this](Texture* texture) {
        if (texture && _textures.Upload(*texture)) _changedTextures.push_back(texture);
        // A texture met again later in the list, as in A, B, A, still counts as changed, even when
        // `Upload` had nothing left to do the second time. Null is never in the list.
        return std::ranges::find(_changedTextures, texture) != _changedTextures.end();
    };

    Prepared prepared{.unchanged = quads.size()};
    DrawState last;
    bool changed = false;
    for (std::size_t index = 0; index < quads.size(); ++index) {
        const DrawQuad& quad = quads[index];
        if (quad.state.texture != last.texture || quad.state.mask != last.mask) {
            const bool pictureChanged = upload(quad.state.texture);
            // The mask goes first in the `||`: the other way round, a changed texture would skip
            // the mask's upload.
            changed = upload(quad.state.mask) || pictureChanged;
            last = quad.state;
        }
        if (!changed) continue;
        prepared.area = Enclosing(prepared.area, quad.bounds);
        prepared.unchanged = std::min(prepared.unchanged, index);
    }
    return prepared;
}

int GlDevice::Draw(std::span<const DrawQuad> quads, const RectInt& area, Color background,
                   std::size_t unchanged) {
    // While frames change only what lies over the same quads, as when pieces are dragged across a board,
    // those quads are drawn once into a picture of their own, and each frame copies what it needs of it.
    if (_kept > unchanged) Forget();
    // Takes two frames in a row with the same count. With 40 and 40, 40 quads are kept; a later 45
    // still copies those and draws the rest, and a 30 drops the picture.
    if (_kept == 0 && unchanged > 0 && unchanged == _lastUnchanged) Keep(quads.first(unchanged), background);
    _lastUnchanged = unchanged;

    // `Keep` and `CopyToWindow` leave other framebuffers bound.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
    glEnable(GL_SCISSOR_TEST);
    Scissor(area);
    // With a kept picture, its copy or an opaque quad over it fills the area, background included.
    if (_kept == 0) {
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    BuildBatches(quads.subspan(_kept), area, _kept > 0 ? _keptPicture : 0);
    DrawBatches(area);
    glDisable(GL_SCISSOR_TEST);
    return static_cast<int>(_batches.size());
}

void GlDevice::Keep(std::span<const DrawQuad> quads, Color background) {
    glGenTextures(1, &_keptPicture);
    glBindTexture(GL_TEXTURE_2D, _keptPicture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, _size.x, _size.y);
    // Read pixel for pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _keptFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _keptPicture, 0);

    // The whole picture, not just this frame's area, since later frames may copy from anywhere in
    // it.
    const RectInt whole{0, 0, _size.x, _size.y};
    glViewport(0, 0, _size.x, _size.y);
    // The scissor would limit the clear as well.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    BuildBatches(quads, whole);
    DrawBatches(whole);
    _kept = quads.size();
}

void GlDevice::Forget() {
    // The picture is as large as the screen: it is let go as soon as it is of no use.
    if (_kept == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, _keptFramebuffer);
    // Detached first, since a texture that is still attached can outlive its deletion.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glDeleteTextures(1, &_keptPicture);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _keptPicture = 0;
    _kept = 0;
}

void GlDevice::DrawBatches(const RectInt& area) {
    glEnable(GL_BLEND);
    // Colours are premultiplied: half-transparent white adds 0.5 to half of what is beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(_vertices) * sizeof(GlVertex), _vertices.data(), GL_STREAM_DRAW);
    for (const auto& [state, firstQuad, quadCount, picture] : _batches) {
        if (picture) {
            // The copy replaces what is there, so blending is off; the next batch turns it on
            // again.
            glDisable(GL_BLEND);
            _programs.UseCopy();
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, picture);
        } else {
            glEnable(GL_BLEND);
            _programs.Use(state.shading);
        }
        if (state.texture) _textures.Bind(*state.texture, 0);
        if (state.mask) _textures.Bind(*state.mask, 1);
        Scissor(Overlap(state.clip, area));
        // The offset is in bytes: quad 2 starts at 6 * 2 * 4 = 48.
        glDrawElements(GL_TRIANGLES, 6 * quadCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t{6} * firstQuad * sizeof(std::uint32_t)));
    }
}

void GlDevice::ReserveIndices(std::size_t quads) {
    // The room never shrinks: from 100 quads, asking for 101 makes it 150, and asking for 400
    // makes it 400.
    if (quads <= _indexedQuads) return;
    // Grown by half again, so that a scene that keeps growing sends the list seldom.
    _indexedQuads = std::max(quads, _indexedQuads + _indexedQuads / 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(6 * _indexedQuads);
    // Quad 1 gives 4, 5, 6, 6, 7, 4.
    for (std::uint32_t first = 0; first < 4 * _indexedQuads; first += 4)
        for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(first + corner);
    // The index buffer's binding belongs to the vertex array, which must be bound for the upload
    // to reach the right buffer.
    glBindVertexArray(_vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices) * sizeof(std::uint32_t), indices.data(),
                 GL_STATIC_DRAW);
}

void GlDevice::BuildBatches(std::span<const DrawQuad> quads, const RectInt& area, unsigned beneath) {
    // All that lies beneath an opaque page is skipped: windows stay stacked under one another.
    const auto cover =
        std::find_if(quads.rbegin(), quads.rend(), [&](const DrawQuad& quad) { return quad.Covers(area); });
    if (cover != quads.rend()) {
        // `base()` is one past the quad found, so `std::prev` starts the list at the cover itself,
        // which hides the kept picture too.
        quads = {std::prev(cover.base()), quads.end()};
        beneath = 0;
    }

    _vertices.clear();
    _batches.clear();
    // Maps pixels to clip space: at 800 wide, x = 200 becomes 200 / 400 - 1 = -0.5.
    const Vector2 halfSize = Vector2(_size) / 2;
    if (beneath != 0) {
        // A quad over the area, which takes each pixel of the picture at its own place.
        const Vector2 min(area.Min());
        const Vector2 max(area.Max());
        for (const Vector2 corner : {min, Vector2{min.x, max.y}, max, Vector2{max.x, min.y}})
            _vertices.push_back({{.position = corner / halfSize - Vector2::One}, {}});
        _batches.push_back({{.clip = area}, 0, 1, beneath});
    }
    for (const DrawQuad& quad : quads) {
        if (Overlap(quad.bounds, area).IsEmpty()) continue;
        // Only neighbours are joined, which keeps the order of painting: states A, B, A make three
        // batches. A quad never joins the batch of the copy, which is drawn by another program.
        if (_batches.empty() || _batches.back().picture != 0 || _batches.back().state != quad.state)
            _batches.push_back({quad.state, static_cast<int>(_vertices.size() / 4)});
        for (const DrawCorner& corner : quad.corners) {
            Vector2& position = _vertices.emplace_back(corner, quad.parameters).corner.position;
            position = position / halfSize - Vector2::One;
        }
        ++_batches.back().quadCount;
    }
    ReserveIndices(_vertices.size() / 4);
}

void GlDevice::CopyToWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Bitmap GlDevice::ReadPixels() {
    Bitmap pixels(_size.x, _size.y);
    if (pixels.IsEmpty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    // OpenGL gives the bottom row first, as `Bitmap` has it, and rows of four-byte pixels need no
    // padding.
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    return pixels;
}

}  // namespace jigsaw::inline engine
