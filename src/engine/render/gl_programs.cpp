/*
 * Builds shader programs on demand and keeps them, one for each set of shading bits. The two GLSL
 * sources are shared: a preamble of switches goes in front of them, and the preprocessor cuts them
 * down to the wanted combination. A request looks in the map first and compiles and links only
 * when the set is new, so the first draw with a new combination pays for the build. Every call
 * here, the destructor included, needs the GL context to be current.
 */
#include "engine/render/gl_programs.hpp"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace jigsaw::inline engine {
namespace {

// Positions arrive in clip space already, so nothing is transformed here. The locations must match
// the order of GlPrograms::Attribute. The flat outputs are not interpolated but taken from one
// vertex of each triangle, so all the vertices of a quad must carry the same shape, radii and
// extra.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec2 inUv1;
layout(location = 3) in vec4 inTint;
layout(location = 4) in vec4 inShape;
layout(location = 5) in vec4 inRadii;
layout(location = 6) in vec4 inExtra;
out vec2 uv;
out vec2 uv1;
out vec4 tint;
flat out vec4 shape;
flat out vec4 radii;
flat out vec4 extra;

void main() {
    gl_Position = vec4(inPosition, 0.0, 1.0);
    uv = inUv;
    uv1 = inUv1;
    tint = inTint;
    shape = inShape;
    radii = inRadii;
    extra = inExtra;
}
)";

// Distances are in pixels, negative inside. Colours are premultiplied.
constexpr const char* FragmentSource = R"(
precision highp float;
uniform highp sampler2D picture;
uniform highp sampler2D mask;
in vec2 uv;
in vec2 uv1;
in vec4 tint;
flat in vec4 shape;
flat in vec4 radii;
flat in vec4 extra;
out vec4 color;

float Coverage(float distance) {
    return clamp(0.5 - distance, 0.0, 1.0);
}

float BoxDistance(vec2 point) {
    vec2 side = point.x < 0.0 ? radii.xy : radii.wz;
    float radius = point.y < 0.0 ? side.x : side.y;
    vec2 q = abs(point) - shape.xy + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Turned so that the wedge's middle points up, and mirrored onto its right half.
vec2 InWedge(vec2 point) {
    return vec2(abs(point.x * extra.y - point.y * extra.x), dot(point, extra.xy));
}

void main() {
    color = tint;
#if RADIAL
    color = mix(color, extra, min(length(uv), 1.0));
#endif

#if TEXTURED
    // The bias picks the sharper of the two nearest mipmaps.
    vec4 texel = texture(picture, uv, -0.5);
#if CUTOUT
    vec2 cut = texture(mask, uv1).rg;
    float gap = clamp(0.5 - (cut.r - 0.5) * shape.x, 0.0, 1.0);
    float relief = (cut.g * 2.0 - 1.0) * shape.y;
    texel.rgb = mix(texel.rgb, texel.aaa, max(relief, 0.0) * 0.7 + shape.w);
    texel.rgb *= (1.0 + min(relief, 0.0)) * (1.0 - gap * shape.z);
    // Two halves of coverage, one over the other, would let a quarter of the table through.
    texel *= 1.0 - gap * gap * gap;
#endif
#if GRAY
    texel.rgb = vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    color *= texel;
#endif

#if STROKED
    float edge = BoxDistance(uv1);
    color *= Coverage(edge) - Coverage(edge + shape.z);
#elif ROUNDED
    color *= Coverage(BoxDistance(uv1));
#elif SHADOW
    float fall = smoothstep(-shape.z, shape.z, shape.w - BoxDistance(uv1 - extra.xy));
    color *= fall * (1.0 - Coverage(BoxDistance(uv1) + 1.0));
#endif

#if WEDGE || RING
    vec2 point = InWedge(uv1);
    float beyond = point.x * extra.w - point.y * extra.z;
#if RING
    color *= Coverage((beyond > 0.0 ? length(point - extra.zw * shape.x) : abs(length(point) - shape.x)) - shape.y);
#else
    color *= Coverage(dot(point, extra.zw) < 0.0 ? sign(beyond) * length(point) : beyond);
#endif
#endif
}
)";

// Reads by pixel index, without filtering or uv, so the picture must line up with the target pixel
// for pixel. gl_FragCoord lies at pixel centres: 3.5 is cut to texel 3.
constexpr const char* CopySource = R"(
uniform highp sampler2D picture;
out highp vec4 color;

void main() {
    color = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
}
)";

// Defines every switch, as 1 or as 0, because GLSL ES rejects an #if on an undefined name.
// Textured with Gray gives 1 for those two and 0 for the rest. A new switch in the shader needs a
// row in this table.
std::string Preamble(Shading::Set shading) {
    constexpr std::pair<const char*, Shading::Set> Switches[] = {
        {"TEXTURED", Shading::Textured}, {"GRAY", Shading::Gray},     {"ROUNDED", Shading::Rounded},
        {"STROKED", Shading::Stroked},   {"SHADOW", Shading::Shadow}, {"WEDGE", Shading::Wedge},
        {"RING", Shading::Ring},         {"RADIAL", Shading::Radial}, {"CUTOUT", Shading::Cutout},
    };
    // The version directive must come before everything else in a shader, so the preamble goes
    // first and the sources carry none.
    std::string text = "#version 300 es\n";
    // The d format prints the bool as 0 or 1; the words true and false would mean nothing to the
    // preprocessor.
    for (const auto& [name, bit] : Switches)
        text += fmt::format("#define {} {:d}\n", name, (shading & bit) != 0);
    return text;
}

// Serves shaders and programs alike, since both GL getters share one signature. A log longer than
// 2047 characters is cut, and an absent one gives an empty string.
std::string LogOf(GLuint object, decltype(&glGetShaderInfoLog) read) {
    char text[2048] = "";
    read(object, sizeof text, nullptr, text);
    return text;
}

// Compiles both stages with the same preamble, links them, and leaves the new program current. On
// failure it frees the program and throws with all the logs gathered.
GLuint Build(Shading::Set shading, const char* fragmentSource = FragmentSource) {
    const GLuint program = glCreateProgram();
    const std::string preamble = Preamble(shading);
    // The compile status is not asked for: a stage that failed to compile makes the link fail too,
    // and its log is kept here for that message.
    std::string log;
    for (const auto& [stage, body] :
         {std::pair{GL_VERTEX_SHADER, VertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}}) {
        const GLuint shader = glCreateShader(stage);
        const char* parts[] = {preamble.c_str(), body};
        // GL joins the two strings into one source; null lengths mean that both end at their
        // terminator.
        glShaderSource(shader, 2, parts, nullptr);
        glCompileShader(shader);
        log += LogOf(shader, glGetShaderInfoLog);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here and goes away together with the
        // program.
        glDeleteShader(shader);
    }
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        // The log has to be read before the program is deleted.
        log += LogOf(program, glGetProgramInfoLog);
        glDeleteProgram(program);
        throw std::runtime_error("The graphics driver rejects a shader: " + log);
    }
    // glUniform1i writes to the current program, so this comes first. The picture sampler needs no
    // call, as uniforms start at 0. Without CUTOUT the mask has no location, and GL ignores a
    // write to -1.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "mask"), 1);
    return program;
}

}  // namespace

GlPrograms::~GlPrograms() {
    for (const auto& [shading, program] : _programs) glDeleteProgram(program);
    // GL ignores the name 0, so a copy program that was never built does no harm.
    glDeleteProgram(_copy);
}

void GlPrograms::Use(Shading::Set shading) {
    auto found = _programs.find(shading);
    // The build runs before anything is inserted, so when it throws, the map holds no entry for
    // this set and the next call tries again.
    if (found == _programs.end()) found = _programs.emplace(shading, Build(shading)).first;
    glUseProgram(found->second);
}

void GlPrograms::UseCopy() {
    if (_copy == 0) _copy = Build(0, CopySource);
    glUseProgram(_copy);
}

}  // namespace jigsaw::inline engine
