#include "engine/render/bitmap.hpp"

#include <SDL_image.h>
#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// They need <cstdio> before them.
#include <jerror.h>
#include <jpeglib.h>

namespace jigsaw::inline engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Reader = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

enum class PictureFormat { Png, Jpeg };

struct Header {
    PictureFormat format{};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t BigEndian(std::string_view bytes, std::size_t offset, std::size_t count) {
    if (offset + count > bytes.size()) throw PictureError("The picture is cut short");
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(offset, count)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

/// Also insists on the end marker: the decoder would fill the missing rows of half a file with grey.
Header JpegHeader(std::string_view bytes) {
    constexpr std::uint32_t Fill = 0xFFFF;
    constexpr std::uint32_t StartOfScan = 0xFFDA;
    const auto startsFrame = [](std::uint32_t marker) {
        return marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFCC;
    };

    Header header{.format = PictureFormat::Jpeg};
    std::size_t offset = 2;
    for (std::uint32_t marker; (marker = BigEndian(bytes, offset, 2)) != StartOfScan;) {
        if (marker < 0xFFC0) throw PictureError("The picture is damaged");
        if (startsFrame(marker) && header.width == 0) {
            header.width = BigEndian(bytes, offset + 7, 2);
            header.height = BigEndian(bytes, offset + 5, 2);
        }
        offset += marker == Fill ? 1 : 2 + BigEndian(bytes, offset + 2, 2);
    }
    if (bytes.find("\xFF\xD9", offset) == std::string_view::npos)
        throw PictureError("The picture is cut short");
    return header;
}

/// Also insists on the closing chunk: the decoder does not notice the end of its input.
Header PngHeader(std::string_view bytes) {
    if (bytes.rfind("IEND\xAE\x42\x60\x82") == bytes.npos) throw PictureError("The picture is cut short");
    return {PictureFormat::Png, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

Header ReadHeader(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return PngHeader(bytes);
    if (bytes.starts_with("\xFF\xD8")) return JpegHeader(bytes);
    throw PictureError("The picture is neither a PNG nor a JPEG");
}

Header ReadCheckedHeader(std::string_view bytes) {
    const Header header = ReadHeader(bytes);
    if (std::max(header.width, header.height) > MaxPictureSide)
        throw PictureError(
            fmt::format("The picture is too large: more than {} pixels on a side", MaxPictureSide));
    return header;
}

/// The library would load its codecs on first use, which is not safe on several workers at once.
void LoadCodecs() {
    [[maybe_unused]] static const int loaded = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

/// Surfaces count their rows from the top.
Color32* RowOf(const SDL_Surface& surface, int y) {
    const std::ptrdiff_t offset = std::ptrdiff_t{surface.h - 1 - y} * surface.pitch;
    return reinterpret_cast<Color32*>(static_cast<char*>(surface.pixels) + offset);
}

/// For a file whose header is checked. Decodes only as a JPEG: the library's own guess would hand a damaged
/// file to any other loader that recognises some text in it.
Surface DecodeJpeg(std::string_view bytes) {
    LoadCodecs();
    const Reader reader(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!reader) throw PictureError(fmt::format("The picture cannot be read: {}", SDL_GetError()));
    Surface decoded(IMG_LoadJPG_RW(reader.get()), SDL_FreeSurface);
    if (!decoded) throw PictureError(fmt::format("The picture is damaged: {}", SDL_GetError()));
    return decoded;
}

/// Averages blocks of `factor` x `factor` pixels of a picture that comes a row at a time, from the top, into
/// a bitmap of the shrunk size; the blocks at the right and at the bottom may be smaller. Colours are weighed
/// by their alpha, so that a transparent pixel lends a block none of its colour.
class RowShrinker {
public:
    RowShrinker(int width, int height, int factor)
        : _width(width),
          _height(height),
          _factor(factor),
          _target(Shrunk(width, factor), Shrunk(height, factor)),
          _sums(static_cast<std::size_t>(_target.Width())) {}

    /// The least factor that brings both sides within `longestSide`.
    static int FactorFor(int width, int height, int longestSide) {
        const int longest = std::max(width, height);
        return std::max(1, (longest + longestSide - 1) / longestSide);
    }

    void Add(const Color32* row) {
        for (int x = 0; x < _width; ++x) {
            Sum& sum = _sums[x / _factor];
            const Color32 pixel = row[x];
            sum.r += std::uint64_t{pixel.r} * pixel.a;
            sum.g += std::uint64_t{pixel.g} * pixel.a;
            sum.b += std::uint64_t{pixel.b} * pixel.a;
            sum.a += pixel.a;
        }
        ++_rowsInBlock;
        if (_rowsInBlock == _factor || _rowsRead + _rowsInBlock == _height) Flush();
    }

    Bitmap Take() && { return std::move(_target); }

private:
    struct Sum {
        std::uint64_t r = 0, g = 0, b = 0, a = 0;
    };

    static int Shrunk(int side, int factor) { return (side + factor - 1) / factor; }

    void Flush() {
        // The first row is the top.
        Color32* target = &_target.At(0, _target.Height() - 1 - _rowsRead / _factor);
        for (int x = 0; x < _target.Width(); ++x) {
            const Sum sum = std::exchange(_sums[x], {});
            const std::uint64_t count =
                static_cast<std::uint64_t>(std::min(_factor, _width - x * _factor)) * _rowsInBlock;
            const auto average = [](std::uint64_t total, std::uint64_t count) {
                return static_cast<std::uint8_t>(count == 0 ? 0 : (total + count / 2) / count);
            };
            target[x] = {average(sum.r, sum.a), average(sum.g, sum.a), average(sum.b, sum.a),
                         average(sum.a, count)};
        }
        _rowsRead += _rowsInBlock;
        _rowsInBlock = 0;
    }

    int _width;
    int _height;
    int _factor;
    Bitmap _target;
    std::vector<Sum> _sums;
    int _rowsRead = 0;
    int _rowsInBlock = 0;
};

/// Where libpng reads from and what it decodes into, and how it reports a fault: it cannot unwind through its
/// own frames, so it jumps back to `fault` with the message here. libpng holds its address, so what is
/// decoded stays in memory, not in registers that the jump would restore.
struct PngReading {
    std::string_view bytes;
    std::size_t offset = 0;
    std::jmp_buf fault{};
    char message[200] = "";
    Bitmap bitmap;
    BitmapRedGreen redGreen;
    std::optional<RowShrinker> shrinker;
    std::vector<png_byte> rows;
};

void ReadPngBytes(png_structp png, png_bytep data, std::size_t count) {
    auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
    if (count > reading.bytes.size() - reading.offset) png_error(png, "cut short");
    std::memcpy(data, reading.bytes.data() + reading.offset, count);
    reading.offset += count;
}

[[noreturn]] void OnPngFault(png_structp png, png_const_charp message) {
    auto& reading = *static_cast<PngReading*>(png_get_error_ptr(png));
    std::snprintf(reading.message, sizeof reading.message, "%s", message);
    std::longjmp(reading.fault, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

/// Decodes a PNG a row at a time, as 8-bit red, green, blue and alpha or as red and green alone, into the
/// bitmap, with no whole picture of the decoder's own beside it: for a mask of 400 pieces that would be 29 MB
/// more at the start of a puzzle. Only an interlaced file, whose passes each cover the whole picture, is
/// decoded whole first, and so is refused when it is to be shrunk. A file that ends too soon is damaged:
/// SDL_image's reader would hand the decoder the same bytes again, for ever.
template <class Pixels>
Pixels DecodePng(std::string_view bytes, int longestSide = MaxPictureSide) {
    constexpr bool isRedGreen = std::is_same_v<Pixels, BitmapRedGreen>;
    struct Reader {
        png_structp png = nullptr;
        png_infop info = nullptr;
        ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
    };

    // Nothing made after `setjmp` may need destroying: a jump from inside libpng skips destructors.
    PngReading reading{.bytes = bytes};
    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, OnPngFault, IgnorePngWarning);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.info) throw PictureError("The picture cannot be read: out of memory");
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(reading.fault)) throw PictureError(fmt::format("The picture is damaged: {}", reading.message));

    png_set_read_fn(png, &reading, ReadPngBytes);
    png_read_info(png, info);
    // Palettes, fewer bits and grey become 8-bit red, green and blue, with alpha or none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (isRedGreen)
        png_set_strip_alpha(png);
    else
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    constexpr int channels = isRedGreen ? 3 : 4;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<std::size_t>(width) * channels) png_error(png, "unexpected row layout");
    Pixels& bitmap = [&]() -> Pixels& {
        if constexpr (isRedGreen)
            return reading.redGreen;
        else
            return reading.bitmap;
    }();
    std::vector<png_byte>& rows = reading.rows;
    std::optional<RowShrinker>& shrinker = reading.shrinker;
    if (const int factor = isRedGreen ? 1 : RowShrinker::FactorFor(width, height, longestSide); factor > 1) {
        if (passes > 1) throw PictureError("The picture is interlaced and larger than its use");
        shrinker.emplace(width, height, factor);
    } else {
        bitmap = Pixels(width, height);
    }
    rows.resize(rowBytes * (passes > 1 ? height : 1));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_byte* row = passes > 1 ? &rows[rowBytes * y] : rows.data();
            png_read_row(png, row, nullptr);
            if (pass < passes - 1) continue;
            if (shrinker) {
                shrinker->Add(reinterpret_cast<const Color32*>(row));
                continue;
            }
            // The file's first row is the top.
            auto* target = &bitmap.At(0, height - 1 - y);
            if constexpr (isRedGreen) {
                for (int x = 0; x < width; ++x) target[x] = {row[3 * x], row[3 * x + 1]};
            } else {
                static_assert(sizeof(Color32) == 4);
                std::memcpy(target, row, rowBytes);
            }
        }
    }
    png_read_end(png, nullptr);
    if constexpr (!isRedGreen) {
        if (shrinker) return std::move(*shrinker).Take();
    }
    return std::move(bitmap);
}

/// Where libjpeg reports a fault: as with libpng, it jumps back to `fault` with the message here.
struct JpegFault {
    jpeg_error_mgr manager{};
    std::jmp_buf fault{};
    char message[JMSG_LENGTH_MAX] = "";
};

[[noreturn]] void OnJpegFault(j_common_ptr decoder) {
    auto& fault = *reinterpret_cast<JpegFault*>(decoder->err);
    decoder->err->format_message(decoder, fault.message);
    std::longjmp(fault.fault, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

/// What the decoder of a JPEG that is read smaller than its file may take: a progressive file holds all its
/// coefficients until its last scan, 200 MB for one of 8192 x 8192, however small it is read.
constexpr long LargestJpegWorkspace = 64L << 20;

/// Decodes a JPEG of red, green and blue or of grey a row at a time into the bitmap, as `DecodePng` does: the
/// library's own picture of 3 bytes a pixel would add 7.7 MB for a moment to each large picture. Unset for
/// other colour spaces, which the library does not turn into red, green and blue.
///
/// One longer than `longestSide` has the library scale it down by eighths, which leaves most of the work
/// undone, and what is still too long shrunk by whole blocks.
template <class Pixels>
std::optional<Pixels> DecodeJpegRows(std::string_view bytes, int longestSide = MaxPictureSide) {
    constexpr bool isRedGreen = std::is_same_v<Pixels, BitmapRedGreen>;
    struct Reader {
        jpeg_decompress_struct decoder{};
        JpegFault fault;
        Pixels pixels;
        std::optional<RowShrinker> shrinker;
        std::vector<JSAMPLE> row;
        ~Reader() { jpeg_destroy_decompress(&decoder); }
    };

    // Nothing made after `setjmp` may need destroying: a jump from inside libjpeg skips destructors.
    Reader reader;
    jpeg_decompress_struct& decoder = reader.decoder;
    decoder.err = jpeg_std_error(&reader.fault.manager);
    reader.fault.manager.error_exit = OnJpegFault;
    reader.fault.manager.output_message = IgnoreJpegMessage;
    if (setjmp(reader.fault.fault)) {
        if (reader.fault.manager.msg_code == JERR_NO_BACKING_STORE)
            throw PictureError(
                fmt::format("The picture would take more than {} MB to read at the size of its use",
                            LargestJpegWorkspace >> 20));
        throw PictureError(fmt::format("The picture is damaged: {}", reader.fault.message));
    }

    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder, TRUE);
    if (decoder.jpeg_color_space != JCS_YCbCr && decoder.jpeg_color_space != JCS_RGB &&
        decoder.jpeg_color_space != JCS_GRAYSCALE)
        return std::nullopt;
    decoder.out_color_space = isRedGreen ? JCS_RGB : JCS_EXT_RGBA;
    const auto longest = static_cast<long>(std::max(decoder.image_width, decoder.image_height));
    if (longest > longestSide) {
        constexpr int Eighths = 8;
        decoder.scale_num = static_cast<unsigned>(std::clamp(Eighths * longestSide / longest, 1L, 8L));
        decoder.scale_denom = Eighths;
        decoder.mem->max_memory_to_use = LargestJpegWorkspace;
    }
    jpeg_start_decompress(&decoder);

    const auto width = static_cast<int>(decoder.output_width);
    const auto height = static_cast<int>(decoder.output_height);
    Pixels& pixels = reader.pixels;
    std::optional<RowShrinker>& shrinker = reader.shrinker;
    if (const int factor = isRedGreen ? 1 : RowShrinker::FactorFor(width, height, longestSide); factor > 1)
        shrinker.emplace(width, height, factor);
    else
        pixels = Pixels(width, height);
    if (isRedGreen || shrinker) reader.row.resize(static_cast<std::size_t>(width) * (isRedGreen ? 3 : 4));
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = reader.row.data();
        // The file's first row is the top.
        auto* target =
            shrinker ? nullptr : &pixels.At(0, height - 1 - static_cast<int>(decoder.output_scanline));
        if constexpr (!isRedGreen) {
            static_assert(sizeof(Color32) == 4);
            if (target) row = reinterpret_cast<JSAMPROW>(target);
        }
        jpeg_read_scanlines(&decoder, &row, 1);
        if constexpr (isRedGreen) {
            for (int x = 0; x < width; ++x) target[x] = {row[3 * x], row[3 * x + 1]};
        } else if (shrinker) {
            shrinker->Add(reinterpret_cast<const Color32*>(row));
        }
    }
    jpeg_finish_decompress(&decoder);
    if constexpr (!isRedGreen) {
        if (shrinker) return std::move(*shrinker).Take();
    }
    return std::move(pixels);
}

SDL_RWops WriterTo(std::string& bytes) {
    SDL_RWops writer{};
    writer.hidden.unknown.data1 = &bytes;
    writer.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    return writer;
}

}  // namespace

void RequireSize(int width, int height) {
    if (width < 0 || height < 0)
        throw std::invalid_argument(fmt::format("A bitmap of {} x {}", width, height));
}

Bitmap Bitmap::Crop(const RectInt& block) const {
    RequireInside(block);
    Bitmap part(block.width, block.height);
    if (part.IsEmpty()) return part;
    for (int y = 0; y < block.height; ++y)
        std::copy_n(&At(block.x, block.y + y), block.width, &part.At(0, y));
    return part;
}

void Bitmap::Paste(const Bitmap& block, Vector2Int corner) {
    RequireInside({corner.x, corner.y, block.Width(), block.Height()});
    if (block.IsEmpty()) return;
    for (int y = 0; y < block.Height(); ++y)
        std::copy_n(&block.At(0, y), block.Width(), &At(corner.x, corner.y + y));
}

BitmapRedGreen::BitmapRedGreen(const Bitmap& bitmap) : BitmapRedGreen(bitmap.Width(), bitmap.Height()) {
    std::ranges::transform(bitmap.Pixels(), Pixels().begin(),
                           [](Color32 pixel) { return PixelRedGreen{pixel.r, pixel.g}; });
}

void Bitmap::RequireInside(const RectInt& block) const {
    const bool negative = std::min({block.x, block.y, block.width, block.height}) < 0;
    if (negative || block.width > Width() - block.x || block.height > Height() - block.y) {
        throw std::out_of_range(fmt::format("The block {} x {} at ({}, {}) sticks out of {} x {} pixels",
                                            block.width, block.height, block.x, block.y, Width(), Height()));
    }
}

Bitmap DecodePicture(std::string_view bytes, int longestSide) {
    if (longestSide < 1) throw std::invalid_argument("A picture's longest side must be at least one pixel");
    const Header header = ReadCheckedHeader(bytes);
    if (header.format == PictureFormat::Png) return DecodePng<Bitmap>(bytes, longestSide);
    if (std::optional<Bitmap> bitmap = DecodeJpegRows<Bitmap>(bytes, longestSide)) return std::move(*bitmap);
    // The library decodes these whole.
    if (std::max(header.width, header.height) > static_cast<std::uint32_t>(longestSide))
        throw PictureError("The picture is in colours of print and larger than its use");

    const Surface decoded = DecodeJpeg(bytes);

    // Converted straight into the bitmap: a converted copy beside the two would add a third of the
    // largest moment of a puzzle's start.
    Bitmap bitmap(decoded->w, decoded->h);
    const Surface target(
        SDL_CreateRGBSurfaceWithFormatFrom(bitmap.Pixels().data(), bitmap.Width(), bitmap.Height(), 32,
                                           bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!target || SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(decoded.get(), nullptr, target.get(), nullptr) != 0)
        throw PictureError(fmt::format("The picture cannot be converted: {}", SDL_GetError()));

    // The file's first row is the top.
    for (int y = 0; y < bitmap.Height() / 2; ++y)
        std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + bitmap.Width(),
                         &bitmap.At(0, bitmap.Height() - 1 - y));
    return bitmap;
}

Vector2Int ReadPictureSize(std::string_view bytes) {
    const Header header = ReadCheckedHeader(bytes);
    return {static_cast<int>(header.width), static_cast<int>(header.height)};
}

BitmapRedGreen DecodeRedGreen(std::string_view bytes) {
    if (ReadCheckedHeader(bytes).format == PictureFormat::Png) return DecodePng<BitmapRedGreen>(bytes);
    if (std::optional<BitmapRedGreen> bitmap = DecodeJpegRows<BitmapRedGreen>(bytes))
        return std::move(*bitmap);

    Surface decoded = DecodeJpeg(bytes);
    // Rows are converted one at a time, which a palette does not allow.
    if (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format)) {
        decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!decoded) throw PictureError(fmt::format("The picture cannot be converted: {}", SDL_GetError()));
    }

    BitmapRedGreen bitmap(decoded->w, decoded->h);
    std::vector<Color32> row(static_cast<std::size_t>(bitmap.Width()));
    const int rowBytes = bitmap.Width() * 4;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const char* source = static_cast<const char*>(decoded->pixels) + std::ptrdiff_t{y} * decoded->pitch;
        if (SDL_ConvertPixels(bitmap.Width(), 1, decoded->format->format, source, decoded->pitch,
                              SDL_PIXELFORMAT_RGBA32, row.data(), rowBytes) != 0)
            throw PictureError(fmt::format("The picture cannot be converted: {}", SDL_GetError()));
        // The file's first row is the top.
        PixelRedGreen* target = &bitmap.At(0, bitmap.Height() - 1 - y);
        for (const Color32 pixel : row) *target++ = {pixel.r, pixel.g};
    }
    return bitmap;
}

std::string EncodePng(const Bitmap& bitmap) {
    if (bitmap.IsEmpty()) throw PictureError("A picture without pixels cannot be encoded");
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, bitmap.Width(), bitmap.Height(), 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) throw PictureError(SDL_GetError());
    for (int y = 0; y < bitmap.Height(); ++y)
        std::copy_n(&bitmap.At(0, y), bitmap.Width(), RowOf(*surface, y));

    LoadCodecs();
    std::string bytes;
    SDL_RWops writer = WriterTo(bytes);
    if (IMG_SavePNG_RW(surface.get(), &writer, /*freedst=*/0) != 0) throw PictureError(SDL_GetError());
    return bytes;
}

}  // namespace jigsaw::inline engine
