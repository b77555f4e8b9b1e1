/*
 * Checks the pixel arithmetic that fits a picture to a mask, brightens its border, rounds its
 * corners and turns pixel blocks into texture shares. The tests use small bitmaps of one grey,
 * with a single marked pixel where a shift has to be traced, and compare chosen pixels with values
 * worked out by hand. Work on a TextureContainer stays in its own copy until Apply, while an
 * expanded picture owns its texture until Dispose hands it to the destroy service.
 */
#include "puzzle/pictures/picture_pixels.hpp"

#include <gmock/gmock.h>

#include <vector>

#include "app/destroy/service_destroy.hpp"

namespace jigsaw {
namespace {

constexpr Color32 Grey{100, 100, 100, 255};

// Keeps whatever is queued instead of destroying it, so a test can check which object was handed
// over. Direct destruction is ignored.
struct DestroyQueue final : IServiceDestroy {
    void QueueDestroy(EngineObject object) override { queued.push_back(std::move(object)); }
    void Destroy(const EngineObject&) override {}

    std::vector<EngineObject> queued;
};

TEST(PicturePixels, AWideLowPictureIsCroppedAndPaddedAboutItsCentre) {
    Bitmap wide(9, 2, Grey);
    wide.At(2, 0).r = 7;

    // Across, (4 - 9) / 2 becomes -2, so source column 2 lands in column 0. Upwards, (6 - 2) / 2 =
    // 2, so the two source rows fill rows 2 and 3, and the rows on either side are transparent.
    const Bitmap result = ImageEditorFunctions::SetImgSizeToMaskSize(4, 6, Texture(wide))->Pixels();

    EXPECT_EQ(result.Size(), (Vector2Int{4, 6}));
    EXPECT_EQ(result.At(0, 2).r, 7);
    EXPECT_EQ(result.At(3, 3), Grey);
    EXPECT_EQ(result.At(0, 1).a, 0);
    EXPECT_EQ(result.At(0, 4).a, 0);
}

TEST(PicturePixels, HalfAnOddDifferenceIsRoundedTowardsZeroOnBothSides) {
    Bitmap wide(5, 2, Grey);
    wide.At(0, 0).r = 7;
    EXPECT_EQ(ImageEditorFunctions::SetImgSizeToMaskSize(4, 2, Texture(wide))->Pixels().At(0, 0).r, 7)
        << "one column more is read from the first";

    // The difference of 3 halves to 1, so the picture covers 1 to 2 on both axes, with one empty
    // line before it and two after.
    const Bitmap padded =
        ImageEditorFunctions::SetImgSizeToMaskSize(5, 5, Texture(Bitmap(2, 2, Grey)))->Pixels();
    EXPECT_EQ(padded.At(1, 1), Grey);
    EXPECT_EQ(padded.At(2, 2), Grey);
    EXPECT_EQ(padded.At(0, 0).a, 0);
    EXPECT_EQ(padded.At(3, 3).a, 0);
}

TEST(PicturePixels, WithoutRoundingTheStripsCoverTheBorderAndShadeItsCornersTwice) {
    TextureContainer container(std::make_shared<Texture>(Bitmap(6, 6, Color32{10, 10, 10, 10}), "square"));
    // The arguments are a border of 1, a radius of 0 and a scale of 2. An edge pixel is doubled
    // once, 10 to 20, and a corner lies in two strips, 10 to 20 to 40. Alpha is scaled too.
    RoundEffectDrawer::MakeColorImageBorder(container, 1, 0, 2);
    EXPECT_EQ(container.GetPixelAt(0, 0), (Color32{40, 40, 40, 40}));
    EXPECT_EQ(container.GetPixelAt(5, 5).r, 40);
    EXPECT_EQ(container.GetPixelAt(3, 0).r, 20);
    EXPECT_EQ(container.GetPixelAt(0, 3).r, 20);
    EXPECT_EQ(container.GetPixelAt(3, 3).r, 10);
}

TEST(PicturePixels, TheExpandedPictureHasABrightBorderAndFourRoundCorners) {
    const Texture image(Bitmap(40, 40, Grey), "sea");
    ConfigPuzzleImageBorder border;
    border.borderSize = 2;
    border.roundRadius = 6;
    border.colorScale = 3;
    DestroyQueue destroy;

    auto picture = ServiceFitTextureToMask(border, destroy).ExpandImageToMask(image, {30, 20});

    EXPECT_EQ(picture.Texture->name, "generated_sea");
    EXPECT_EQ(picture.PixelRect, (RectInt{0, 0, 30, 20}));
    EXPECT_EQ(picture.AspectRatio, 1.5f);
    const Bitmap& pixels = picture.Texture->Pixels();
    EXPECT_EQ(pixels.At(15, 10), Grey);
    // 100 * 3 exceeds the range and is held at 255. With a border of 2, rows 0 and 1 and columns
    // 28 and 29 belong to it.
    EXPECT_EQ(pixels.At(15, 1).r, 255);
    EXPECT_EQ(pixels.At(28, 10).r, 255);
    EXPECT_EQ(pixels.At(5, 5), Grey);
    // Near a round corner the brightening is partial, 125 and 150 here instead of the full 255,
    // while the corner pixels themselves become transparent.
    EXPECT_EQ(pixels.At(3, 5).r, 125);
    EXPECT_EQ(pixels.At(0, 5), (Color32{150, 150, 150, 255}));
    for (const auto [x, y] : {Vector2Int{0, 0}, {29, 0}, {0, 19}, {29, 19}}) EXPECT_EQ(pixels.At(x, y).a, 0);

    // It owns its texture, which it gives up to be destroyed.
    const std::shared_ptr<Texture> texture = picture.Texture;
    picture.Dispose();
    EXPECT_FALSE(picture.Texture);
    // The next line reads the first entry, so the test has to stop here if the queue is empty.
    ASSERT_EQ(destroy.queued.size(), 1u);
    EXPECT_EQ(std::get<std::shared_ptr<Texture>>(destroy.queued[0]), texture);
}

TEST(PicturePixels, AWorkingCopyReachesItsTextureOnlyWhenApplied) {
    const auto texture = std::make_shared<Texture>(Bitmap(3, 2, Grey), "copy");
    TextureContainer container(texture);
    // Index is y * width + x, here 1 * 3 + 1 = 4. Contains tests that index against the 6 pixels:
    // (3, 0) is 3 and inside, (0, 2) is 6 and outside, (-1, 0) is negative.
    EXPECT_EQ(container.PosToIndex(1, 1), 4);
    // A column beyond the width is one of the next row.
    EXPECT_TRUE(container.Contains(3, 0));
    EXPECT_FALSE(container.Contains(0, 2));
    EXPECT_FALSE(container.Contains(-1, 0));

    container.FillColor({1, 2, 3, 4});
    container.SetPixelAt(2, 1, {9, 9, 9, 9});
    EXPECT_EQ(texture->Pixels().At(2, 1), Grey);
    container.Apply();
    EXPECT_EQ(texture->Pixels().At(2, 1), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(texture->Pixels().At(0, 0), (Color32{1, 2, 3, 4}));
    container.SetName("renamed");
    EXPECT_EQ(texture->name, "renamed");
}

TEST(PicturePixels, ABlockIsGivenAsSharesOfItsTextureAndNoTextureIsRefused) {
    const Texture image(Bitmap(40, 20, Grey), "sea");
    // Position and size are divided by the texture's size: 10 / 40 and 5 / 20 give 0.25, 20 / 40
    // and 10 / 20 give 0.5.
    const Rect uv = TextureHelper::GenerateTextureUV(&image, {10, 5, 20, 10});
    EXPECT_EQ(uv, Rect::FromPositionSize({0.25f, 0.25f}, {0.5f, 0.5f}));
    EXPECT_EQ(TextureHelper::GenerateTextureUV(image.Size(), {10, 5, 20, 10}), uv);
    EXPECT_THROW(TextureHelper::GenerateTextureUV(nullptr, {0, 0, 1, 1}), std::invalid_argument);
}

TEST(PicturePixels, ChannelsAreMultipliedUpTo255AlphaTooAndTriplesCompareByTheFirstThenTheThird) {
    Color32 color{200, 100, 0, 128};
    ColorsUtil::MultiplyByValue(color, 2);
    EXPECT_EQ(color, (Color32{255, 200, 0, 255}));
    ColorsUtil::MultiplyByValue(color, 0.5f);
    // 255 * 0.5 = 127.5 is cut to 127, not rounded up.
    EXPECT_EQ(color, (Color32{127, 100, 0, 127}));

    using Triple = std::tuple<float, float, float>;
    const struct {
        Triple one, two;
        int order;
    } cases[] = {{{1, 5, 2}, {1, 9, 3}, 1}, {{2, 0, 0}, {1, 0, 0}, -1}, {{1, 7, 3}, {1, 0, 3}, 0}};
    // The order is descending: the larger first value gives -1, and with equal first values the
    // smaller third gives 1. The middle values differ in two cases without any effect.
    for (const auto& [one, two, order] : cases) EXPECT_EQ(ColorsUtil::Compare(one, two), order);
}

}  // namespace
}  // namespace jigsaw
