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
        int firstVertex;
        int vertexCount = 0;
    };

    void BuildBatches(std::span<const DrawQuad> quads, const RectInt& area);
    /// Into the framebuffer that is bound, over what `area` shows.
    void DrawBatches(const RectInt& area);
    void Keep(std::span<const DrawQuad> quads, Color background);
    void Forget();

    GlPrograms _programs;
    GlTextures _textures;
    Vector2Int _size;
    unsigned _framebuffer = 0;
    unsigned _picture = 0;
    /// The picture of the `_kept` quads at the bottom alone, while they stay the same; none without them.
    unsigned _keptFramebuffer = 0;
    unsigned _keptPicture = 0;
    std::size_t _kept = 0;
    /// The quads that stayed the same in the last frame drawn.
    std::size_t _lastUnchanged = 0;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;

    std::vector<const Texture*> _changedTextures;
    std::vector<GlVertex> _vertices;
    std::vector<Batch> _batches;
};

}  // namespace jigsaw::inline engine
