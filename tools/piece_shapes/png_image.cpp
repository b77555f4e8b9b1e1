/*
 * Holds pictures as rows of bytes, writes them as PNG files through libpng's simplified API, and
 * uses that to save single pieces and a map of all of them. Colours come in as floats and are
 * rounded to bytes when set. Rows stay bottom-up in memory, like the generator's pixels, and are
 * turned over only while saving.
 */
#include "piece_shapes/png_image.hpp"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace jigsaw::inline tools {

// The offset of the row after the last is the size of the whole buffer: 10x4 in Rgb gives 4 * 10 *
// 3 = 120 bytes. OffsetOf reads _size and _channels, so both have to stay declared before _bytes.
PngImage::PngImage(Vector2Int size, Format format, Color fill)
    : _size(size), _channels(format == Format::Rgb ? 3 : 4), _bytes(OffsetOf(0, size.y)) {
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) Set(x, y, fill);
    }
}

Color PngImage::Get(int x, int y) const {
    const auto channel = [&](int index) { return static_cast<float>(_bytes[OffsetOf(x, y) + index]) / 255; };
    return {channel(0), channel(1), channel(2), _channels == 4 ? channel(3) : 1};
}

void PngImage::Set(int x, int y, Color color) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1 becomes 255.5, cut to 255.
    // Without the clamp a larger value would not fit the byte.
    const auto toByte = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); };
    uint8_t* pixel = &_bytes[OffsetOf(x, y)];
    pixel[0] = toByte(color.r);
    pixel[1] = toByte(color.g);
    pixel[2] = toByte(color.b);
    if (_channels == 4) pixel[3] = toByte(color.a);
}

void PngImage::Save(const std::filesystem::path& file) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = _size.x;
    image.height = _size.y;
    image.format = _channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Unfiltered rows are also the quickest for the game to decode.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // A negative stride tells libpng that the buffer starts with the bottom row; an Rgba image 10
    // wide has stride -40.
    const int bottomUpStride = -_size.x * _channels;
    if (!png_image_write_to_file(&image, file.c_str(), false, _bytes.data(), bottomUpStride, nullptr)) {
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), image.message));
    }
}

void TexturePuzzleGenerator::SavePiece(const PuzzlePiece& piece, const std::filesystem::path& folder) {
    PngImage image(piece.Size, PngImage::Format::Rgb);
    for (int y = 0; y < piece.Size.y; ++y) {
        for (int x = 0; x < piece.Size.x; ++x) image.Set(x, y, piece.Pixels[x + y * piece.Size.x]);
    }
    std::filesystem::create_directories(folder);
    image.Save(folder / fmt::format("piece_{}.png", piece.Index));
}

// Unlike SavePiece this does not create the folder, which has to exist already.
void TexturePuzzleGenerator::SaveTexturePiecesMap(const std::filesystem::path& folder,
                                                  const PuzzleGenerationContext& context) {
    constexpr float RedPerIndex = 1.0f / 36;
    PngImage map(context.ResultImageSize, PngImage::Format::Rgba, {0, 1, 0, 1});
    for (int y = 0; y < map.Size().y; ++y) {
        for (int x = 0; x < map.Size().x; ++x) {
            const PixelInfo& pixel = context.GetPixelInfo(x, y);
            if (pixel.Alpha < 0) fmt::print("smaller!\n");
            if (pixel.Alpha <= 0) continue;
            // Index 18 at full coverage gives red 0.5, and half that where Alpha is 0.5. Indexes
            // above 36 are clamped to the same full red.
            map.Set(x, y, {pixel.Alpha * static_cast<float>(pixel.Index) * RedPerIndex, 0, 0, 1});
        }
    }
    map.Save(folder / "map.png");
}

}  // namespace jigsaw::inline tools
