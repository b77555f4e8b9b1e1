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

/// Throws `std::invalid_argument` for a negative size.
void RequireSize(int width, int height);

/// Pixels in memory, row by row from the bottom. Everything in this file may be used on a worker.
template <class Pixel>
class PixelRows {
public:
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2Int Size() const { return _size; }
    bool IsEmpty() const { return _pixels.empty(); }

    std::span<Pixel> Pixels() { return _pixels; }
    std::span<const Pixel> Pixels() const { return _pixels; }
    /// Unchecked.
    Pixel& At(int x, int y) { return _pixels[Index(x, y)]; }
    const Pixel& At(int x, int y) const { return _pixels[Index(x, y)]; }

    bool operator==(const PixelRows&) const = default;

protected:
    PixelRows() = default;
    /// Throws `std::invalid_argument` for a negative size.
    PixelRows(int width, int height, Pixel fill) : _size{width, height} {
        RequireSize(width, height);
        _pixels.assign(Index(0, height), fill);
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _size.x + x; }

    Vector2Int _size;
    std::vector<Pixel> _pixels;
};

/// With alpha that is not premultiplied.
class Bitmap : public PixelRows<Color32> {
public:
    Bitmap() = default;
    /// Throws `std::invalid_argument` for a negative size.
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0}) : PixelRows(width, height, fill) {}

    /// These two throw `std::out_of_range` for a block that sticks out.
    Bitmap Crop(const RectInt& block) const;
    void Paste(const Bitmap& block, Vector2Int corner);

    bool operator==(const Bitmap&) const = default;

private:
    void RequireInside(const RectInt& block) const;
};

struct PixelRedGreen {
    std::uint8_t r = 0;
    std::uint8_t g = 0;

    bool operator==(const PixelRedGreen&) const = default;
};

/// Red and green alone, for a picture that carries two values a pixel and no colour, such as the masks of
/// pieces: half the memory of a `Bitmap`, here and in the graphics driver.
class BitmapRedGreen : public PixelRows<PixelRedGreen> {
public:
    BitmapRedGreen() = default;
    /// Throws `std::invalid_argument` for a negative size.
    BitmapRedGreen(int width, int height) : PixelRows(width, height, {}) {}
    /// Keeps red and green of each pixel.
    explicit BitmapRedGreen(const Bitmap& bitmap);

    bool operator==(const BitmapRedGreen&) const = default;
};

struct PictureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int MaxPictureSide = 8192;

/// Reads a PNG or a JPEG. Throws `PictureError` for anything else, for a damaged or incomplete file, and,
/// before taking any memory, for one that is longer than `MaxPictureSide` either way.
///
/// A picture longer than `longestSide` either way is scaled down as it is read, keeping its shape, so that
/// neither side passes it: what a use cannot show costs no memory, and a file with more pixels than any use
/// needs costs no more than one made for it. One that cannot be read that way, such as an interlaced PNG or a
/// JPEG whose decoder would need the whole file's worth of memory, is refused.
Bitmap DecodePicture(std::string_view bytes, int longestSide = MaxPictureSide);
/// The size that a PNG or a JPEG gives itself, read and checked as `DecodePicture` does, without decoding it.
Vector2Int ReadPictureSize(std::string_view bytes);
/// As `DecodePicture`, keeping red and green only, without a whole picture of four channels on the way.
BitmapRedGreen DecodeRedGreen(std::string_view bytes);

std::string EncodePng(const Bitmap& bitmap);

}  // namespace jigsaw::inline engine
