#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace jigsaw {

/// Draws quads as plainly as OpenGL ES 3 can: one program that multiplies a picture, a mask and a colour, a
/// buffer filled anew in each frame, a draw call for each change of picture, and the whole screen cleared and
/// drawn every time. It is what drawing the same quads costs at the least, to hold the game's frames against.
///
/// An OpenGL ES 3 context must be current from its making to its end, and the pictures of the quads must
/// outlive it; each is uploaded the first time that it is drawn.
class BareQuads {
public:
    explicit BareQuads(Vector2Int size);
    BareQuads(const BareQuads&) = delete;
    ~BareQuads();

    /// Returns once the picture is drawn.
    void Draw(std::span<const DrawQuad> quads);

private:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Vector2 uv1;
        Color32 color;
    };

    unsigned TextureOf(const Texture* texture);

    Vector2Int _size;
    unsigned _program = 0;
    unsigned _framebuffer = 0;
    unsigned _picture = 0;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    /// Stands for a missing picture or mask.
    unsigned _white = 0;
    std::map<const Texture*, unsigned> _textures;
    std::vector<Vertex> _vertices;
};

/// Waits until the current context has drawn all that it was given.
void FinishDrawing();

}  // namespace jigsaw
