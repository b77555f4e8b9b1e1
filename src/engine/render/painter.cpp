/*
 * Turns placed graphics into quads with corners in screen pixels, premultiplied colours and bounds
 * inside the clip. `PaintScene` sets the tint, clip and transform of one graphic at a time and
 * lets it paint; the drawing methods read that state, so they only work during such a call. Shapes
 * go to the programs as pixel distances from a box's centre together with its parameters, while
 * glyphs and silhouettes come from the stamp atlas. Quads pass through `Add`, which drops the
 * unseen, except those of cut-outs, which are kept from frame to frame and whose bodies wait for
 * the end of their run.
 */
#include "engine/render/painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine_local.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/raycast.hpp"
#include "engine/render/sprite.hpp"

namespace jigsaw::inline engine {
namespace {

using Quad = std::array<Vertex, 4>;

/// Halves go up, so that a thing does not change its size by moving.
float Nearest(float value) {
    // A span from -1.5 to 1.5 becomes -1 to 2 and keeps its length of 3, where `std::round` would
    // give -2 to 2.
    return std::floor(value + 0.5f);
}

Vector2 Nearest(Vector2 point) {
    return {Nearest(point.x), Nearest(point.y)};
}

RectInt PixelsBetween(Vector2Int min, Vector2Int max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Quad QuadAt(const Mesh& mesh, std::size_t first) {
    const Vertex* vertex = &mesh.vertices[first];
    return {vertex[0], vertex[1], vertex[2], vertex[3]};
}

/// Moves the edges outwards by shares of the quad's sides, and carries its textures on beyond them.
void Stretch(Quad& quad, Vector2 shares) {
    for (Vector2 Vertex::* member : {&Vertex::position, &Vertex::uv, &Vertex::uv1}) {
        // Both steps are worked out before a corner moves, since they are read from the corners
        // that change below. With a share of 0.1 a quad 10 wide grows by 1 on each side, and its
        // texture runs from -0.1 to 1.1 instead of 0 to 1, so the picture stays in place.
        const Vector2 right = (quad[3].*member - quad[0].*member) * shares.x;
        const Vector2 up = (quad[1].*member - quad[0].*member) * shares.y;
        quad[0].*member += -right - up;
        quad[1].*member += -right + up;
        quad[2].*member += right + up;
        quad[3].*member += right - up;
    }
}

// Width and height measured along the edges in local units; callers multiply by `_scale` to get
// pixels.
Vector2 SidesOf(const Quad& quad) {
    return {Distance(quad[0].position, quad[3].position), Distance(quad[0].position, quad[1].position)};
}

// Holds the direction of the wedge's middle, then that of half its sweep with y before x. A start
// of 30 and a sweep of 60 give a middle of 60 and a half of 30.
Vector4 WedgeParameters(Wedge wedge) {
    const Vector2 middle = DirectionOf(wedge.start + wedge.sweep / 2);
    const Vector2 half = DirectionOf(wedge.sweep / 2);
    return {middle.x, middle.y, half.y, half.x};
}

// The radii go in the order of a quad's corners: bottom left, top left, top right, bottom right.
Vector4 RadiiOf(Corners corners, float radius) {
    switch (corners) {
        case Corners::Top: return {0, radius, radius, 0};
        case Corners::Bottom: return {radius, 0, 0, radius};
        case Corners::Left: return {radius, radius, 0, 0};
        case Corners::Right: return {0, 0, radius, radius};
        default: return {radius, radius, radius, radius};
    }
}

}  // namespace

float Painter::Box::LargestRadius() const {
    return std::max({parameters.radii.x, parameters.radii.y, parameters.radii.z, parameters.radii.w});
}

void Painter::PaintScene(std::span<const PlacedGraphic> graphics, DrawList& list) {
    _stamps = &EngineLocal<StampAtlas>();
    _stamps->BeginFrame();
    _cutouts.clear();
    // The count starts again but the kept cut-outs stay, so that the first of this frame is
    // compared with the first of the last one.
    _cutoutsPainted = 0;
    list.clear();
    _list = &list;
    for (const PlacedGraphic& placed : graphics) {
        _placed = &placed;
        _tint = placed.graphic->tint;
        _tint.a *= placed.alpha * placed.graphic->alpha;
        _clip = PixelsBetween(RoundToInt(placed.clip.Min()), RoundToInt(placed.clip.Max()));
        // A determinant that is zero, denormal, infinite or not a number is turned away here,
        // because later steps divide by the scale.
        if (_tint.a <= 0 || _clip.IsEmpty() || !std::isnormal(placed.toScreen.Determinant())) continue;
        SetTransform(placed.toScreen);
        placed.graphic->Paint(*this);
    }
    // The last run has nothing after it to flush it, and its bodies would be missing from the
    // frame.
    FlushCutouts();
}

// `FillRect` borrows the same mesh, so a mesh still in use is emptied by it. Clearing keeps the
// memory for the next one.
Mesh& Painter::NewMesh() {
    _mesh.vertices.clear();
    return _mesh;
}

// Each call starts from the graphic's own placement, so two calls do not add up.
void Painter::Move(const Matrix2D& placement) {
    SetTransform(_placed->toScreen * placement);
    // Has to follow `SetTransform`, which sets the flag itself. What is drawn after a move is
    // never snapped, even if the placement changes nothing.
    _aligned = false;
}

void Painter::SetTransform(const Matrix2D& toScreen) {
    constexpr float Tolerance = 1e-3f;
    const auto isCanvasScale = [&](float scale) {
        // The tolerance is relative: on a canvas scale of 2, an axis of 2.001 passes and one of
        // 2.01 does not. A mirrored axis is negative and fails.
        return std::abs(scale / _placed->canvasScale - 1) < Tolerance;
    };
    _toScreen = toScreen;
    _scale = {toScreen.xAxis.Magnitude(), toScreen.yAxis.Magnitude()};
    // Only the parts of the axes that lean off their own direction count, so a half turn is still
    // upright.
    _upright = std::abs(toScreen.xAxis.y) + std::abs(toScreen.yAxis.x) < Tolerance * _scale.x;
    // Snapping a graphic that grows or shrinks would make it step from pixel to pixel, which only a
    // pixel-perfect canvas asks for.
    _aligned = _upright && (_placed->pixelPerfect ||
                            (isCanvasScale(toScreen.xAxis.x) && isCanvasScale(toScreen.yAxis.y)));
}

Rect Painter::Snap(const Rect& rect) const {
    if (!_aligned || rect.IsEmpty()) return rect;
    // The size is rounded by itself and kept at one pixel or more, so a hairline does not vanish.
    // At one pixel to a unit and an origin of zero, 2.2 to 5.8 is 3.6 wide, becomes 4 about its
    // centre of 4, and ends up as 2 to 6.
    const Vector2 size = Max(Nearest(rect.Size() * _scale), Vector2::One) / _scale;
    return Rect::FromPositionSize(Snap(rect.Center() - size / 2), size);
}

Vector2 Painter::Snap(Vector2 point) const {
    // The nudge keeps a point that lies on a half from going either way with the last bit of its sum.
    constexpr Vector2 Nudge{0.01f, 0.01f};
    // Rounding happens on the screen and the result goes back to local units, so it depends on
    // where the graphic's origin falls within a pixel.
    return _aligned ? (Nearest(_toScreen.TransformPoint(point) + Nudge) - _toScreen.origin) / _scale : point;
}

void Painter::Fill(const Mesh& mesh, const Brush& brush) {
    const bool isOneQuad = mesh.vertices.size() == 4;
    // A turned single quad is shaded as rounded even with a radius of zero, which gives it smooth
    // edges. Meshes of several quads are left out, as their inner edges would turn soft too.
    const bool rounded = brush.shape.radius > 0 || (!_upright && isOneQuad);
    const bool radial = brush.radial && !brush.texture && !brush.wedge;
    const Shading::Set shading = (brush.texture ? Textured() : 0) | (rounded ? Shading::Rounded : 0) |
                                 (brush.wedge ? Shading::Wedge : 0) | (radial ? Shading::Radial : 0);
    Box box = BoxOf(brush.shape);
    if (brush.wedge) box.parameters.extra = WedgeParameters(*brush.wedge);

    // Vertices left over after the last full four are ignored.
    for (std::size_t first = 0; first + 4 <= mesh.vertices.size(); first += 4) {
        Quad vertices = QuadAt(mesh, first);
        // Off the pixel grid, the smooth edge reaches into the pixels around the quad.
        if (rounded && isOneQuad && !_aligned) Stretch(vertices, Vector2::One / (SidesOf(vertices) * _scale));
        if (radial) {
            const Rect& rect = brush.shape.rect;
            // Taken before the loop below multiplies the inner colour into the vertices. It goes
            // into the parameters, so one outer colour serves the whole quad, that of its first
            // vertex.
            const Color outer = Shade(vertices[0].color * brush.radial->to);
            box.parameters.extra = {outer.r, outer.g, outer.b, outer.a};
            for (Vertex& vertex : vertices) {
                // Measures from the gradient's centre in units of its radius. In a rectangle 200
                // wide with centre and radius both 0.5, the right edge comes to 100 / 100 = 1.
                vertex.uv = (vertex.position - rect.PointAt(brush.radial->center)) /
                            (rect.Size() * brush.radial->radius);
                vertex.color *= brush.radial->from;
            }
        }
        // Replaces any mask coordinates of the mesh with pixels from the shape's centre. It
        // follows the stretch, so that the widened corners carry their true distance.
        for (Vertex& vertex : vertices) vertex.uv1 = box.PixelOf(vertex.position);
        DrawQuad quad = QuadOf(vertices, shading, brush.texture);
        quad.parameters = box.parameters;
        Add(quad);
    }
}

void Painter::FillRect(const Rect& rect, Color color) {
    Mesh& mesh = NewMesh();
    mesh.AddQuad(rect, color);
    Fill(mesh, {.shape{rect}});
}

void Painter::DrawOutline(const RoundedRect& shape, const Outline& outline) {
    if (outline.width <= 0) return;
    const float width = outline.width * _scale.x;
    Box box = BoxOf(shape);
    // On the pixel grid a stroke is a whole number of pixels and at least one: 1.4 and 0.2 both
    // become 1.
    box.parameters.shape.z = _aligned ? std::max(Nearest(width), 1.f) : width;

    const Vector2 pixel = Vector2::One / _scale;
    // A rounded corner reaches inwards by about 0.293 of its radius along each axis, so 0.3 clears
    // it, and one more pixel leaves room for the smooth edge. A stroke of 2 with a radius of 10
    // puts the hole 2 + 3 + 1 = 6 pixels inside.
    const Rect hole = shape.rect.Expanded(pixel * -(box.parameters.shape.z + box.LargestRadius() * 0.3f + 1));
    AddFrame(box, shape.rect.Expanded(pixel), hole, outline.color, Shading::Rounded | Shading::Stroked);
}

void Painter::DrawShadow(const RoundedRect& shape, const Shadow& shadow) {
    // An offset alone draws no shadow; it takes some blur or spread.
    if (shadow.blur <= 0 && shadow.spread <= 0) return;
    Box box = BoxOf(shape);
    const Vector2 offset = shadow.offset * _scale;
    // The blur never falls below 0.7 pixels, so a shadow with spread alone still has a soft edge
    // of some width.
    box.parameters.shape.z = std::max(shadow.blur * _scale.x, 0.7f);
    box.parameters.shape.w = shadow.spread * _scale.x;
    box.parameters.extra = {offset.x, offset.y};

    const Vector2 pixel = Vector2::One / _scale;
    const Rect outer =
        shape.rect.Moved(shadow.offset).Expanded(pixel * (box.parameters.shape.z + box.parameters.shape.w));
    const Rect hole = shape.rect.Expanded(pixel * -(box.LargestRadius() * 0.3f + 2));
    // The hole belongs to the shape where it stands, while the outer rectangle moves with the
    // offset. Only their common part is cut out, as the strips of a frame need a hole that lies
    // inside it.
    AddFrame(box, outer, Intersection(hole, outer), shadow.color, Shading::Shadow);
}

void Painter::DrawArc(const Rect& square, Wedge wedge, float thickness, bool roundEnds, Color color) {
    // `BoxOf` cuts the endless radius down to half the shorter side, which makes the box a circle.
    Box box = BoxOf({square, Infinity});
    const float radius = box.LargestRadius();
    const float width = std::min(thickness * _scale.x, radius);
    box.parameters.extra = WedgeParameters(wedge);

    Shading::Set shading = Shading::Ring;
    if (width > 0 && roundEnds) {
        // With round ends the first two values are no longer the half sides, but the radius of the
        // band's middle line and half its width: a radius of 50 and a width of 10 give 45 and 5.
        box.parameters.shape = {radius - width / 2, width / 2};
    } else {
        // A width of zero leaves the stroke out and fills the circle, and a sweep of 360 or more
        // needs no wedge. A filled arc comes here even when round ends are asked for.
        box.parameters.shape.z = width;
        shading =
            Shading::Rounded | (width > 0 ? Shading::Stroked : 0) | (wedge.sweep < 360 ? Shading::Wedge : 0);
    }
    AddBoxQuad(box, square.Expanded(Vector2::One / _scale), color, shading);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color) {
    // An icon wins over a texture. It is sized by the height of the snapped rectangle, and the
    // width plays no part.
    if (sprite.icon) {
        const Rect square = Snap(rect);
        DrawGlyph(*sprite.icon, square.height, square.Min(), color);
    } else if (!sprite.IsDestroyed()) {
        Add(QuadOf(rect, color, Textured(), sprite.texture.get(), sprite.Uv()));
    }
}

void Painter::DrawGlyph(Glyph glyph, float size, Vector2 origin, Color color) {
    const float pixels = size * std::max(_scale.x, _scale.y);
    const Vector2 onScreen = _toScreen.TransformPoint(origin);
    // Glyphs far outside the clip are dropped before the atlas is asked for a stamp; three times
    // the size leaves room for ink that lies away from the origin. The negated test also turns
    // away a size that is not a number.
    if (!Rect(_clip).Expanded(Vector2::One * pixels * 3).Contains(onScreen) || !(pixels >= 1)) return;

    if (_aligned && pixels <= StampAtlas::MaxGlyphSize) {
        // Across, a glyph is placed to a fraction of a pixel: the whole part sets the column and
        // the rest chooses the stamp. Rounding first keeps the phase below `Phases`: with four of
        // them, 10.9 becomes column 11 with phase 0.
        const float x = Nearest(onScreen.x * StampAtlas::Phases) / StampAtlas::Phases;
        const int phase = RoundToInt((x - std::floor(x)) * StampAtlas::Phases);
        // Sizes are rounded to sixteenths of a pixel, so that nearly equal ones share a stamp:
        // 20.03 asks for 20.
        const Stamp& stamp = _stamps->OfGlyph(glyph, Nearest(pixels * 16) / 16, phase);
        const Vector2 corner = Vector2{std::floor(x), Nearest(onScreen.y)} + stamp.rect.Min();
        // The stamp is measured in pixels, and goes back to local units because `QuadOf` applies
        // the transform again.
        const Rect rect =
            Rect::FromPositionSize((corner - _toScreen.origin) / _scale, stamp.rect.Size() / _scale);
        if (stamp.page) Add(QuadOf(rect, color, Shading::Textured, stamp.page, stamp.uv));
        return;
    }
    // Eight sizes to an octave serve a zoom; the filter loses least on a stamp that is a little too large.
    const float stepped =
        std::min(std::exp2(std::ceil(std::log2(pixels) * 8 + 2) / 8), StampAtlas::MaxGlyphSize);
    // For 100 pixels the logarithm is 6.64, times 8 is 53.2, plus 2 and rounded up is 56, which
    // asks for a stamp of 128 unless the largest size is smaller.
    const Stamp& stamp = _stamps->OfGlyph(glyph, stepped, 0);
    const float unit = size / stepped;
    const Rect rect = Rect::FromPositionSize(origin + stamp.rect.Min() * unit, stamp.rect.Size() * unit);
    if (stamp.page) Add(QuadOf(rect, color, Shading::Textured, stamp.page, stamp.uv));
}

void Painter::DrawCutout(const Mesh& mesh, Texture& picture, const Material& material, float lift) {
    // A cut-out is exactly one quad; any other mesh draws nothing.
    if (mesh.vertices.size() != 4) return;
    const bool floats = lift > RawImage::Resting;
    // Resting and floating cut-outs never share a run, so the shadows of floating ones fall on the
    // resting bodies painted before them.
    if (floats != _cutoutsFloat) FlushCutouts();
    _cutoutsFloat = floats;

    // The mask must be set. Textures are compared by address, and the mask's size besides, since
    // `CutoutOf` works out the edge from it.
    CutoutSource source{.vertices = QuadAt(mesh, 0),
                        .picture = &picture,
                        .mask = material.mask.get(),
                        .maskSize = material.mask->Size(),
                        .effectAmount = material.effectAmount,
                        .bevel = material.bevel,
                        .seam = material.seam,
                        .lift = lift,
                        .toScreen = _toScreen,
                        .clip = _clip,
                        .tint = _tint,
                        .canvasScale = _placed->canvasScale,
                        .grayscale = IsGray()};
    const Quad& vertices = source.vertices;
    // The stamp is asked for whether or not the quads are made again, since the atlas may have started over.
    if (lift > 0)
        source.silhouette =
            _stamps->OfSilhouette(*material.mask, Rect::FromMinMax(vertices[0].uv1, vertices[2].uv1));

    if (_cutoutsPainted == _paintedCutouts.size()) _paintedCutouts.emplace_back();
    // One that was never painted has no picture, so it matches nothing.
    PaintedCutout& painted = _paintedCutouts[_cutoutsPainted++];
    // Equal sources keep last frame's quads, with their bounds and whether they were visible.
    // Whatever else the quads come to depend on has to join the source, or a change would not
    // show.
    if (!painted.source.IsLike(source)) {
        painted.source = source;
        painted.hasShadow =
            lift > 0 && Bound(painted.shadow = CutoutShadowOf(vertices, source.silhouette, lift));
        painted.hasBody = Bound(painted.body = CutoutOf(vertices, picture, material));
    }
    // The shadow goes into the list at once and the body waits, which puts the run's shadows
    // beneath all of its bodies.
    if (painted.hasShadow) _list->push_back(painted.shadow);
    if (painted.hasBody) _cutouts.push_back(painted.body);
}

bool Painter::CutoutSource::IsLike(const CutoutSource& other) const {
    static_assert(sizeof(Vertex) == 10 * sizeof(float) &&
                  sizeof(Stamp) == sizeof(Texture*) + 2 * sizeof(Rect));
    // The sum of the members equals the whole only without padding, whose bytes could differ
    // between equal sources. A new member has to be added to this sum.
    static_assert(sizeof(CutoutSource) == sizeof(vertices) + 2 * sizeof(Texture*) + sizeof(Vector2Int) +
                                              5 * sizeof(float) + sizeof(Stamp) + sizeof(Matrix2D) +
                                              sizeof(RectInt) + sizeof(Color) + sizeof(std::uint32_t));
    return std::memcmp(this, &other, sizeof(CutoutSource)) == 0;
}

DrawQuad Painter::CutoutOf(Quad vertices, Texture& picture, const Material& material) const {
    // The smooth edge needs a pixel around the quad, but no more than the gutter between masks holds.
    constexpr float GutterTexels = 3;
    // The vertices are a copy, so stretching them leaves the kept source as it was compared.
    const Vector2 pixels = SidesOf(vertices) * _scale;
    const Vector2 texels = Max(Abs(vertices[2].uv1 - vertices[0].uv1) * material.mask->Size(), Vector2::One);
    // The smaller share wins. At 200 pixels for 100 texels, one pixel is 0.005 and the gutter
    // 0.03, so the edge gets its full pixel; at 20 pixels one would be 0.05, and the gutter holds
    // it to 0.03.
    Stretch(vertices, Min(Vector2::One / pixels, Vector2::One * GutterTexels / texels));

    DrawQuad quad = QuadOf(vertices, Textured() | Shading::Cutout, &picture);
    quad.state.mask = material.mask.get();
    // The first value is the number of screen pixels to a mask texel, never less than one.
    quad.parameters.shape = {std::max(pixels.x / texels.x, 1.f), material.bevel, material.seam,
                             material.effectAmount};
    return quad;
}

DrawQuad Painter::CutoutShadowOf(std::span<const Vertex, 4> vertices, const Stamp& silhouette,
                                 float lift) const {
    const Rect body = Rect::FromMinMax(vertices[0].position, vertices[2].position);
    const Rect rect =
        Rect::FromMinMax(body.PointAt(silhouette.rect.Min()), body.PointAt(silhouette.rect.Max()));
    // The shadow darkens with the lift, 0.16 at a lift of 0.1, and stays at 0.45 from about 0.28
    // on.
    const Color shade = Color::Black.WithAlpha(vertices[0].color.a * std::min(lift * 1.6f, 0.45f));

    DrawQuad quad = QuadOf(rect, shade, Shading::Textured, silhouette.page, silhouette.uv);
    // The light stays where it is when the cut-out turns.
    const Vector2 offset = Vector2{4, -14} * (lift * _placed->canvasScale);
    // The corners are in screen pixels by now, so the graphic's own turn does not reach the
    // offset.
    for (DrawCorner& corner : quad.corners) corner.position += offset;
    return quad;
}

Painter::Box Painter::BoxOf(const RoundedRect& shape) const {
    const Vector2 half = shape.rect.Size() * _scale / 2;
    // No corner is larger than half a side: a box of 100 by 40 pixels with a radius of 30 gets 20.
    const float radius = std::min({shape.radius * std::min(_scale.x, _scale.y), half.x, half.y});
    return {shape.rect.Center(), _scale, {.shape{half.x, half.y}, .radii = RadiiOf(shape.corners, radius)}};
}

Color Painter::Shade(Color color) const {
    color *= _tint;
    // The grey is taken after the tint, so a coloured tint only changes the brightness: pure red
    // becomes 0.299 in all three. Premultiplying comes last, since grey and clamping need the
    // plain colours.
    if (IsGray()) color.r = color.g = color.b = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return Color{Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), Clamp01(color.a)}.Premultiplied();
}

bool Painter::IsGray() const {
    const std::shared_ptr<Material>& material = _placed->graphic->material;
    return material && material->grayscale;
}

Shading::Set Painter::Textured() const {
    return Shading::Textured | (IsGray() ? Shading::Gray : 0);
}

DrawQuad Painter::QuadOf(std::span<const Vertex, 4> vertices, Shading::Set shading, Texture* texture) const {
    DrawQuad quad{.state{shading, texture, nullptr, _clip}};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& vertex = vertices[i];
        // A quad of one colour is shaded once. The first corner is excluded because there is no
        // earlier result to take.
        const bool sameColor = i > 0 && vertex.color == vertices[0].color;
        quad.corners[i] = {_toScreen.TransformPoint(vertex.position), vertex.uv, vertex.uv1,
                           sameColor ? quad.corners[0].color : Color32::From(Shade(vertex.color))};
    }
    return quad;
}

DrawQuad Painter::QuadOf(const Rect& rect, Color color, Shading::Set shading, Texture* texture,
                         const Rect& uv) const {
    const auto at = [&](Vector2 corner) { return Vertex{rect.PointAt(corner), color, uv.PointAt(corner)}; };
    return QuadOf(Quad{at({0, 0}), at({0, 1}), at({1, 1}), at({1, 0})}, shading, texture);
}

void Painter::AddBoxQuad(const Box& box, const Rect& rect, Color color, Shading::Set shading) {
    if (rect.IsEmpty()) return;
    DrawQuad quad = QuadOf(rect, color, shading, nullptr,
                           Rect::FromMinMax(box.PixelOf(rect.Min()), box.PixelOf(rect.Max())));
    // The pixel distances from the box's centre go out in both sets of coordinates; `Fill` puts
    // them in the second too.
    for (DrawCorner& corner : quad.corners) corner.uv1 = corner.uv;
    quad.parameters = box.parameters;
    Add(quad);
}

void Painter::AddFrame(const Box& box, const Rect& outer, const Rect& hole, Color color,
                       Shading::Set shading) {
    // The strips of a turned frame would not meet to the pixel.
    if (hole.IsEmpty() || !_upright) return AddBoxQuad(box, outer, color, shading);
    // Nor is it safe to meet on a row of pixel centres.
    const auto onGrid = [&](Vector2 point) {
        // Divides by the signed axes instead of `_scale`, which has lost the sign, so that a
        // mirrored graphic gets its points back on the right side.
        return (Nearest(_toScreen.TransformPoint(point)) - _toScreen.origin) /
               Vector2{_toScreen.xAxis.x, _toScreen.yAxis.y};
    };
    const Vector2 min = onGrid(hole.Min());
    const Vector2 max = onGrid(hole.Max());
    // Bottom and top run the full width, and left and right fill the height between them, so the
    // strips share edges without overlapping. One without area, as when the hole reaches the outer
    // edge, is dropped by `AddBoxQuad`.
    for (const Rect& strip : {Rect::FromMinMax(outer.Min(), {outer.XMax(), min.y}),
                              Rect::FromMinMax({outer.x, min.y}, {min.x, max.y}),
                              Rect::FromMinMax({max.x, min.y}, {outer.XMax(), max.y}),
                              Rect::FromMinMax({outer.x, max.y}, outer.Max())})
        AddBoxQuad(box, strip, color, shading);
}

void Painter::Add(const DrawQuad& quad) {
    const auto isClear = [](const DrawCorner& corner) { return corner.color.a == 0; };
    // A radial quad may have clear corners and still show its outer colour, which lies in the
    // parameters. Clear quads leave before the flush and so do not break a run of cut-outs.
    if (!(quad.state.shading & Shading::Radial) && std::ranges::all_of(quad.corners, isClear)) return;
    // Waiting bodies were painted earlier and have to enter the list first, or this quad would end
    // up beneath them.
    FlushCutouts();
    AddTo(*_list, quad);
}

void Painter::AddTo(DrawList& list, const DrawQuad& quad) const {
    if (!Bound(list.emplace_back(quad))) list.pop_back();
}

bool Painter::Bound(DrawQuad& quad) const {
    Vector2 min = quad.corners[0].position;
    Vector2 max = min;
    for (const DrawCorner& corner : quad.corners) {
        min = Min(min, corner.position);
        max = Max(max, corner.position);
    }
    const Rect visible = Intersection(Rect::FromMinMax(min, max), _clip);
    // Written so that a place that is not a number fails too.
    if (!(visible.width > 0 && visible.height > 0)) return false;
    // Widens to every pixel touched, so 2.3 to 5.1 becomes 2 to 6.
    quad.bounds = Overlap(PixelsBetween(FloorToInt(visible.Min()), CeilToInt(visible.Max())), _clip);
    return true;
}

void Painter::FlushCutouts() {
    _list->insert(_list->end(), _cutouts.begin(), _cutouts.end());
    _cutouts.clear();
}

}  // namespace jigsaw::inline engine
