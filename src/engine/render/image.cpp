/*
 * Draws a sprite or a plain box, cut to the share that is filled. Paint chooses the path: nothing,
 * a plain box, an icon, or a textured mesh that is simple, sliced or tiled. Straight fills cut the
 * quads themselves, while turning fills leave the quads whole and hand a wedge to PaintBox.
 * Changes of sprite and of enabled state mark the layout dirty, because Measure depends on the
 * sprite.
 */
#include "engine/render/image.hpp"

#include <array>
#include <utility>

#include "engine/reflect/fields.hpp"
#include "engine/render/painter.hpp"

namespace jigsaw::inline engine {
namespace {

/// Adds the quads of a sprite to a mesh, cut to the part that is shown.
struct SpriteMesher {
    Mesh& mesh;
    const Sprite& sprite;
    Rect shown;
    Color color;

    // Cells that are empty or wholly outside the shown part add no quad, so a border of zero costs
    // nothing.
    void Add(const Rect& rect, const Rect& uv) const {
        const Rect part = Intersection(rect, shown);
        if (!part.IsEmpty()) mesh.AddQuad(part, color, UvOfPart(part, rect, uv));
    }

    void AddSlices(const Rect& rect, Vector4 border, float pixelsPerUnit, bool center) const {
        const Vector2 low{border.x, border.y};
        const Vector2 high{border.z, border.w};
        // Borders that do not fit shrink together.
        const Vector2 room = rect.Size() / Max(low + high, {1e-3f, 1e-3f});
        // Each axis takes the smaller scale. With borders of 30 and 30 in a width of 40, at one
        // pixel to a unit, room is 40 / 60 and each border shrinks to 20. The floor under the sum
        // keeps a zero border from dividing by zero.
        const Vector2 scale = Min(Vector2::One / pixelsPerUnit, room);
        const Rect uv = sprite.Uv();
        const Vector2 texel = uv.Size() / sprite.rect.Size();

        const std::array at{rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
        // The texture lines use the full borders, not the scaled ones, so a shrunken border still
        // shows all of its pixels.
        const std::array uvAt{uv.Min(), uv.Min() + low * texel, uv.Max() - high * texel, uv.Max()};
        const auto cell = [](const std::array<Vector2, 4>& lines, int x, int y) {
            return Rect::FromMinMax({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
        };
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                if (center || x != 1 || y != 1) Add(cell(at, x, y), cell(uvAt, x, y));
            }
        }
    }

    void AddTiles(const Rect& rect, float pixelsPerUnit) const {
        constexpr float MaxTilesAcross = 100;
        // A tile is at least a hundredth of the rectangle, which bounds the number of quads. A
        // sprite 4 wide in a width of 1000 gets tiles of 10, about 100 across instead of 250.
        const Vector2 tile = Max(sprite.rect.Size() / pixelsPerUnit, rect.Size() / MaxTilesAcross);
        // Rounded up, so the last tile may stick out, and Add cuts it: a width of 250 with tiles
        // of 100 takes three, the last showing 50.
        const Vector2Int count = CeilToInt(rect.Size() / tile);
        for (int y = 0; y < count.y; ++y) {
            for (int x = 0; x < count.x; ++x)
                Add(Rect::FromPositionSize(rect.Min() + tile * Vector2Int{x, y}, tile), sprite.Uv());
        }
    }
};

}  // namespace

JIGSAW_TYPE(Image);

void Image::Describe(Fields<Image>& fields) {
    fields.Base<BoxGraphic>();
    fields("sprite", &Image::_sprite);
    fields("mode", &Image::mode);
    fields("preserveAspect", &Image::preserveAspect);
    fields("border", &Image::border);
    fields("fillCenter", &Image::fillCenter);
    fields("pixelsPerUnit", &Image::pixelsPerUnit);
    fields("fillAmount", &Image::fillAmount);
    fields("fill", &Image::fill);
    fields("fillStartAngle", &Image::fillStartAngle);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Setting the same sprite again must not cost a new layout.
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    MarkLayoutDirty(Transform());
}

void Image::OnEnable() {
    MarkLayoutDirty(Transform());
}

void Image::OnDisable() {
    MarkLayoutDirty(Transform());
}

// A sliced image asks only for its borders, since its middle can stretch: borders of 12 and 8 at 2
// pixels to a unit prefer 10. Without a sprite it asks for nothing.
LayoutSize Image::Measure(Axis axis) {
    if (!_sprite) return {};
    const Vector2 borders{border.x + border.z, border.y + border.w};
    return {.preferred =
                Along(mode == ImageMode::Sliced ? borders : _sprite->rect.Size(), axis) / pixelsPerUnit};
}

void Image::Paint(Painter& painter) {
    const Rect rect = Transform().LocalRect();
    if (fillAmount < 0.001f || rect.IsEmpty()) return;
    if (!_sprite) return PaintPlain(painter);
    // Icons skip the mesh, so of the fill only the near-zero test above applies to them.
    if (_sprite->icon) return painter.DrawSprite(*_sprite, FitInside(rect, Vector2::One), color);
    if (!_sprite->IsDestroyed()) PaintSprite(painter);
}

void Image::PaintPlain(Painter& painter) const {
    const Rect rect = ShapeOf(Transform().LocalRect(), painter).rect;
    // A bar shorter than it is thick keeps its end's curve and is cut, or it would stick out of its track.
    const bool horizontal = fill == ImageFill::Right || fill == ImageFill::Left;
    // The fill at which the bar is as long as it is thick: 0.1 for a bar of 200 by 20. At a fill
    // of 0.05 the shape stays 20 long, and the quad covers only 10 of it. Turning fills pass
    // through unchanged, as FilledPart gives them the whole rectangle.
    const float shortest = horizontal ? rect.height / rect.width : rect.width / rect.height;
    const RoundedRect shape = ShapeOf(FilledPart(rect, std::max(fillAmount, shortest)), painter);

    Mesh& mesh = painter.NewMesh();
    mesh.AddQuad(fillAmount < shortest ? FilledPart(rect, fillAmount) : shape.rect, color);
    PaintBox(painter, shape, mesh, nullptr, FilledWedge());
}

void Image::PaintSprite(Painter& painter) const {
    Rect rect = Transform().LocalRect();
    if (mode == ImageMode::Simple && preserveAspect) rect = FitInside(rect, _sprite->rect.Size());
    const RoundedRect shape = ShapeOf(rect, painter);

    Mesh& mesh = painter.NewMesh();
    // The mesher lays the sprite out over the whole shape and cuts it to the filled part, so a
    // partial fill reveals the sprite instead of squeezing it.
    const SpriteMesher mesher{mesh, *_sprite, FilledPart(shape.rect, fillAmount), color};
    switch (mode) {
        case ImageMode::Simple: mesher.Add(shape.rect, _sprite->Uv()); break;
        case ImageMode::Sliced: mesher.AddSlices(shape.rect, border, pixelsPerUnit, fillCenter); break;
        case ImageMode::Tiled: mesher.AddTiles(shape.rect, pixelsPerUnit); break;
    }
    PaintBox(painter, shape, mesh, _sprite->texture.get(), FilledWedge());
}

// Right and Up grow from the low edge, Left and Down from the high one. For x 10, width 200 and
// amount 0.25, Right gives x 10 and Left gives x 160, both 50 wide.
Rect Image::FilledPart(const Rect& rect, float amount) const {
    if (amount >= 1) return rect;
    const Vector2 size = rect.Size() * amount;
    switch (fill) {
        case ImageFill::Right: return {rect.x, rect.y, size.x, rect.height};
        case ImageFill::Left: return {rect.XMax() - size.x, rect.y, size.x, rect.height};
        case ImageFill::Up: return {rect.x, rect.y, rect.width, size.y};
        case ImageFill::Down: return {rect.x, rect.YMax() - size.y, rect.width, size.y};
        default: return rect;
    }
}

std::optional<Wedge> Image::FilledWedge() const {
    if (fillAmount >= 1 || !FillTurns()) return std::nullopt;
    const float sweep = fillAmount * 360;
    // The wedge runs from its start angle through the sweep, in degrees, so a clockwise fill has
    // to start a sweep earlier. From 90 with a quarter filled, clockwise covers 0 to 90 and
    // counterclockwise 90 to 180.
    return Wedge{fill == ImageFill::Clockwise ? fillStartAngle - sweep : fillStartAngle, sweep};
}

}  // namespace jigsaw::inline engine
