/*
 * Compresses a bitmap in memory with libjpeg, handing it over one row at a time.
 */
#include "support/jpeg_file.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace jigsaw {

std::string EncodeJpeg(const Bitmap& bitmap, bool grey) {
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    // Null makes libjpeg allocate the buffer itself; destroying the encoder does not free it, so
    // it is freed below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(bitmap.Width());
    encoder.image_height = static_cast<JDIMENSION>(bitmap.Height());
    encoder.input_components = grey ? 1 : 4;
    encoder.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_RGBA;
    // Needs `in_color_space` set before, and overwrites the quality, which therefore comes after.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 90, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<JSAMPLE> row;
    // JPEG rows run from the top, so the bitmap's last row goes first: a height of 3 gives 2, 1,
    // 0.
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        row.clear();
        for (int x = 0; x < bitmap.Width(); ++x) {
            const Color32 pixel = bitmap.At(x, y);
            if (grey)
                row.push_back(pixel.r);
            else
                row.insert(row.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    // `buffer` and `size` are final only after this.
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace jigsaw
