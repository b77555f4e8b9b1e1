#pragma once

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

    /// Uploads what the quads need, and returns the box around those whose textures changed.
    RectInt Prepare(std::span<const DrawQuad> quads);
    /// Draws `area` anew from prepared quads, and returns the number of draw calls.
    int Draw(std::span<const DrawQuad> quads, const RectInt& area, Color background);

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
    void BeginAnotherFrame();

    GlPrograms _programs;
    GlTextures _textures;
    Vector2Int _size;
    unsigned _framebuffer = 0;
    unsigned _picture = 0;
    /// A pixel of its own, cleared to end the driver's last frame.
    unsigned _spareFramebuffer = 0;
    unsigned _sparePixel = 0;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;

    std::vector<const Texture*> _changedTextures;
    std::vector<GlVertex> _vertices;
    std::vector<Batch> _batches;
};

}  // namespace jigsaw::inline engine
