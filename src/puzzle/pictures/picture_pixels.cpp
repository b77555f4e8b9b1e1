/*
 * Makes a picture of exactly the mask's size and draws a border and round corners on it, pixel by
 * pixel. ExpandImageToMask crops or pads the image into a new texture, copies its pixels into a
 * TextureContainer, shades that copy and writes it back. The drawing changes only the copy, so
 * nothing shows in the texture until Apply. Helpers for colours and texture coordinates follow.
 */
#include "puzzle/pictures/picture_pixels.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline puzzle {
namespace {

constexpr float MaxColorChannelValue = RoundEffectDrawer::MaxColorChannelValue;

/// The pixels of the block that lie within the picture.
template <class Action>
void ForEachPixel(TextureContainer& texture, const RectInt& block, Action action) {
    // Clipping lets callers pass blocks that stick out: x from -2 with width 5 visits columns 0 to
    // 2. A block without area visits nothing.
    for (int y = std::max(block.y, 0); y < std::min(block.YMax(), texture.Height); ++y) {
        for (int x = std::max(block.x, 0); x < std::min(block.XMax(), texture.Width); ++x) {
            action(texture.Pixels[texture.PosToIndex(x, y)], Vector2Int{x, y});
        }
    }
}

/// From 0 to 1 over the pixel on either side of the radius.
float Beyond(float distance, int radius) {
    // For radius 16, distance 15 gives 0, 16 gives 0.5 and 17 gives 1.
    return 0.5f + 0.5f * Clamp(distance - static_cast<float>(radius), -1, 1);
}

void RoundPixel(Color32& color, float distance, int innerRadius, int outerRadius) {
    const float alpha = 1 - Beyond(distance, outerRadius);
    // Opaque pixels brighten from the inner radius outwards, while on the outer edge the shade
    // fades with alpha. With radii 12 and 16, distance 11 gives the factor 1, 14 gives 1.5 and 16
    // gives 1.25 at half alpha. The exact comparison works because Beyond returns exactly 0 well
    // inside the radius.
    const float shade = alpha == 1 ? Beyond(distance, innerRadius) : alpha;
    ColorsUtil::MultiplyByValue(color, 1 + 0.5f * shade);
    // Set after the multiplication, which scales alpha too; the pixel's former alpha is replaced.
    color.a = static_cast<std::uint8_t>(alpha * MaxColorChannelValue);
}

}  // namespace

// The parameter has been moved from, so the sizes are read through the member. Texture must
// therefore be declared before Width and Height, and must not be null.
TextureContainer::TextureContainer(std::shared_ptr<engine::Texture> texture2D)
    : Texture(std::move(texture2D)), Width(Texture->Width()), Height(Texture->Height()) {
    const Bitmap& pixels = Texture->Pixels();
    Pixels.reserve(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    // Row by row with x running fastest, the order that PosToIndex has to match.
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) Pixels.push_back(pixels.At(x, y));
    }
}

void TextureContainer::FillColor(Color32 color) {
    std::ranges::fill(Pixels, color);
}

bool TextureContainer::Contains(int x, int y) const {
    const int index = PosToIndex(x, y);
    return index >= 0 && index < static_cast<int>(Pixels.size());
}

void TextureContainer::Apply() {
    Bitmap pixels(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) pixels.At(x, y) = GetPixelAt(x, y);
    }
    Texture->SetPixels(pixels);
}

ContainerLevelPicture ServiceFitTextureToMask::ExpandImageToMask(const engine::Texture& image,
                                                                 Vector2Int maskSize) const {
    const std::shared_ptr<engine::Texture> picture =
        ImageEditorFunctions::SetImgSizeToMaskSize(maskSize.x, maskSize.y, image);
    picture->name = "generated_" + image.name;
    TextureContainer container(picture);
    RoundEffectDrawer::MakeColorImageBorder(container, _configPuzzleImageBorder.BorderSize(),
                                            _configPuzzleImageBorder.RoundRadius(),
                                            _configPuzzleImageBorder.ColorScale());
    container.Apply();
    // The texture was made here and belongs to this picture, so the destroy service goes along for
    // Dispose.
    return {picture, {0, 0, picture->Width(), picture->Height()}, &_serviceDestroy};
}

std::shared_ptr<Texture> ImageEditorFunctions::SetImgSizeToMaskSize(int widthOfMask, int heightOfMask,
                                                                    const Texture& bitmap) {
    const Bitmap& pixels = bitmap.Pixels();
    const Vector2Int mask{widthOfMask, heightOfMask};
    // On each axis the image is either cropped or padded, both centred. A mask of 100 by 50 and an
    // image of 60 by 80 give a block of 60 by 50, taken from (0, 15) and pasted at (20, 0).
    const Vector2Int block{std::min(widthOfMask, pixels.Width()), std::min(heightOfMask, pixels.Height())};
    const Vector2Int source = (pixels.Size() - block) / 2;
    Bitmap result(widthOfMask, heightOfMask);
    result.Paste(pixels.Crop({source.x, source.y, block.x, block.y}), (mask - block) / 2);
    return std::make_shared<Texture>(std::move(result), std::string(), Mipmaps::Off);
}

void RoundEffectDrawer::MakeColorImageBorder(TextureContainer& texture2dContainer, int borderSize,
                                             int roundSize, float colorValue) {
    const int width = texture2dContainer.Width;
    const int height = texture2dContainer.Height;
    // The strips stop short of the corners, which SetRadiusToColorImg shades itself. With width
    // 100 and round size 16 a strip starts at 16 and is 68 wide. While the border is no wider than
    // the round size, no pixel is multiplied twice.
    for (const int y : {0, height - borderSize}) {
        MultiplePixelsRectByValue(texture2dContainer, roundSize, y, width - 2 * roundSize, borderSize,
                                  colorValue);
    }
    for (const int x : {0, width - borderSize}) {
        MultiplePixelsRectByValue(texture2dContainer, x, roundSize, borderSize, height - 2 * roundSize,
                                  colorValue);
    }
    SetRadiusToColorImg(texture2dContainer, borderSize, roundSize);
}

void RoundEffectDrawer::SetRadiusToColorImg(TextureContainer& tex, int innerRadius, int outerRadius) {
    for (const bool isTop : {false, true}) {
        for (const bool isRight : {false, true}) {
            const RectInt corner{isRight ? tex.Width - outerRadius : 0, isTop ? tex.Height - outerRadius : 0,
                                 outerRadius, outerRadius};
            // The centre is the block's innermost pixel: for width 100 and radius 16 it is x 15 on
            // the left and 84 on the right. The outermost pixel then lies about 21 away and
            // becomes transparent.
            const Vector2Int centre{isRight ? corner.x : outerRadius - 1, isTop ? corner.y : outerRadius - 1};
            ForEachPixel(tex, corner, [&](Color32& color, Vector2Int position) {
                RoundPixel(color,
                           DistanceCircSquare(static_cast<float>(position.x), static_cast<float>(position.y),
                                              static_cast<float>(centre.x), static_cast<float>(centre.y)),
                           innerRadius, outerRadius);
            });
        }
    }
}

// The root is taken, so this is a plain distance that Beyond can compare with a radius in pixels.
float RoundEffectDrawer::DistanceCircSquare(float x, float y, float cx, float cy) {
    return std::sqrt((cy - y) * (cy - y) + (cx - x) * (cx - x));
}

void RoundEffectDrawer::MultiplePixelsRectByValue(TextureContainer& texture2dContainer, int sX, int sY,
                                                  int width, int height, float value) {
    ForEachPixel(texture2dContainer, {sX, sY, width, height},
                 [value](Color32& color, Vector2Int) { ColorsUtil::MultiplyByValue(color, value); });
}

// Alpha is scaled along with the colours. Clamping comes before the cast, so 240 times 1.25 stops
// at the maximum instead of wrapping; fractions are cut off.
void ColorsUtil::MultiplyByValue(Color32& color, float value) {
    for (std::uint8_t* channel : {&color.r, &color.g, &color.b, &color.a}) {
        *channel = static_cast<std::uint8_t>(Clamp(*channel * value, 0, MaxColorChannelValue));
    }
}

// Sorts in descending order by the first element and then the third, ignoring the second: (1, 5,
// 2) against (1, 0, 3) gives 1. Values that cannot be ordered, such as NaN, give 0.
int ColorsUtil::Compare(const std::tuple<float, float, float>& one,
                        const std::tuple<float, float, float>& two) {
    const auto order =
        std::tie(std::get<0>(one), std::get<2>(one)) <=> std::tie(std::get<0>(two), std::get<2>(two));
    return order < 0 ? 1 : order > 0 ? -1 : 0;
}

// Converted to a float Rect first, since whole-number division would lose the shares. The block
// {50, 0, 100, 50} in a texture of 200 by 100 gives position (0.25, 0) and size (0.5, 0.5).
Rect TextureHelper::GenerateTextureUV(Vector2Int textureSize, const RectInt& pixelRect) {
    const Rect block = pixelRect;
    return Rect::FromPositionSize(block.Min() / textureSize, block.Size() / textureSize);
}

Rect TextureHelper::GenerateTextureUV(const Texture* texture, const RectInt& pixelRect) {
    if (!texture) throw std::invalid_argument("texture");
    return GenerateTextureUV(texture->Size(), pixelRect);
}

}  // namespace jigsaw::inline puzzle
