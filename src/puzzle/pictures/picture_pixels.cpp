#include "puzzle/pictures/picture_pixels.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline puzzle {
namespace {

constexpr float MaxColorChannelValue = RoundEffectDrawer::MaxColorChannelValue;

template <class Action>
void ForEachPixel(Bitmap& bitmap, const RectInt& block, Action action) {
    for (int y = std::max(block.y, 0); y < std::min(block.YMax(), bitmap.Height()); ++y) {
        for (int x = std::max(block.x, 0); x < std::min(block.XMax(), bitmap.Width()); ++x) {
            action(bitmap.At(x, y), Vector2Int{x, y});
        }
    }
}

/// From 0 to 1 over the pixel on either side of the radius.
float Beyond(float distance, int radius) {
    return 0.5f + 0.5f * Clamp(distance - static_cast<float>(radius), -1, 1);
}

void RoundPixel(Color32& color, float distance, int innerRadius, int outerRadius) {
    const float alpha = 1 - Beyond(distance, outerRadius);
    const float shade = alpha == 1 ? Beyond(distance, innerRadius) : alpha;
    ColorsUtil::MultiplyByValue(color, 1 + 0.5f * shade);
    color.a = static_cast<std::uint8_t>(alpha * MaxColorChannelValue);
}

}  // namespace

void ConfigPuzzleImageBorder::Describe(Fields<ConfigPuzzleImageBorder>& fields) {
    fields("borderSize", &ConfigPuzzleImageBorder::borderSize);
    fields("roundRadius", &ConfigPuzzleImageBorder::roundRadius);
    fields("colorScale", &ConfigPuzzleImageBorder::colorScale);
}

ContainerLevelPicture ExpandImageToMask(const Texture& image, Vector2Int maskSize,
                                        const ConfigPuzzleImageBorder& border) {
    Bitmap pixels = ImageEditorFunctions::SetImgSizeToMaskSize(maskSize, image.Pixels());
    RoundEffectDrawer::MakeColorImageBorder(pixels, border.borderSize, border.roundRadius, border.colorScale);
    return {std::make_shared<Texture>(std::move(pixels), "generated_" + image.name, Mipmaps::Off),
            {0, 0, maskSize.x, maskSize.y}};
}

Bitmap ImageEditorFunctions::SetImgSizeToMaskSize(Vector2Int maskSize, const Bitmap& bitmap) {
    const Vector2Int block{std::min(maskSize.x, bitmap.Width()), std::min(maskSize.y, bitmap.Height())};
    const Vector2Int source = (bitmap.Size() - block) / 2;
    Bitmap result(maskSize.x, maskSize.y);
    result.Paste(bitmap.Crop({source.x, source.y, block.x, block.y}), (maskSize - block) / 2);
    return result;
}

void RoundEffectDrawer::MakeColorImageBorder(Bitmap& bitmap, int borderSize, int roundSize,
                                             float colorValue) {
    const auto [width, height] = bitmap.Size();
    for (const int y : {0, height - borderSize}) {
        MultiplePixelsRectByValue(bitmap, {roundSize, y, width - 2 * roundSize, borderSize}, colorValue);
    }
    for (const int x : {0, width - borderSize}) {
        MultiplePixelsRectByValue(bitmap, {x, roundSize, borderSize, height - 2 * roundSize}, colorValue);
    }
    SetRadiusToColorImg(bitmap, borderSize, roundSize);
}

void RoundEffectDrawer::SetRadiusToColorImg(Bitmap& bitmap, int innerRadius, int outerRadius) {
    for (const bool isTop : {false, true}) {
        for (const bool isRight : {false, true}) {
            const RectInt corner{isRight ? bitmap.Width() - outerRadius : 0,
                                 isTop ? bitmap.Height() - outerRadius : 0, outerRadius, outerRadius};
            const Vector2Int centre{isRight ? corner.x : outerRadius - 1, isTop ? corner.y : outerRadius - 1};
            ForEachPixel(bitmap, corner, [&](Color32& color, Vector2Int position) {
                RoundPixel(color,
                           DistanceCircSquare(static_cast<float>(position.x), static_cast<float>(position.y),
                                              static_cast<float>(centre.x), static_cast<float>(centre.y)),
                           innerRadius, outerRadius);
            });
        }
    }
}

float RoundEffectDrawer::DistanceCircSquare(float x, float y, float cx, float cy) {
    return std::sqrt((cy - y) * (cy - y) + (cx - x) * (cx - x));
}

void RoundEffectDrawer::MultiplePixelsRectByValue(Bitmap& bitmap, const RectInt& block, float value) {
    ForEachPixel(bitmap, block,
                 [value](Color32& color, Vector2Int) { ColorsUtil::MultiplyByValue(color, value); });
}

void ColorsUtil::MultiplyByValue(Color32& color, float value) {
    for (std::uint8_t* channel : {&color.r, &color.g, &color.b, &color.a}) {
        *channel = static_cast<std::uint8_t>(Clamp(*channel * value, 0, MaxColorChannelValue));
    }
}

int ColorsUtil::Compare(const std::tuple<float, float, float>& one,
                        const std::tuple<float, float, float>& two) {
    const auto order =
        std::tie(std::get<0>(one), std::get<2>(one)) <=> std::tie(std::get<0>(two), std::get<2>(two));
    return order < 0 ? 1 : order > 0 ? -1 : 0;
}

Rect TextureHelper::GenerateTextureUV(Vector2Int textureSize, const RectInt& pixelRect) {
    const Rect block = pixelRect;
    return Rect::FromPositionSize(block.Min() / textureSize, block.Size() / textureSize);
}

Rect TextureHelper::GenerateTextureUV(const Texture* texture, const RectInt& pixelRect) {
    if (!texture) throw std::invalid_argument("texture");
    return GenerateTextureUV(texture->Size(), pixelRect);
}

}  // namespace jigsaw::inline puzzle
