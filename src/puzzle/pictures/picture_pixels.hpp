// The other way to prepare a level's picture: a copy of exactly the mask's size, with a shaded border and
// round corners. The game shows fitted pictures instead (picture_fit.hpp).
#pragma once

#include <tuple>

#include "engine/render/bitmap.hpp"
#include "puzzle/pictures/picture_fit.hpp"

namespace jigsaw::inline puzzle {

struct ConfigPuzzleImageBorder {
    int borderSize = 4;
    int roundRadius = 16;
    float colorScale = 1.25f;

    static void Describe(Fields<ConfigPuzzleImageBorder>& fields);
};

/// The result has a texture of its own, and shows all of it.
ContainerLevelPicture ExpandImageToMask(const Texture& image, Vector2Int maskSize,
                                        const ConfigPuzzleImageBorder& border);

struct ImageEditorFunctions {
    /// Crops to the centre or pads around it with transparent pixels, on each axis. Nothing is scaled.
    static Bitmap SetImgSizeToMaskSize(Vector2Int maskSize, const Bitmap& bitmap);
};

/// The shaded border and the round corners.
struct RoundEffectDrawer {
    static constexpr float MaxColorChannelValue = 255;

    static void MakeColorImageBorder(Bitmap& bitmap, int borderSize, int roundSize, float colorValue);
    /// As far as the block lies within the bitmap.
    static void MultiplePixelsRectByValue(Bitmap& bitmap, const RectInt& block, float value);
    /// Rounds the corners with a soft edge, and brightens them from `innerRadius` outwards.
    static void SetRadiusToColorImg(Bitmap& bitmap, int innerRadius, int outerRadius);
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
