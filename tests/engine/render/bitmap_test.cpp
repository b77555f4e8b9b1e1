#include "engine/render/bitmap.hpp"

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/task/workers.hpp"
#include "support/canvas_test.hpp"

namespace jigsaw {
namespace {

class Pictures : public RuntimeTest {
protected:
    /// 32 x 16: red above, blue below.
    const std::string jpeg = ReadFile(*Assets::FindFile("pictures/red_over_blue", ".jpg"));
};

TEST_F(Pictures, PngKeepsEveryPixelOnItsWayThroughAWorker) {
    Bitmap bitmap(3, 2, {10, 20, 30, 255});
    bitmap.At(0, 0) = {255, 0, 0, 128};
    bitmap.At(2, 1) = {0, 255, 0, 0};
    EXPECT_EQ(Await(RunOnWorker([bytes = EncodePng(bitmap)] { return DecodePicture(bytes); })), bitmap);
}

TEST_F(Pictures, RedAndGreenAloneAreThoseOfTheWholePicture) {
    // Odd sizes, so that no row is a whole number of words.
    Bitmap translucent(5, 3, {10, 20, 30, 255});
    translucent.At(0, 0) = {255, 1, 2, 128};
    translucent.At(4, 2) = {3, 254, 5, 0};
    for (const std::string& file : {EncodePng(translucent), jpeg}) {
        const BitmapRedGreen decoded = DecodeRedGreen(file);
        EXPECT_EQ(decoded, BitmapRedGreen(DecodePicture(file)));
        EXPECT_EQ(decoded.Size(), DecodePicture(file).Size());
    }
    EXPECT_EQ(DecodeRedGreen(EncodePng(translucent)).At(4, 2), (PixelRedGreen{3, 254}));
    EXPECT_THROW(DecodeRedGreen(jpeg.substr(0, jpeg.size() / 2)), PictureError);
}

TEST_F(Pictures, RowZeroIsTheBottomOfTheFile) {
    const Bitmap bitmap = DecodePicture(jpeg);
    ASSERT_EQ(bitmap.Size(), (Vector2Int{32, 16}));
    EXPECT_THAT(bitmap.At(5, 0), IsColor(0x0000FF, 12));
    EXPECT_THAT(bitmap.At(5, 15), IsColor(0xFF0000, 12));
}

TEST_F(Pictures, AFileWithoutAlphaIsOpaque) {
    const Bitmap bitmap = DecodePicture(jpeg);
    EXPECT_TRUE(std::ranges::all_of(bitmap.Pixels(), [](Color32 pixel) { return pixel.a == 255; }));
}

TEST_F(Pictures, NoCutOrDamagedFilePassesForAPicture) {
    std::string png = EncodePng(DecodePicture(jpeg));
    for (const std::string& file : {jpeg, png}) {
        for (std::size_t length = 0; length < file.size(); ++length)
            EXPECT_THROW(DecodePicture(file.substr(0, length)), PictureError) << length;
    }
    png[png.size() / 2] ^= 1;
    EXPECT_THROW(DecodePicture(png), PictureError);
    EXPECT_THROW(DecodePicture("<html>Not found</html>"), PictureError);

    // A JPEG's start, an unknown marker and a drawing in another format: no other codec may take it up.
    std::string drawing(
        "\xFF\xD8\xFF\xD0\x01\x01<svg width='4' height='4'><rect width='4' height='4'/></svg>");
    drawing.resize(4 + 0x0101, ' ');
    EXPECT_THROW(DecodePicture(drawing + "\xFF\xDA\xFF\xD9"), PictureError);
}

TEST_F(Pictures, AHugeSizeIsRefusedFromTheHeader) {
    std::string hugePng = EncodePng(Bitmap(1, 1));
    hugePng.replace(16, 4, "\x7F\xFF\xFF\xFF");
    std::string hugeJpeg = jpeg;
    hugeJpeg.replace(hugeJpeg.find("\xFF\xC0") + 5, 4, "\xF0\xF0\xF0\xF0");
    for (const std::string& file : {hugePng, hugeJpeg})
        EXPECT_THAT([&] { DecodePicture(file); },
                    testing::ThrowsMessage<PictureError>(testing::HasSubstr("too large")));
}

TEST(Bitmap, BlocksThatStickOutAreRefused) {
    Bitmap bitmap(4, 4);
    bitmap.Paste(Bitmap(2, 2, {1, 2, 3, 4}), {2, 1});
    EXPECT_EQ(bitmap.Crop({2, 1, 2, 2}), Bitmap(2, 2, {1, 2, 3, 4}));
    EXPECT_THROW(bitmap.Paste(Bitmap(2, 2), {3, 0}), std::out_of_range);
    EXPECT_THROW(bitmap.Crop({0, -1, 2, 2}), std::out_of_range);
}

}  // namespace
}  // namespace jigsaw
