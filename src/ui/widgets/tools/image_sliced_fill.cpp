/*
 * Draws a nine-sliced bar and decides which of its points can be hit from the alpha of the sprite.
 * A hit test passes the base image's test first, then uses `Slices` once per axis to undo the
 * stretching and find the sprite pixel under the point.
 */
#include "ui/widgets/tools/image_sliced_fill.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline ui {
namespace {

/// One axis of a sliced sprite, in its pixels.
struct Slices {
    float size;
    float nearBorder;
    float farBorder;

    /// The pixel that is drawn `offset` into a box of that length. Borders that do not fit are squeezed.
    int PixelAt(float offset, float length, float pixelsPerUnit) const {
        // Density is sprite pixels per unit of the box. With borders of 10 and 10 in a box 10 long
        // it rises from 1 to 2, so each border takes 5 units and no middle is left.
        const float density = std::max(pixelsPerUnit, (nearBorder + farBorder) / length);
        const float middleFrom = nearBorder / density;
        const float middleTo = length - farBorder / density;

        // With size 30, borders of 10, length 100 and density 1, offset 50 falls halfway through
        // the middle and gives pixel 15, while offset 95 counts back from the far end and gives
        // 25.
        float pixel = Lerp(nearBorder, size - farBorder, InverseLerp(middleFrom, middleTo, offset));
        if (offset < middleFrom) pixel = offset * density;
        if (offset > middleTo) pixel = size - (length - offset) * density;
        return TruncateToInt(std::clamp(pixel, 0.f, size - 1));
    }
};

}  // namespace

JIGSAW_TYPE(ImageSlicedFill);

void ImageSlicedFill::Describe(Fields<ImageSlicedFill>& fields) {
    fields.Base<Image>();
    fields("alphaHitTestMinimumThreshold", &ImageSlicedFill::alphaHitTestMinimumThreshold);
    fields("fillDirection", &ImageSlicedFill::fillDirection);
}

void ImageSlicedFill::Paint(Painter& painter) {
    static constexpr ImageFill fills[] = {ImageFill::Right, ImageFill::Left, ImageFill::Up, ImageFill::Down};
    fill = fills[static_cast<int>(fillDirection)];
    Image::Paint(painter);
}

bool ImageSlicedFill::IsHitAt(Vector2 localPoint) const {
    if (!Image::IsHitAt(localPoint) || alphaHitTestMinimumThreshold > 1) return false;
    const Sprite* sprite = GetSprite().get();
    if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->texture || sprite->IsDestroyed())
        return true;

    const Rect box = Transform().LocalRect();
    const Rect& source = sprite->rect;
    // Keeps `PixelAt` from dividing by a zero length, and its clamp from getting an upper bound
    // below 0.
    if (box.width <= 0 || box.height <= 0 || source.width < 1 || source.height < 1) return false;
    const int x =
        Slices{source.width, border.x, border.z}.PixelAt(localPoint.x - box.x, box.width, pixelsPerUnit);
    const int y =
        Slices{source.height, border.y, border.w}.PixelAt(localPoint.y - box.y, box.height, pixelsPerUnit);
    const Color32 pixel =
        sprite->texture->Pixels().At(TruncateToInt(source.x) + x, TruncateToInt(source.y) + y);
    return pixel.a / 255.f >= alphaHitTestMinimumThreshold;
}

LayoutSize ImageSlicedFill::Measure(Axis axis) {
    const Sprite* sprite = GetSprite().get();
    return {.min = 0, .preferred = sprite ? Along(sprite->rect.Size(), axis) / pixelsPerUnit : 0};
}

}  // namespace jigsaw::inline ui
