// The other way to prepare a level's picture: a copy of exactly the mask's size, with a shaded border and
// round corners (`ServiceFitTextureToMask::ExpandImageToMask`). The game shows fitted pictures instead.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/bitmap.hpp"
#include "engine/render/texture.hpp"
#include "puzzle/pictures/picture_fit.hpp"

namespace jigsaw::inline puzzle {

/// A working copy of a texture's pixels, taken when it is made; `Apply` puts them back. Rows count from the
/// bottom.
class TextureContainer {
public:
    explicit TextureContainer(std::shared_ptr<engine::Texture> texture2D);

    std::shared_ptr<engine::Texture> Texture;
    std::vector<Color32> Pixels;
    int Width = 0;
    int Height = 0;

    const std::string& Name() const { return Texture->name; }
    void SetName(std::string name) { Texture->name = std::move(name); }

    int PosToIndex(int x, int y) const { return x + y * Width; }
    Color32 GetPixelAt(int x, int y) const { return Pixels.at(PosToIndex(x, y)); }
    void SetPixelAt(int x, int y, Color32 color) { Pixels.at(PosToIndex(x, y)) = color; }
    void FillColor(Color32 color);
    /// Whether the index lies within the pixels: a column beyond the width is one of the next row.
    bool Contains(int x, int y) const;
    /// Into the texture, which is drawn anew.
    void Apply();
};

struct ImageEditorFunctions {
    /// Crops to the centre or pads around it with transparent pixels, on each axis. Nothing is scaled.
    static std::shared_ptr<Texture> SetImgSizeToMaskSize(int widthOfMask, int heightOfMask,
                                                         const Texture& bitmap);
};

/// The shaded border and the round corners.
struct RoundEffectDrawer {
    static constexpr float MaxColorChannelValue = 255;

    static void MakeColorImageBorder(TextureContainer& texture2dContainer, int borderSize, int roundSize,
                                     float colorValue);
    /// Nothing for a width or height of 0 or less; the rectangle lies within the picture.
    static void MultiplePixelsRectByValue(TextureContainer& texture2dContainer, int sX, int sY, int width,
                                          int height, float value);
    /// Rounds the corners with a soft edge, and brightens them from `innerRadius` outwards.
    static void SetRadiusToColorImg(TextureContainer& tex, int innerRadius, int outerRadius);
    static float DistanceCircSquare(float x, float y, float cx, float cy);
};

struct ColorsUtil {
    /// All four channels, up to 255.
    static void MultiplyByValue(Color32& color, float value);
    /// Orders by the first item and then by the third, both descending: -1, 0 or 1.
    static int Compare(const std::tuple<float, float, float>& tupleOne,
                       const std::tuple<float, float, float>& tupleTwo);
};

struct TextureHelper {
    /// A block of pixels as shares of its texture.
    static Rect GenerateTextureUV(Vector2Int textureSize, const RectInt& pixelRect);
    /// Throws std::invalid_argument without a texture.
    static Rect GenerateTextureUV(const Texture* texture, const RectInt& pixelRect);
};

}  // namespace jigsaw::inline puzzle
