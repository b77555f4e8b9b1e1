#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/bitmap.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/gl_programs.hpp"
#include "engine/render/gl_textures.hpp"

namespace jigsaw::inline engine {

/// Draws quads into a framebuffer that keeps its picture from frame to frame.
class GlDevice {
public:
    GlDevice();
    GlDevice(const GlDevice&) = delete;
    ~GlDevice();

    Vector2Int Size() const { return _size; }
    /// Loses the picture.
    void Resize(Vector2Int size);

    struct Prepared {
        /// The box around the quads whose textures changed.
        RectInt area;
        /// The quads before the first of those.
        std::size_t unchanged = 0;
    };

    /// Uploads what the quads need.
    Prepared Prepare(std::span<const DrawQuad> quads);
    /// Draws `area` anew from prepared quads, and returns the number of draw calls. The first `unchanged`
    /// are as they were in the last frame drawn, textures and all.
    int Draw(std::span<const DrawQuad> quads, const RectInt& area, Color background, std::size_t unchanged);
    /// The quads at the bottom that the last `Draw` copied from its picture of them, not drew.
    std::size_t Kept() const { return _kept; }

    void CopyToWindow();
    Bitmap ReadPixels();

private:
    struct GlVertex {
        DrawCorner corner;
        DrawParameters parameters;
    };
    struct Batch {
        DrawState state;
        int firstQuad;
        int quadCount = 0;
        /// A picture of the device's own, shown in place of the state's textures.
        unsigned picture = 0;
    };

    /// With a `beneath` picture, whose pixels `area` first copies, opaque, as they are.
    void BuildBatches(std::span<const DrawQuad> quads, const RectInt& area, unsigned beneath = 0);
    /// Into the framebuffer that is bound, over what `area` shows.
    void DrawBatches(const RectInt& area);
    void Keep(std::span<const DrawQuad> quads, Color background);
    void Forget();
    /// Makes the shared list of corners hold at least `quads` quads.
    void ReserveIndices(std::size_t quads);

    GlPrograms _programs;
    GlTextures _textures;
    Vector2Int _size;
    unsigned _framebuffer = 0;
    unsigned _picture = 0;
    /// The picture of the `_kept` quads at the bottom alone, while they stay the same; none without them.
    /// A texture, so that copying from it is drawn with the rest of the frame, by the driver's threads.
    unsigned _keptFramebuffer = 0;
    unsigned _keptPicture = 0;
    std::size_t _kept = 0;
    /// The quads that stayed the same in the last frame drawn.
    std::size_t _lastUnchanged = 0;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    /// The two triangles of each quad, as indices of its four corners: the same for every frame.
    unsigned _indexBuffer = 0;
    std::size_t _indexedQuads = 0;

    std::vector<const Texture*> _changedTextures;
    std::vector<GlVertex> _vertices;
    std::vector<Batch> _batches;
};

}  // namespace jigsaw::inline engine
