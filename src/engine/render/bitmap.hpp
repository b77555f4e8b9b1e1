#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline engine {

/// Pixels in memory, row by row from the bottom, with alpha that is not premultiplied.
/// Everything in this file may be used on a worker.
class Bitmap {
public:
    Bitmap() = default;
    /// Throws `std::invalid_argument` for a negative size.
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2Int Size() const { return _size; }
    bool IsEmpty() const { return _pixels.empty(); }

    std::span<Color32> Pixels() { return _pixels; }
    std::span<const Color32> Pixels() const { return _pixels; }
    /// Unchecked.
    Color32& At(int x, int y) { return _pixels[Index(x, y)]; }
    const Color32& At(int x, int y) const { return _pixels[Index(x, y)]; }

    /// These two throw `std::out_of_range` for a block that sticks out.
    Bitmap Crop(const RectInt& block) const;
    void Paste(const Bitmap& block, Vector2Int corner);

    bool operator==(const Bitmap&) const = default;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _size.x + x; }
    void RequireInside(const RectInt& block) const;

    Vector2Int _size;
    std::vector<Color32> _pixels;
};

/// Red and green alone, for a picture that carries two values a pixel and no colour, such as the masks of
/// pieces: half the memory of a `Bitmap`, here and in the graphics driver. Rows run from the bottom too.
class BitmapRedGreen {
public:
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;

        bool operator==(const Pixel&) const = default;
    };

    BitmapRedGreen() = default;
    /// Keeps red and green of each pixel.
    explicit BitmapRedGreen(const Bitmap& bitmap);

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2Int Size() const { return _size; }
    bool IsEmpty() const { return _pixels.empty(); }

    std::span<Pixel> Pixels() { return _pixels; }
    std::span<const Pixel> Pixels() const { return _pixels; }
    /// Unchecked.
    const Pixel& At(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _size.x + x]; }

    bool operator==(const BitmapRedGreen&) const = default;

private:
    friend BitmapRedGreen DecodeRedGreen(std::string_view bytes);

    BitmapRedGreen(int width, int height);

    Vector2Int _size;
    std::vector<Pixel> _pixels;
};

struct PictureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int MaxPictureSide = 8192;

/// Reads a PNG or a JPEG. Throws `PictureError` for anything else, for a damaged or incomplete file, and,
/// before taking any memory, for one that is longer than `MaxPictureSide` either way.
Bitmap DecodePicture(std::string_view bytes);
/// As `DecodePicture`, keeping red and green only, without a whole picture of four channels on the way.
BitmapRedGreen DecodeRedGreen(std::string_view bytes);

std::string EncodePng(const Bitmap& bitmap);

}  // namespace jigsaw::inline engine
