#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/shapes.hpp"
#include "engine/render/stamp_atlas.hpp"

namespace jigsaw::inline engine {

struct Material;
struct PlacedGraphic;
struct Sprite;

/// What a mesh is filled with, and what it is trimmed to.
struct Brush {
    Texture* texture = nullptr;
    RoundedRect shape;
    std::optional<Wedge> wedge;
    /// For a mesh without texture or wedge.
    const Gradient* radial = nullptr;
};

/// Turns what graphics draw into the quads of a frame. It takes their own space and colours, and applies
/// the tint, the grey look, the groups' alpha and the clip. What cannot be seen is dropped.
class Painter {
public:
    /// Replaces the contents of `list`. Its textures stay valid until the scene changes or this is called
    /// again.
    void PaintScene(std::span<const PlacedGraphic> graphics, DrawList& list);

    /// An empty mesh, lent until the next call.
    Mesh& NewMesh();
    /// Draws what follows through `placement`, from the graphic's own space.
    void Move(const Matrix2D& placement);
    /// The nearest rectangle on whole pixels; `rect` itself while the graphic is turned or scaled.
    Rect Snap(const Rect& rect) const;
    /// The same for a point.
    Vector2 Snap(Vector2 point) const;

    void Fill(const Mesh& mesh, const Brush& brush);
    void FillRect(const Rect& rect, Color color);
    void DrawOutline(const RoundedRect& shape, const Outline& outline);
    void DrawShadow(const RoundedRect& shape, const Shadow& shadow);
    /// Of the circle in `square`. Without thickness it is filled.
    void DrawArc(const Rect& square, Wedge wedge, float thickness, bool roundEnds, Color color);
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color color);
    void DrawGlyph(Glyph glyph, float size, Vector2 origin, Color color);
    /// See `Material` and `RawImage::lift`.
    void DrawCutout(const Mesh& mesh, Texture& picture, const Material& material, float lift);

private:
    /// A rounded rectangle as the programs take it, and the way from local points to its pixels.
    struct Box {
        Vector2 center;
        Vector2 scale;
        DrawParameters parameters;

        Vector2 PixelOf(Vector2 local) const { return (local - center) * scale; }
        float LargestRadius() const;
    };

    void SetTransform(const Matrix2D& toScreen);
    Box BoxOf(const RoundedRect& shape) const;
    Color Shade(Color color) const;
    /// The shading of a textured quad.
    Shading::Set Textured() const;
    /// Its material draws it without colour.
    bool IsGray() const;

    DrawQuad QuadOf(std::span<const Vertex, 4> vertices, Shading::Set shading, Texture* texture) const;
    DrawQuad QuadOf(const Rect& rect, Color color, Shading::Set shading, Texture* texture,
                    const Rect& uv) const;
    void AddBoxQuad(const Box& box, const Rect& rect, Color color, Shading::Set shading);
    /// Covers `outer` but for `hole`, whose pixels would all come out clear.
    void AddFrame(const Box& box, const Rect& outer, const Rect& hole, Color color, Shading::Set shading);
    DrawQuad CutoutOf(std::array<Vertex, 4> vertices, Texture& picture, const Material& material) const;
    DrawQuad CutoutShadowOf(std::span<const Vertex, 4> vertices, const Stamp& silhouette, float lift) const;
    void Add(const DrawQuad& quad);
    void AddTo(DrawList& list, const DrawQuad& quad) const;
    /// Sets the pixels that the quad may touch; false when it touches none.
    bool Bound(DrawQuad& quad) const;
    void FlushCutouts();

    /// All that a cut-out's quads are made of: its mesh and material, the silhouette of its shadow, and how
    /// the graphic is placed and shaded. It has no padding, so that two are compared byte for byte: the same
    /// bytes make the same quads, and a value that is equal in other bytes, such as -0, only makes them
    /// again.
    struct CutoutSource {
        std::array<Vertex, 4> vertices;
        const Texture* picture = nullptr;
        const Texture* mask = nullptr;
        Vector2Int maskSize;
        float effectAmount = 0;
        float bevel = 0;
        float seam = 0;
        float lift = 0;
        Stamp silhouette;
        Matrix2D toScreen;
        RectInt clip;
        Color tint;
        float canvasScale = 0;
        std::uint32_t grayscale = 0;

        bool IsLike(const CutoutSource& other) const;
    };
    /// A cut-out's quads as the last frame made them, kept for the cut-out that comes in its place in the
    /// next. Most lie still while others move, and those are taken as they were.
    struct PaintedCutout {
        CutoutSource source;
        DrawQuad shadow;
        DrawQuad body;
        bool hasShadow = false;
        bool hasBody = false;
    };

    StampAtlas* _stamps = nullptr;
    Mesh _mesh;
    DrawList* _list = nullptr;
    /// A run of cut-outs waits here, so that all of its shadows come beneath it.
    DrawList _cutouts;
    bool _cutoutsFloat = false;
    /// In the order painted; it only grows, so that a frame at rest allocates nothing.
    std::vector<PaintedCutout> _paintedCutouts;
    std::size_t _cutoutsPainted = 0;

    const PlacedGraphic* _placed = nullptr;
    Color _tint;
    RectInt _clip;
    Matrix2D _toScreen;
    /// Pixels to a unit, along the graphic's own axes.
    Vector2 _scale;
    bool _upright = true;
    /// Upright and at its canvas's scale. Only then is it worth aligning to pixels: in a zoom it would
    /// jitter.
    bool _aligned = true;
};

}  // namespace jigsaw::inline engine
