/*
 * Checks picture decoding against files that are mostly made on the spot, with PNGs written
 * through libpng in chosen layouts and JPEGs compared with what SDL_image makes of them. Each
 * decoder result is held against a bitmap computed separately, both for full colour and for the
 * form that keeps red and green. Bitmaps count rows from the bottom while the files start at the
 * top, so the helpers here flip rows on the way in and out. Later tests cover damaged files, huge
 * sizes, reduction to a longest side, and blocks copied into or out of a bitmap.
 */
#include "engine/render/bitmap.hpp"

#include <SDL_image.h>
#include <png.h>

#include <functional>
#include <memory>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/task/workers.hpp"
#include "support/canvas_test.hpp"
#include "support/jpeg_file.hpp"

namespace jigsaw {
namespace {

// One way to store pixels in a PNG. The name serves just to tell the cases apart in a failure
// message.
struct PngLayout {
    const char* name;
    int colorType;
    int bitDepth = 8;
    bool interlaced = false;
};

/// The bitmap as a PNG of that layout: grey takes the red, and a palette holds each colour that occurs.
std::string EncodePngAs(const Bitmap& bitmap, const PngLayout& layout) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp self, png_bytep data, std::size_t size) {
            static_cast<std::string*>(png_get_io_ptr(self))->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, bitmap.Width(), bitmap.Height(), layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<Color32> palette;
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
        // A pixel's index is its colour's place in this list, so the order must not change before
        // the rows are written. A depth of 4 bits has room for 16 colours.
        for (const Color32 pixel : bitmap.Pixels())
            if (std::ranges::find(palette, pixel) == palette.end()) palette.push_back(pixel);
        std::vector<png_color> colors;
        std::vector<png_byte> alphas;
        for (const Color32 pixel : palette) {
            colors.push_back({pixel.r, pixel.g, pixel.b});
            alphas.push_back(pixel.a);
        }
        png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
        // A palette entry holds no alpha, so the alphas go into a chunk of their own, one for each
        // entry in the same order.
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    // The rows below hold one byte for each palette index, and libpng packs them to the smaller
    // depth.
    if (layout.bitDepth < 8) png_set_packing(png);
    // PNG stores 16-bit channels high byte first, while the rows below are built low byte first.
    if (layout.bitDepth == 16) png_set_swap(png);

    // An interlaced file takes seven passes and a plain one takes one. The whole picture is handed
    // over in each pass, and libpng picks the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        // The file begins with the top row, which is the last one in a bitmap.
        for (int y = bitmap.Height() - 1; y >= 0; --y) {
            std::vector<std::uint16_t> row;
            for (int x = 0; x < bitmap.Width(); ++x) {
                const Color32 pixel = bitmap.At(x, y);
                // The low byte of a 16-bit channel is not all the same, as a real file's is not.
                const auto add = [&](std::uint8_t value) {
                    // The wanted byte goes into the high half, and the sum stays within 255 * 256
                    // + 255 = 65535. At x = 1, y = 1 a value of 10 becomes 2560 + 128 = 2688.
                    // Since the test expects 10 again, the decoder has to drop the low byte and
                    // not round by it.
                    row.push_back(value * 256 + (x * 97 + y * 31) % 256);
                };
                switch (layout.colorType) {
                    case PNG_COLOR_TYPE_PALETTE:
                        row.push_back(
                            static_cast<std::uint16_t>(std::ranges::find(palette, pixel) - palette.begin()));
                        break;
                    case PNG_COLOR_TYPE_GRAY: add(pixel.r); break;
                    case PNG_COLOR_TYPE_GRAY_ALPHA: add(pixel.r), add(pixel.a); break;
                    case PNG_COLOR_TYPE_RGB: add(pixel.r), add(pixel.g), add(pixel.b); break;
                    default: add(pixel.r), add(pixel.g), add(pixel.b), add(pixel.a);
                }
            }
            std::vector<png_byte> packed;
            for (const std::uint16_t value : row) {
                if (layout.bitDepth == 16) {
                    packed.push_back(value & 0xFF);
                    packed.push_back(value >> 8);
                } else {
                    // A palette index was stored unscaled and is taken as it is, while a channel
                    // was multiplied by 256 above and has to be shifted back.
                    packed.push_back(layout.colorType == PNG_COLOR_TYPE_PALETTE ? value : value >> 8);
                }
            }
            png_write_row(png, packed.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

/// The file as SDL_image decodes it whole, turned into a bitmap.
Bitmap DecodedWhole(const std::string& file) {
    // The reader points into the file's bytes without copying them, so the string has to outlive
    // it.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> reader(
        SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> decoded(IMG_LoadJPG_RW(reader.get()),
                                                                           SDL_FreeSurface);
    // RGBA32 means the bytes r, g, b, a in memory on either byte order, which lets a row be read
    // as Color32 below.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted(
        SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    Bitmap bitmap(converted->w, converted->h);
    for (int y = 0; y < bitmap.Height(); ++y) {
        // Rows are stepped by the pitch, since a surface may pad each of them beyond its pixels.
        const auto* row = reinterpret_cast<const Color32*>(static_cast<const char*>(converted->pixels) +
                                                           std::ptrdiff_t{y} * converted->pitch);
        // The surface's row 0 is the top, so it lands in the bitmap's last row.
        std::copy_n(row, bitmap.Width(), &bitmap.At(0, bitmap.Height() - 1 - y));
    }
    return bitmap;
}

class Pictures : public RuntimeTest {
protected:
    /// 32 x 16: red above, blue below.
    const std::string jpeg = ReadFile(*Assets::FindFile("pictures/red_over_blue", ".jpg"));
};

TEST_F(Pictures, PngKeepsEveryPixelOnItsWayThroughAWorker) {
    Bitmap bitmap(3, 2, {10, 20, 30, 255});
    bitmap.At(0, 0) = {255, 0, 0, 128};
    // Fully transparent but still green: the colour must survive too, which it would not if alpha
    // were multiplied in.
    bitmap.At(2, 1) = {0, 255, 0, 0};
    // The closure owns the encoded bytes, so the worker does not depend on a temporary of this
    // thread.
    EXPECT_EQ(Await(RunOnWorker([bytes = EncodePng(bitmap)] { return DecodePicture(bytes); })), bitmap);
}

/// 13 x 9, odd sizes, so that no row is a whole number of words, and of few colours, so that a palette holds
/// them.
Bitmap FewColours() {
    // In RGB a row takes 39 bytes, and at 4 bits a pixel 6 and a half. With the two corners set
    // below there are four colours, two of them not opaque.
    Bitmap pixels(13, 9, {10, 20, 30, 255});
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = y % 3; x < pixels.Width(); x += 3) pixels.At(x, y) = {240, 17, 99, 255};
    pixels.At(0, 0) = {255, 1, 2, 128};
    pixels.At(12, 8) = {3, 254, 5, 0};
    return pixels;
}

TEST_F(Pictures, EveryLayoutOfPngDecodesToThePixelsWrittenAndRedAndGreenToTheirs) {
    const Bitmap written = FewColours();
    const auto opaque = [](Color32 pixel) { return Color32{pixel.r, pixel.g, pixel.b, 255}; };
    const auto grey = [](Color32 pixel) { return Color32{pixel.r, pixel.r, pixel.r, pixel.a}; };
    // Each function turns a written pixel into what its layout can still hold. For {255, 1, 2,
    // 128}, RGB gives {255, 1, 2, 255}, grey gives {255, 255, 255, 255}, and grey with alpha keeps
    // the 128.
    const std::pair<PngLayout, std::function<Color32(Color32)>> layouts[] = {
        {{"rgb", PNG_COLOR_TYPE_RGB}, opaque},
        {{"rgba", PNG_COLOR_TYPE_RGB_ALPHA}, std::identity{}},
        {{"grey", PNG_COLOR_TYPE_GRAY}, [&](Color32 pixel) { return opaque(grey(pixel)); }},
        {{"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA}, grey},
        {{"palette of 4 bits", PNG_COLOR_TYPE_PALETTE, 4}, std::identity{}},
        {{"16 bits", PNG_COLOR_TYPE_RGB, 16}, opaque},
        {{"interlaced", PNG_COLOR_TYPE_RGB, 8, true}, opaque},
    };
    for (const auto& [layout, expected] : layouts) {
        const std::string file = EncodePngAs(written, layout);
        Bitmap shown = written;
        std::ranges::transform(shown.Pixels(), shown.Pixels().begin(), expected);
        EXPECT_EQ(DecodePicture(file), shown) << layout.name;
        // The short form must equal the full picture reduced afterwards, so both ways of decoding
        // have to agree on layout and row order.
        EXPECT_EQ(DecodeRedGreen(file), BitmapRedGreen(shown)) << layout.name;
    }
    EXPECT_EQ(DecodeRedGreen(jpeg), BitmapRedGreen(DecodePicture(jpeg)));
    EXPECT_EQ(DecodeRedGreen(jpeg).Size(), (Vector2Int{32, 16}));
}

TEST_F(Pictures, AJpegReadARowAtATimeHasThePixelsOfOneDecodedWhole) {
    // Odd sizes, so that the colours' halved blocks do not fit the picture.
    Bitmap written(37, 21);
    // Red and green stay within a byte, at most 252 and 240, while blue can wrap: 35 ^ 20 is 55,
    // and 55 * 5 = 275 becomes 19. That gives hard edges among the smooth slopes.
    for (int y = 0; y < written.Height(); ++y)
        for (int x = 0; x < written.Width(); ++x)
            written.At(x, y) = {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 12),
                                static_cast<std::uint8_t>((x ^ y) * 5), 255};
    for (const std::string& file : {jpeg, EncodeJpeg(written, false), EncodeJpeg(written, true)}) {
        const Bitmap whole = DecodedWhole(file);
        EXPECT_EQ(DecodePicture(file), whole);
        EXPECT_EQ(DecodeRedGreen(file), BitmapRedGreen(whole));
    }
}

TEST_F(Pictures, RowZeroIsTheBottomOfTheFile) {
    const Bitmap bitmap = DecodePicture(jpeg);
    ASSERT_EQ(bitmap.Size(), (Vector2Int{32, 16}));
    // Blue lies at the bottom of the picture, so a decoder that kept the file's row order would
    // show red here.
    EXPECT_THAT(bitmap.At(5, 0), IsColor(0x0000FF, 12));
    EXPECT_THAT(bitmap.At(5, 15), IsColor(0xFF0000, 12));
}

TEST_F(Pictures, AFileWithoutAlphaIsOpaque) {
    const Bitmap bitmap = DecodePicture(jpeg);
    EXPECT_TRUE(std::ranges::all_of(bitmap.Pixels(), [](Color32 pixel) { return pixel.a == 255; }));
}

TEST_F(Pictures, NoCutOrDamagedFilePassesForAPicture) {
    // The plus turns each lambda into a plain function pointer. Two lambdas have two different
    // types and could not share one list otherwise.
    const auto decoders = {+[](std::string_view bytes) { DecodePicture(bytes); },
                           +[](std::string_view bytes) { DecodeRedGreen(bytes); }};
    std::string png = EncodePng(DecodePicture(jpeg));
    for (const auto decode : decoders) {
        for (const std::string& file : {jpeg, png}) {
            // Tries each shorter length down to nothing. Even a file that lacks just its last byte
            // must throw, so a decoder may not stop once it has the pixels.
            for (std::size_t length = 0; length < file.size(); ++length)
                EXPECT_THROW(decode(file.substr(0, length)), PictureError) << length;
        }
        std::string damaged = png;
        // One flipped bit is enough, as PNG chunks carry a checksum. Only the PNG is damaged this
        // way, because a JPEG has none to catch it.
        damaged[damaged.size() / 2] ^= 1;
        EXPECT_THROW(decode(damaged), PictureError);
        EXPECT_THROW(decode("<html>Not found</html>"), PictureError);
    }

    // A JPEG's start, an unknown marker and a drawing in another format: no other codec may take it up.
    std::string drawing(
        "\xFF\xD8\xFF\xD0\x01\x01<svg width='4' height='4'><rect width='4' height='4'/></svg>");
    // The bytes 01 01 after the marker read as a length of 257, which counts its own two bytes.
    // Spaces fill the segment to 4 + 257 = 261 bytes, so that it ends where it claims to.
    drawing.resize(4 + 0x0101, ' ');
    EXPECT_THROW(DecodePicture(drawing + "\xFF\xDA\xFF\xD9"), PictureError);
}

TEST_F(Pictures, AHugeSizeIsRefusedFromTheHeader) {
    std::string hugePng = EncodePng(Bitmap(1, 1));
    // The width follows 8 bytes of signature, 4 of length and 4 of chunk type. The header's
    // checksum is not renewed, so the size has to be judged first for the expected reason to
    // appear.
    hugePng.replace(16, 4, "\x7F\xFF\xFF\xFF");
    std::string hugeJpeg = jpeg;
    // After the two marker bytes come two of length and one of precision, then height and width
    // with two bytes each. Both become 0xF0F0, or 61680. This relies on the picture being a
    // baseline JPEG, whose frame header is FF C0.
    hugeJpeg.replace(hugeJpeg.find("\xFF\xC0") + 5, 4, "\xF0\xF0\xF0\xF0");
    for (const std::string& file : {hugePng, hugeJpeg})
        EXPECT_THAT([&] { DecodePicture(file); },
                    testing::ThrowsMessage<PictureError>(testing::HasSubstr("too large")));
}

/// Four colours, one to each quarter: red at the top left, green at the top right, blue at the bottom left
/// and white at the bottom right.
Bitmap Quarters(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            // Row 0 is the bottom, so the upper half has the larger y. With an odd height the
            // middle row counts as top: of 601 rows, 300 to 600 do.
            const bool top = y >= height / 2;
            bitmap.At(x, y) = top ? (right ? Color32{0, 255, 0, 255} : Color32{255, 0, 0, 255})
                                  : (right ? Color32{255, 255, 255, 255} : Color32{0, 0, 255, 255});
        }
    }
    return bitmap;
}

TEST_F(Pictures, APictureLongerThanItsUseIsReadToFitItInItsShape) {
    // For a limit of 256, 1000 x 600 fits at two eighths, 250 x 150. 3000 x 1000 is still 375 x
    // 125 at one eighth, so it is halved once more and rounded up to 188 x 63. PNGs shrink by
    // whole blocks: 1001 / 4 leaves one pixel over, which gets a block of its own and makes the
    // width 251.
    const struct {
        const char* name;
        std::string file;
        int longestSide;
        Vector2Int size;
    } cases[] = {
        {"a JPEG scaled by eighths", EncodeJpeg(Quarters(1000, 600), false), 256, {250, 150}},
        {"a JPEG scaled by eighths and then halved", EncodeJpeg(Quarters(3000, 1000), false), 256, {188, 63}},
        {"a tall JPEG", EncodeJpeg(Quarters(600, 1000), false), 256, {150, 250}},
        {"a PNG in blocks of four", EncodePng(Quarters(1000, 600)), 256, {250, 150}},
        {"a PNG with a smaller last block", EncodePng(Quarters(1001, 601)), 256, {251, 151}},
        {"a JPEG that fits", EncodeJpeg(Quarters(300, 200), false), 300, {300, 200}},
    };
    for (const auto& [name, file, longestSide, size] : cases) {
        const Bitmap bitmap = DecodePicture(file, longestSide);
        ASSERT_EQ(bitmap.Size(), size) << name;
        // The four corners show a flipped or mirrored picture at once. They also show whether a
        // smaller last block is averaged over just the pixels it has.
        const int right = size.x - 1;
        const int top = size.y - 1;
        EXPECT_THAT(bitmap.At(0, top), IsColor(0xFF0000, 12)) << name;
        EXPECT_THAT(bitmap.At(right, top), IsColor(0x00FF00, 12)) << name;
        EXPECT_THAT(bitmap.At(0, 0), IsColor(0x0000FF, 12)) << name;
        EXPECT_THAT(bitmap.At(right, 0), IsColor(0xFFFFFF, 12)) << name;
    }
    // A longest side equal to the limit counts as fitting, so the pixels must be the same as
    // without a limit.
    EXPECT_EQ(DecodePicture(cases[5].file, 300), DecodePicture(cases[5].file));

    // A block takes no colour from its transparent pixels.
    Bitmap stripes(4, 2, {0, 0, 255, 255});
    // Each 2 x 2 block gets two opaque blue and two transparent red pixels. Weighted by alpha the
    // colour stays pure blue, and the alpha is 510 / 4 = 127.5, rounded to 128. A plain average
    // would turn the blocks purple.
    for (int y = 0; y < 2; ++y) stripes.At(0, y) = stripes.At(2, y) = {255, 0, 0, 0};
    EXPECT_EQ(DecodePicture(EncodePng(stripes), 2), Bitmap(2, 1, {0, 0, 255, 128}));
}

TEST_F(Pictures, AnInterlacedPngLargerThanItsUseIsRefused) {
    // Interlaced rows are complete only after the last pass, so they cannot be reduced block by
    // block as they arrive. At a limit of 40 nothing has to shrink and the file is accepted, while
    // 39 is one too few.
    const std::string file = EncodePngAs(Quarters(40, 20), {"interlaced", PNG_COLOR_TYPE_RGB, 8, true});
    EXPECT_EQ(DecodePicture(file, 40).Size(), (Vector2Int{40, 20}));
    EXPECT_THAT([&] { DecodePicture(file, 39); },
                testing::ThrowsMessage<PictureError>(testing::HasSubstr("interlaced")));
}

TEST(Bitmap, BlocksThatStickOutAreRefused) {
    Bitmap bitmap(4, 4);
    // Ends exactly on the right edge, as 2 + 2 = 4, and is allowed. One column further, 3 + 2 = 5
    // sticks out and must throw.
    bitmap.Paste(Bitmap(2, 2, {1, 2, 3, 4}), {2, 1});
    EXPECT_EQ(bitmap.Crop({2, 1, 2, 2}), Bitmap(2, 2, {1, 2, 3, 4}));
    EXPECT_THROW(bitmap.Paste(Bitmap(2, 2), {3, 0}), std::out_of_range);
    EXPECT_THROW(bitmap.Crop({0, -1, 2, 2}), std::out_of_range);
}

}  // namespace
}  // namespace jigsaw
