/*
 * Draws quads into an offscreen renderbuffer with plain OpenGL ES calls. The constructor makes the
 * program, the target and the vertex layout once; `Draw` then turns the quads into one buffer of
 * triangles and issues a call for each run of neighbours that share texture and mask. `TextureOf`
 * gives the texture names for those calls and keeps them until the destructor deletes them. Each
 * call ends with `FinishDrawing`, so its cost falls within the time of `Draw`.
 */
#include "bare_quads.hpp"

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/render/texture.hpp"

namespace jigsaw {
namespace {

// Positions arrive in clip space, worked out in `Draw`, so no matrix is needed.
constexpr const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec2 uv1;
layout(location = 3) in vec4 color;
out vec2 vUv;
out vec2 vUv1;
out vec4 vColor;
void main() {
    vUv = uv;
    vUv1 = uv1;
    vColor = color;
    gl_Position = vec4(position, 0.0, 1.0);
})";

// Only the alpha of the mask counts. It scales all four channels alike, so a premultiplied colour
// stays premultiplied, as the blending in `Draw` expects.
constexpr const char* FragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
uniform sampler2D mask;
in vec2 vUv;
in vec2 vUv1;
in vec4 vColor;
out vec4 color;
void main() {
    color = texture(picture, vUv) * texture(mask, vUv1).a * vColor;
})";

// Throws with the compiler's log, cut to fit 1024 characters with its closing zero.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        throw std::runtime_error(std::string("The bare shader does not compile: ") + log.data());
    }
    return shader;
}

// Expects tightly packed rows of four-byte pixels, and leaves the new texture bound to whichever
// unit is active.
GLuint NewTexture(int width, int height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default filter reads mipmaps. With level 0 alone the texture would be incomplete and
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace

BareQuads::BareQuads(Vector2Int size) : _size(size) {
    _program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader);
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // An attached shader is only marked here; it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // `glUniform1i` writes to the program in use, so this comes first. The units 0 and 1 match
    // those that `Draw` binds.
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "picture"), 0);
    glUniform1i(glGetUniformLocation(_program, "mask"), 1);

    glGenRenderbuffers(1, &_picture);
    glBindRenderbuffer(GL_RENDERBUFFER, _picture);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _picture);

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    // The vertex array records the buffer bound at each `glVertexAttribPointer`, so both must be
    // bound before the attributes are described.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Whatever is not a float is normalised, so a colour byte of 255 reaches the shader as 1.0.
    const auto describe = [](GLuint attribute, int count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, /*normalized=*/type != GL_FLOAT, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    describe(0, 2, GL_FLOAT, offsetof(Vertex, position));
    describe(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    describe(2, 2, GL_FLOAT, offsetof(Vertex, uv1));
    describe(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));

    // Multiplying by white changes nothing, so one texel serves for both a missing picture and a
    // missing mask.
    const Color32 white{255, 255, 255, 255};
    _white = NewTexture(1, 1, &white);
}

BareQuads::~BareQuads() {
    for (const auto& [texture, name] : _textures) glDeleteTextures(1, &name);
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_picture);
    glDeleteProgram(_program);
}

void BareQuads::Draw(std::span<const DrawQuad> quads) {
    _vertices.clear();
    // Maps 0 to `_size` onto -1 to 1: on a width of 540, x = 405 gives 405 / 270 - 1 = 0.5.
    const Vector2 halfSize = Vector2(_size) / 2;
    for (const DrawQuad& quad : quads) {
        // Two triangles that share the edge between corners 0 and 2, as OpenGL ES has no quads.
        for (const int corner : {0, 1, 2, 2, 3, 0}) {
            const DrawCorner& from = quad.corners[corner];
            _vertices.push_back({from.position / halfSize - Vector2::One, from.uv, from.uv1, from.color});
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // New storage in each frame lets the driver avoid waiting for draws that still read the old.
    glBufferData(GL_ARRAY_BUFFER, std::ssize(_vertices) * sizeof(Vertex), _vertices.data(), GL_STREAM_DRAW);

    int first = 0;
    // `end` is one past the quad looked at, and a run is drawn when the next quad differs or there
    // is none. For textures A, A, B with one mask, `end` 2 draws vertices 0 to 11 and `end` 3
    // draws 12 to 17. An empty list leaves the screen just cleared.
    for (std::size_t end = 1; end <= quads.size(); ++end) {
        const DrawState& state = quads[end - 1].state;
        if (end < quads.size() && quads[end].state.texture == state.texture &&
            quads[end].state.mask == state.mask)
            continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(state.texture));
        // The unit must change before `TextureOf` is called: a first upload binds its texture to
        // the active unit, and would otherwise displace the picture on unit 0.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, TextureOf(state.mask));
        const int last = static_cast<int>(end) * 6;
        glDrawArrays(GL_TRIANGLES, first, last - first);
        first = last;
    }
    FinishDrawing();
}

// The cache goes by address, so pixels that change after the first upload are not sent again.
unsigned BareQuads::TextureOf(const Texture* texture) {
    if (!texture) return _white;
    auto [entry, isNew] = _textures.try_emplace(texture, 0);
    if (isNew) {
        const Bitmap& pixels = texture->Pixels();
        entry->second = NewTexture(pixels.Width(), pixels.Height(), pixels.Pixels().data());
    }
    return entry->second;
}

void FinishDrawing() {
    glFinish();
}

}  // namespace jigsaw
