/*
 * Builds small scenes, draws them, and checks the pixels, quads or counters that come out. Many
 * tests read colours at chosen points; those on partial redrawing, dragging and kept quads instead
 * compare a renderer or painter that has seen earlier frames with a new one that has not. Others
 * follow a texture through upload, the release of its pixels and its destruction. The canvas and
 * renderer live through a whole test, so the order of changes, frames and drawing is part of what
 * is tested. The cut-out tests add a red table and a mask of two halves to the same setting.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

#include "engine/reflect/assets.hpp"
#include "engine/render/image.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/raycast.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/screen.hpp"
#include "engine/text/text.hpp"
#include "support/canvas_test.hpp"

namespace jigsaw {
namespace {

using Drawing = DrawingTest;
using testing::Not;

// Written as 0xRRGGBB, with no alpha. Black is also what a probe finds where nothing was drawn, so
// it marks the outside of a shape as well as a clear part of it.
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Blue = 0x0000FF;

// One pixel to look at and the colour expected there. y counts upwards, as positions in the scene
// do: a shadow offset of -20 is looked for at a smaller y, and the corners called Top lie near y
// 149.
struct Probe {
    int x;
    int y;
    std::uint32_t color;
};

// The probes sit just inside and outside an edge, so they can be worked out by hand. A round image
// of radius 50 leaves out (62, 62), 54 from the middle, and covers (67, 67), 47 away. A quarter
// filled downwards covers y from 125 to 150, hence white at 126 and black at 123. Two nested
// groups of alpha 0.5 leave a quarter of white, 0x40. Red turned grey gives 0.299 * 255 = 76,
// which is 0x4C. The shadow of a clear image is left out beneath the image itself, so (100, 55)
// stays black.
TEST_F(Drawing, EachLookPutsItsColoursWhereTheyBelong) {
    // Unless a case says otherwise, its object spans 50 to 150 both ways.
    const std::pair<const char*, std::vector<Probe>> cases[] = {
        {"Image: {}", {{50, 50, White}, {149, 149, White}, {49, 100, Black}, {150, 100, Black}}},
        {"Image: {radius: 20}", {{52, 52, Black}, {147, 147, Black}, {50, 100, White}, {58, 58, White}}},
        {"Image: {radius: 20, corners: Top}", {{50, 50, White}, {149, 50, White}, {52, 147, Black}}},
        {"Image: {radius: 20, corners: Left}", {{149, 149, White}, {149, 50, White}, {52, 52, Black}}},
        {"Image: {round: true}", {{62, 62, Black}, {67, 67, White}}},
        {"Image: {radius: 20, outline: {width: 4, color: '#F00'}}",
         {{50, 100, Red}, {53, 100, Red}, {54, 100, White}, {57, 57, Red}, {100, 149, Red}}},
        {"Image: {color: clear, shadow: {blur: 4, offset: [0, -20], color: '#F00'}}",
         {{100, 40, Red}, {100, 20, Black}, {100, 100, Black}, {100, 55, Black}, {100, 155, Black}}},
        {"Image: {gradient: {kind: Linear, from: '#F00', to: '#00F'}}",
         {{100, 149, Red}, {100, 100, 0x800080}, {100, 50, Blue}}},
        {"Image: {gradient: {kind: Radial, from: '#F00', to: '#00F', radius: 0.5}}",
         {{100, 100, Red}, {125, 100, 0x7F0080}, {52, 52, Blue}}},
        {"Image: {color: '#F00', material: {grayscale: true}}", {{100, 100, 0x4C4C4C}}},
        {"Image: {fillAmount: 0.25, fill: Down}", {{100, 126, White}, {100, 123, Black}}},
        {"Image: {fillAmount: 0.25, fill: Clockwise}",
         {{120, 120, White}, {80, 120, Black}, {120, 80, Black}}},
        {"Image: {fillAmount: 0.99, fill: CounterClockwise}", {{100, 70, White}, {101, 148, Black}}},
        {"Image: {round: true, fillAmount: 0.1}", {{55, 100, White}, {55, 135, Black}, {62, 100, Black}}},
        {"Image: {sprite: pictures/red_over_blue}", {{100, 145, Red}, {100, 55, Blue}}},
        {"Image: {sprite: pictures/red_over_blue, material: {grayscale: true}}", {{100, 145, 0x4C4C4C}}},
        {"Image: {sprite: pictures/red_over_blue, preserveAspect: true}",
         {{100, 120, Red}, {100, 130, Black}}},
        {"Image: {sprite: pictures/red_over_blue, fill: Up, fillAmount: 0.3}",
         {{100, 78, Blue}, {100, 82, Black}}},
        {"Image: {sprite: pictures/red_over_blue, mode: Tiled}",
         {{100, 52, Blue}, {100, 63, Red}, {100, 68, Blue}}},
        {"Image: {sprite: pictures/red_over_blue, mode: Sliced, border: [2, 12, 2, 2]}",
         {{100, 52, Blue}, {100, 70, Red}}},
        {"Image: {sprite: pictures/red_over_blue, mode: Sliced, border: [2, 2, 2, 2], fillCenter: false}",
         {{100, 100, Black}, {100, 50, Blue}}},
        {"Image: {sprite: icons/stop, color: '#F00'}", {{76, 76, Red}, {123, 123, Red}, {73, 100, Black}}},
        {"RawImage: {texture: pictures/red_over_blue, radius: 20}", {{52, 52, Black}, {100, 52, Blue}}},
        {"RawImage: {texture: pictures/red_over_blue, uvRect: [0, 0, 1, 0.25]}", {{100, 145, Blue}}},
        {"RawImage: {texture: pictures/red_over_blue, fit: Contain}", {{100, 120, Red}, {100, 130, Black}}},
        {"RawImage: {placeholder: '#F00'}", {{100, 100, Red}}},
        {"Arc: {share: 0.25, thickness: 10}", {{132, 132, White}, {115, 115, Black}, {97, 145, Black}}},
        {"Arc: {share: 0.25, thickness: 10, roundEnds: true}",
         {{132, 132, White}, {97, 145, White}, {67, 132, Black}}},
        {"CanvasGroup: {alpha: 0.5}\nchildren: [{CanvasGroup: {alpha: 0.5}, Image: {}}]",
         {{100, 100, 0x404040}}},
        {"RectMask: {}\nchildren: [{size: 200, Image: {}}]",
         {{50, 50, White}, {49, 100, Black}, {100, 150, Black}}},
    };
    for (const auto& [yaml, probes] : cases) {
        // The size comes first and the look follows on its own line, so a case can also bring
        // top-level keys of its own, such as the children of a group or a mask.
        SceneObject& object = Add(fmt::format("size: 100\n{}", yaml));
        const Bitmap picture = Picture();
        for (const auto& [x, y, color] : probes)
            EXPECT_THAT(picture.At(x, y), IsColor(color, 12)) << yaml << " at " << x << ", " << y;
        // The object must be gone before the next case is drawn, or its pixels would show through
        // wherever that case expects black.
        object.DestroyNow();
    }
}

// A box of 101 pixels around the middle at 100 runs from 49.5 to 150.5, so both end pixels are
// half covered. Made pixel perfect, it gives up pixel 49 and fills pixel 150: it shifts by half a
// pixel and keeps its width of 101.
TEST_F(Drawing, APixelPerfectCanvasKeepsAScaledGraphicOnWholePixels) {
    // Scaled a little, the box's edges fall on the middles of pixels 49 and 150.
    Add("{size: 100, scale: 1.01, Image: {radius: 4}}");
    Bitmap picture = Picture();
    // The wide tolerance of 40 makes these two checks strict: the pixel has to be clearly
    // different from plain black or white, which a half covered one is.
    EXPECT_THAT(picture.At(49, 100), Not(IsColor(Black, 40)));
    EXPECT_THAT(picture.At(150, 100), Not(IsColor(White, 40)));

    canvas.RequireComponent<Canvas>().pixelPerfect = true;
    picture = Picture();
    EXPECT_THAT(picture.At(49, 100), IsColor(Black, 12));
    EXPECT_THAT(picture.At(150, 100), IsColor(White, 12));
}

// The error has to come from Load itself, not from a later attempt to draw the sprite. The
// addresses cover a missing icon, names that are only nearly or partly one, and a missing picture
// outside the icons.
TEST_F(Drawing, AnUnknownIconIsAnErrorOfTheAsset) {
    for (const char* address : {"icons/no_such_icon", "icons/home_", "icons/a", "art/no_such_picture"})
        EXPECT_THROW(Assets::Load<Sprite>(address), std::exception) << address;
}

// Draw tells by its result whether it had anything to do, and the statistics tell how much of the
// screen it touched. A change of tint must cost the dot's own square and not the page behind it.
TEST_F(Drawing, OnlyWhatChangedIsDrawnAgain) {
    Add("Image: {color: page}");
    auto& dot =
        Add("{anchor: bottom_left, position: [10, 20], size: 30, Image: {}}").RequireComponent<Image>();
    // Brings the renderer up to date first; without this frame the Draw below would have the whole
    // new scene to show and could not return false.
    Picture();
    EXPECT_FALSE(renderer.Draw());

    dot.tint = Color::Red;
    EXPECT_TRUE(renderer.Draw());
    EXPECT_EQ(renderer.Stats().redrawn, (RectInt{10, 20, 30, 30}));

    // The probe is the last pixel of the new 300 by 100 screen. Its x lies beyond the old width of
    // 200, so the page must have been laid out and drawn again at the new size.
    Screen::Set(300, 100, 160);
    EXPECT_THAT(Picture().At(299, 99), IsColor(0xFAF7F2));
}

// Moves, turns, reorders and hides overlapping things at random while one renderer keeps its
// picture up to date, then checks that no trace of an earlier state is left. The looks differ in
// how far they reach beyond their boxes: the shadow with its blur and offset draws outside the 60
// pixels of its object.
TEST_F(Drawing, APictureKeptUpByPartsEqualsOneDrawnAfresh) {
    Add("Image: {gradient: {kind: Linear, from: accent, to: reward}}");
    std::vector<SceneObject*> objects;
    for (const char* look :
         {"Image: {color: danger}", "Image: {radius: 9, shadow: {blur: 8, offset: [3, -5]}}",
          "Text: {text: Wag, fontSize: 20}", "Image: {sprite: art/coin}", "Arc: {share: 0.6}"})
        objects.push_back(&Add(fmt::format("size: 60\n{}", look)));

    // A fixed seed makes a failing step come up again on the next run. The order of the calls
    // matters too, since each number taken moves the generator on for the steps after it.
    std::mt19937 random(1);
    const auto within = [&](float limit) { return std::uniform_real_distribution(-limit, limit)(random); };
    for (int step = 0; step < 120; ++step) {
        SceneObject& object = *objects[random() % objects.size()];
        switch (random() % 4) {
            case 0: object.Transform().SetAnchoredPosition({within(90), within(90)}); break;
            // Odd steps turn to some angle and even steps turn back to none, so both slanted and
            // upright edges have to be cleaned up after.
            case 1: object.Transform().SetLocalRotation(step % 2 ? within(180) : 0); break;
            case 2: object.SetAsLastSibling(); break;
            // An odd step shows the object whatever it was, an even one switches it. Hidden
            // objects therefore tend to come back, and the scene does not empty out over the 120
            // steps.
            case 3: object.SetActive(!object.ActiveSelf() || step % 2); break;
        }
        // Taken at every step, although just steps 29, 59, 89 and 119 are compared: the kept
        // picture has to be built up from many partial redraws for an error to pile up in it.
        const Bitmap kept = Picture();
        if (step % 30 != 29) continue;
        // A new renderer has no earlier picture to lean on, so what it draws is the measure for
        // the kept one. The comparison is exact, with no tolerance.
        Renderer fresh;
        fresh.Draw();
        ASSERT_TRUE(kept == fresh.ReadPixels()) << "step " << step;
    }
}

// While one thing is dragged over a scene that rests, the renderer may copy what lies beneath
// instead of drawing it. The test checks both sides: the picture equals a fresh one at each step,
// and the counter shows that copying did take place.
TEST_F(Drawing, WhatLiesBeneathADraggedThingIsCopiedWhileItStaysTheSame) {
    Add("Image: {gradient: {kind: Linear, from: accent, to: reward}}");
    auto& beneath = Add("{size: 120, Image: {radius: 9, shadow: {blur: 8, offset: [3, -5]}}}");
    auto& picture = Add("{size: 80, RawImage: {placeholder: white}}").RequireComponent<RawImage>();
    picture.texture = std::make_shared<Texture>(Bitmap(4, 4, {255, 0, 0, 255}));
    SceneObject& dragged = Add("{size: 40, Image: {radius: 12, color: '#00F', outline: {width: 3}}}");
    Picture();

    // Moves the dragged object to a place that depends on the step, so that every frame has
    // something to draw: step 0 puts it at (-60, 30), step 1 at (-53, 25). Gives true if the kept
    // picture equals a fresh renderer's to the last pixel.
    const auto drag = [&](int step) {
        dragged.Transform().SetAnchoredPosition(Vector2{-60.f + step * 7, 30.f - step * 5});
        const Bitmap kept = Picture();
        Renderer fresh;
        fresh.Draw();
        return kept == fresh.ReadPixels();
    };
    // The first two frames tell that the rest stays; the third keeps its picture.
    for (int step = 0; step < 3; ++step) ASSERT_TRUE(drag(step)) << step;
    // Of the scene's parts only the dragged one is missing from the seven, since it moves and has
    // to be drawn itself.
    EXPECT_EQ(renderer.Stats().kept, 7)
        << "the page, the box's shadow in four strips, the box and the picture";

    // Whatever changes beneath is drawn at once, and stays so.
    const std::function<void()> changes[] = {
        [&] { beneath.Transform().SetAnchoredPosition({4, -3}); },
        [&] { picture.texture->SetPixels(Bitmap(2, 4, {0, 255, 0, 255}), {2, 0}); },
        [&] { beneath.SetActive(false); },
        [&] { Screen::Set(180, 200, 160); },
    };
    // Carries on from one change to the next, so that the drag goes on without jumping back. The
    // four changes take steps 4 to 19.
    int step = 4;
    for (const auto& change : changes) {
        change();
        // The first of the four frames must show the change at once; the others give the renderer
        // the frames it needs to find the scene at rest again. The count after them is above zero
        // only if copying has resumed.
        for (const int end = step + 4; step < end; ++step) ASSERT_TRUE(drag(step)) << step;
        EXPECT_GT(renderer.Stats().kept, 0) << step;
    }
}

// One image goes through the whole life of a texture, and each picture must show the latest state
// without the image being told of it. The image fills the canvas of 200, so each of the 4 columns
// is 50 pixels wide.
TEST_F(Drawing, ATextureThatIsEditedReplacedOrDestroyedShowsAtOnce) {
    auto& image = Add("RawImage: {placeholder: white}").RequireComponent<RawImage>();
    image.texture = std::make_shared<Texture>(Bitmap(4, 4, {255, 0, 0, 255}));
    EXPECT_THAT(Picture().At(10, 10), IsColor(Red));

    // Replaces the right half alone, from column 2 on, which shows from x 100. The probe at 10
    // then makes sure that the left half was not touched.
    image.texture->SetPixels(Bitmap(2, 4, {0, 0, 255, 255}), {2, 0});
    EXPECT_THAT(Picture().At(190, 10), IsColor(Blue));
    EXPECT_THAT(Picture().At(10, 10), IsColor(Red));

    // Blue at alpha 128 over the black canvas comes out as 0x80. Were anything of the red texture
    // left beneath, it would show through here.
    image.texture = std::make_shared<Texture>(Bitmap(4, 4, {0, 0, 255, 128}));
    EXPECT_THAT(Picture().At(10, 10), IsColor(0x000080));

    // The image still points at the texture, so this is a texture destroyed while in use: the
    // image falls back to its placeholder and does not vanish.
    image.texture->Destroy();
    EXPECT_THAT(Picture().At(10, 10), IsColor(White));
}

// Once uploaded, the texture gives up its own pixels but keeps its size, and the renderer's copy
// is all that is left to draw from. It can then no longer be edited, nor shown by a renderer that
// has no copy.
TEST_F(Drawing, APictureThatLetsGoOfItsPixelsOnceDrawnKeepsShowing) {
    auto& image = Add("RawImage: {placeholder: white}").RequireComponent<RawImage>();
    const auto texture = std::make_shared<Texture>(Bitmap(4, 4, {255, 0, 0, 255}));
    texture->ReleasePixelsOnUpload();
    image.texture = texture;
    EXPECT_THAT(Picture().At(100, 100), IsColor(Red));
    EXPECT_TRUE(texture->IsReleased());
    EXPECT_TRUE(texture->Pixels().IsEmpty());
    EXPECT_EQ(texture->Size(), (Vector2Int{4, 4}));

    // Drawn anew from the renderer's copy.
    image.Transform().SetAnchoredPosition({5, 0});
    EXPECT_THAT(Picture().At(100, 100), IsColor(Red));
    EXPECT_THROW(texture->SetPixels(Bitmap(1, 1), {}), std::logic_error);

    // This renderer never had the pixels and cannot get them any more. It must not throw, but
    // report one error that says so.
    Renderer another;
    another.Draw();
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("let go")));

    // Destroying the texture also ends the use of the renderer's copy, which would otherwise go on
    // showing red.
    texture->Destroy();
    EXPECT_THAT(Picture().At(100, 100), IsColor(White));
}

/// What the process holds in memory now, in megabytes.
double HeldMegabytes() {
#if __has_feature(address_sanitizer)
    // The address sanitizer keeps freed memory back for a while, so count what is still allocated.
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    // The first two numbers of statm are the whole and the resident size, both in pages: 25600
    // resident pages of 4096 bytes make 100 megabytes. If the file can't be read both stay 0, and
    // the test below then fails instead of passing by chance, as 0 is not less than -8.
    std::ifstream statm("/proc/self/statm");
    double size = 0;
    double resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
#endif
}

TEST_F(Drawing, TheDriversCopyOfAPictureGoesWithItNotAtTheNextDraw) {
    // 16 MB in the graphics driver, which draws on the processor here, in this process.
    auto& image = Add("RawImage: {placeholder: white}").RequireComponent<RawImage>();
    // 2048 * 2048 pixels of 4 bytes are the 16 MB. Smaller levels are turned off so that they add
    // nothing to it.
    auto texture = std::make_shared<Texture>(Bitmap(2048, 2048, {255, 0, 0, 255}), "large", Mipmaps::Off);
    // Has the texture drop its own 16 MB at the upload. What is freed after the measurement can
    // then be put down to the driver's copy.
    texture->ReleasePixelsOnUpload();
    image.texture = texture;
    EXPECT_THAT(Picture().At(100, 100), IsColor(Red));
    Frames();
    const double drawn = HeldMegabytes();

    // A window that draws nothing, such as a minimised one, still lets go of the pictures of a page it
    // leaves.
    image.texture = nullptr;
    // Both references have to go, the image's and this one, for the texture to be destroyed. The
    // memory is measured before anything is drawn, since a draw could do the freeing and hide that
    // it came late.
    texture.reset();
    // Asks for half of the 16 MB, which leaves room for whatever else the process takes or gives
    // back meanwhile.
    EXPECT_LT(HeldMegabytes(), drawn - 8);
    EXPECT_THAT(Picture().At(100, 100), IsColor(White));
}

TEST(TextureCopies, HearOfATextureDestroyedOnTheMainThreadOnceAndOfNoneElsewhere) {
    // Stands in for a renderer and writes down which textures it is told to let go of. It copies
    // the name, because the texture may be gone when the list is read.
    struct Heard final : TextureCopies {
        void LetGo(const Texture& texture) override { names.push_back(texture.name); }
        std::vector<std::string> names;
    };
    const auto heard = std::make_shared<Heard>();
    // Gives a texture that counts as uploaded to the listener, held by the caller alone, so that
    // resetting the caller's pointer destroys it.
    const auto uploaded = [&](std::string name) {
        auto texture = std::make_shared<Texture>(Bitmap(2, 2), std::move(name));
        texture->OnUploaded(heard);
        return texture;
    };

    auto dropped = uploaded("dropped");
    dropped.reset();
    auto destroyed = uploaded("destroyed");
    // Told once by Destroy; the reset that follows must not tell it a second time.
    destroyed->Destroy();
    destroyed.reset();
    // Graphics calls are the main thread's: a copy of one that a worker let go of waits for the next sweep.
    auto onWorker = uploaded("on a worker");
    // Joined at once, so the texture is gone before the list is checked, and its absence there is
    // no matter of timing.
    std::thread([&] { onWorker.reset(); }).join();
    // A renderer may go first.
    auto outlived = uploaded("outlived");
    auto renderer = std::make_shared<Heard>();
    // The texture was first handed to the other listener. As its name is not expected in that
    // list, the later call has to take the earlier one's place, and the end of the new listener
    // must leave nothing for the texture to call.
    outlived->OnUploaded(renderer);
    renderer.reset();
    outlived.reset();

    EXPECT_THAT(heard->names, testing::ElementsAre("dropped", "destroyed"));
}

// The source has a blue of 77 in one row and an alpha of 128 in the other. Both are lost in the
// two-channel bitmap, so the rows show as pure red and as green at full strength.
TEST_F(Drawing, APictureOfRedAndGreenShowsThemOverNoBlue) {
    auto& image = Add("RawImage: {placeholder: white}").RequireComponent<RawImage>();
    // Three pixels wide, so that a row is no whole number of words.
    Bitmap pixels(3, 2, {255, 0, 77, 255});
    for (int x = 0; x < 3; ++x) pixels.At(x, 1) = {0, 255, 0, 128};
    image.texture = std::make_shared<Texture>(BitmapRedGreen(pixels), "red_green", Mipmaps::Off);
    // There are no full-colour pixels to read back, even before the first draw, yet the red
    // channel can still be asked for.
    EXPECT_TRUE(image.texture->Pixels().IsEmpty());
    EXPECT_EQ(image.texture->RedAt(2, 1), 0);
    const Bitmap shown = Picture();
    // One probe in each of the three columns, which are about 67 pixels wide. Rows read at a wrong
    // width would shift colours between them.
    for (const int x : {10, 100, 190}) {
        EXPECT_THAT(shown.At(x, 10), IsColor(Red)) << x;
        EXPECT_THAT(shown.At(x, 190), IsColor(0x00FF00)) << x;
    }
    EXPECT_THROW(image.texture->SetPixels(Bitmap(1, 1), {}), std::logic_error);
}

// A texture 400 wide shown at 50 is made 8 times smaller, which is three halvings. Stripes of red
// and blue then average to 0x800080, where picking single pixels would give one of the two
// colours. The sizes of 301 by 201 cannot be halved evenly, so there the exact mixture is tested
// at several points.
TEST_F(Drawing, APictureDrawnSmallShowsItsSmallerLevelsAsTheDriverWouldMakeThem) {
    // Columns of one pixel show as one colour or the other where no smaller level was made.
    const auto stripes = [](Vector2Int size, Color32 even, Color32 odd) {
        Bitmap pixels(size.x, size.y);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) pixels.At(x, y) = x % 2 ? odd : even;
        return pixels;
    };
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    Bitmap halves = stripes({301, 201}, red, red);
    // Columns 0 to 149 stay red and 150 to 300 turn blue. At about 6 columns to a pixel the border
    // falls near x 100, so pixels 99 and 100 hold the mixed colours.
    halves.Paste(Bitmap(151, 201, blue), {150, 0});
    const std::tuple<const char*, std::shared_ptr<Texture>, std::vector<Probe>> cases[] = {
        {"colours", std::make_shared<Texture>(stripes({400, 400}, red, blue)), {{80, 100, 0x800080}}},
        // Premultiplied before it is made smaller: the colour of clear pixels does not bleed in.
        {"clear", std::make_shared<Texture>(stripes({400, 400}, red, {0, 255, 0, 0})), {{80, 100, 0x800000}}},
        {"red and green",
         std::make_shared<Texture>(BitmapRedGreen(stripes({400, 400}, red, {0, 0, 0, 255}))),
         {{80, 100, 0x800000}}},
        // Odd sides are filtered between pixels, which the stripes beat against as they do in the driver's.
        {"odd stripes",
         std::make_shared<Texture>(stripes({301, 201}, red, blue)),
         {{76, 100, 0x790087}, {91, 100, 0x2C00D4}, {100, 100, 0x0300FD}, {113, 100, 0x4500BA}}},
        {"odd halves",
         std::make_shared<Texture>(halves),
         {{91, 100, Red}, {99, 100, 0xDF0020}, {100, 100, 0x2000DF}, {101, 120, Blue}}},
    };
    for (const auto& [name, texture, probes] : cases) {
        SceneObject& object = Add("size: 50\nRawImage: {placeholder: white}");
        object.RequireComponent<RawImage>().texture = texture;
        const Bitmap picture = Picture();
        for (const auto& [x, y, color] : probes)
            EXPECT_THAT(picture.At(x, y), IsColor(color)) << name << " at " << x << ", " << y;
        object.DestroyNow();
    }
}

// Glyphs share an atlas that begins anew when it is full. Text that was drawn before must then get
// its glyphs again, and not whatever has since been put in their old place.
TEST_F(Drawing, TextSurvivesTheAtlasStartingOver) {
    auto& text = Add("Text: {text: Puzzle, fontSize: 40, color: white}").RequireComponent<Text>();
    const Bitmap before = Picture();
    // Without any white pixel, two empty pictures would pass the comparison at the end.
    ASSERT_THAT(before.Pixels(), testing::Contains(Color32{255, 255, 255, 255}));

    text.SetText("W");
    // Eighty sizes of one large letter crowd the atlas. Each is drawn, so that its glyph is really
    // needed.
    for (float size = 300; size < 380; ++size) {
        text.SetFontSize(size);
        renderer.Draw();
    }
    text.SetText("Puzzle");
    text.SetFontSize(40);
    EXPECT_TRUE(Picture() == before);
}

// The burst of 5 and 0.52 seconds at 20 a second, 10 whole particles, make 15. The burst rises at
// 60 a second and so stands 31 above the middle, at y 131. Stop ends the making of new particles
// and leaves the living ones; the youngest is dead by 1.52 seconds, and the second look comes at
// 1.62.
TEST_F(Drawing, ParticlesLiveOutTheirTimeAfterStop) {
    auto& emitter = Add("{size: 0, ParticleEmitter: {burst: 5, rate: 20, lifetime: [1, 1], speed: [60, 60], "
                        "angle: [90, 90]}}")
                        .RequireComponent<ParticleEmitter>();
    emitter.Play();
    Seconds(0.52);
    emitter.Stop();
    EXPECT_EQ(emitter.Count(), 15);
    EXPECT_THAT(Picture().At(100, 131), IsColor(White));

    Seconds(1.1);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_THAT(Picture().At(100, 131), IsColor(Black));
}

/// Darkens the mesh by its colour, and says so in a shared log.
struct Darken final : MeshEffect {
    // The log is held by reference, so several effects on one object write into the same string,
    // and it must outlive their use.
    Darken(std::string& log, char name, Color color) : log(log), name(name), color(color) {}

    void ModifyMesh(std::span<Vertex> vertices) override {
        log += name;
        for (Vertex& vertex : vertices) vertex.color *= color;
    }

    std::string& log;
    char name;
    Color color;
};

/// The quads of the scene as it is, from a painter that may remember earlier frames.
DrawList PaintedBy(Painter& painter) {
    // Collects the graphics afresh each time and leaves all memory to the painter. Calling this
    // twice with one painter therefore tests what it kept, and calling it with a new one gives the
    // plain result.
    std::vector<PlacedGraphic> placed;
    CollectGraphics(placed);
    DrawList quads;
    painter.PaintScene(placed, quads);
    return quads;
}

TEST_F(Drawing, MeshEffectsShapeTheMeshInTheirOrderAsTheyComeGoAndSwitch) {
    std::string log;
    SceneObject& object = Add("Image: {}");
    // Uses a new painter each time, so that the mesh is made and the effects run on every call.
    // One corner is enough to look at, since the effects colour all vertices alike.
    const auto paint = [&] {
        Painter painter;
        log.clear();
        const DrawList quads = PaintedBy(painter);
        EXPECT_EQ(quads.size(), 1);
        return quads.empty() ? Color32{} : quads[0].corners[2].color;
    };
    EXPECT_EQ(paint(), Color32::From(Color::White));

    // Each comes after the graphic, once the object has found its first effect or none.
    auto& half = object.AddComponent<Darken>(log, 'h', Color{0.5f, 1, 1});
    EXPECT_EQ(paint(), Color32::From({0.5f, 1, 1}));
    EXPECT_EQ(log, "h");
    // Multiplied colours come out the same in either order, so the colour shows that both effects
    // ran and only the log shows which came first.
    auto& quarter = object.AddComponent<Darken>(log, 'q', Color{1, 0.25f, 1});
    EXPECT_EQ(paint(), Color32::From({0.5f, 0.25f, 1}));
    EXPECT_EQ(log, "hq");

    half.SetEnabled(false);
    EXPECT_EQ(paint(), Color32::From({1, 0.25f, 1}));
    EXPECT_EQ(log, "q");
    // The first effect gone, the next one takes its place.
    half.SetEnabled(true);
    half.Destroy();
    // Destroy takes hold as frames pass, so they have to run before painting; otherwise the log
    // could still name the removed effect.
    Frames();
    EXPECT_EQ(paint(), Color32::From({1, 0.25f, 1}));
    EXPECT_EQ(log, "q");

    quarter.Destroy();
    // Added while the removal of the last effect is still pending: the object must end up with the
    // new one alone, and not be left as one without effects.
    object.AddComponent<Darken>(log, 't', Color{1, 1, 0.1f});
    Frames();
    EXPECT_EQ(paint(), Color32::From({1, 1, 0.1f}));
    EXPECT_EQ(log, "t");
}

/// White cut-outs on red, from a mask with two halves of a square that meet along a slanting cut.
class Cutouts : public DrawingTest {
protected:
    // Points the mesh's second texture coordinates at one half of the mask. For half 0 they run
    // from 8 / 160 = 0.05 to 0.45, for half 1 from 0.55 to 0.95, and upwards from 0.1 to 0.9.
    // These are exactly the 64 by 64 blocks that the constructor fills at (8, 8) and (88, 8).
    struct MaskHalf final : MeshEffect {
        explicit MaskHalf(int half) : half(half) {}

        void ModifyMesh(std::span<Vertex> vertices) override {
            const Rect uv{(half * 80 + 8) / 160.f, 0.1f, 0.4f, 0.8f};
            for (Vertex& vertex : vertices) vertex.uv1 = uv.PointAt(vertex.uv1);
        }

        int half;
    };

    Cutouts() {
        // Red 0 around the blocks means outside, and the margin of 8 pixels keeps the filtering at
        // a block's edge from reaching into the other one.
        Bitmap mask(160, 80, {0, 128, 0, 255});
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Red crosses 0.5 where x is 24 + y / 4, so the cut leans from x 24 in the first
                // row to nearly 40 in the last. The division by 1.41 makes the edge soft over less
                // than two pixels.
                const Color32 left = Color32::From({0.5f + (24 + y * 0.25f - x) / 1.41f, 0.5f, 0});
                mask.At(8 + x, 8 + y) = left;
                // The exact complement, so that the two halves add up to 255 at every pixel and
                // meet without overlap.
                mask.At(88 + x, 8 + y).r = 255 - left.r;
            }
        }
        material.SetTexture("_MaskTex", std::make_shared<Texture>(mask));
        Add("Image: {color: '#F00'}");
    }

    // Both halves are placed in the middle of the canvas by default, so two of the same size make
    // up one whole square.
    RawImage& AddHalf(int half, float size = 100) {
        SceneObject& object = SceneObject::Create("cutout", &canvas);
        object.Transform().SetSize({size, size});
        object.AddComponent<MaskHalf>(half);
        auto& image = object.AddComponent<RawImage>();
        image.texture = picture;
        // A copy for each cut-out, so that a test can change one without changing the others or
        // the fixture's own material.
        image.material = std::make_shared<Material>(material);
        return image;
    }

    Material material;
    std::shared_ptr<Texture> picture = std::make_shared<Texture>(Bitmap(2, 2, {200, 200, 200, 255}));
};

TEST_F(Cutouts, MeetInAFineSeamThatLetsNoTableThrough) {
    for (const float size : {30.f, 64.f, 190.f}) {
        RawImage& left = AddHalf(0, size);
        // With the left half alone the table must still show on the right. This proves that the
        // mask cuts at all, before the seam is looked at.
        EXPECT_THAT(Picture().At(100 + size / 3, 100), IsColor(Red));
        RawImage& right = AddHalf(1, size);

        // One row through the middle, 2 pixels short of the square at each end so that its soft
        // outer edge is left out. For size 30 it runs from x 87 to 112.
        const Bitmap row = Picture().Crop({102 - int(size / 2), 100, int(size) - 4, 1});
        // The cut-outs are grey, with red equal to blue, while the table is pure red. Red that
        // exceeds blue is therefore table showing through the cut.
        for (const Color32 pixel : row.Pixels()) EXPECT_LE(pixel.r - pixel.b, 8) << size;
        // The grey is 200, so less than 190 is the darker line of the seam: it has to be there,
        // yet be no wider than 3 pixels at any of the sizes.
        const auto seam = std::ranges::count_if(row.Pixels(), [](Color32 pixel) { return pixel.b < 190; });
        EXPECT_THAT(seam, testing::AllOf(testing::Ge(1), testing::Le(3))) << size;
        left.Object().DestroyNow();
        right.Object().DestroyNow();
    }
}

TEST_F(Cutouts, AFlashLightsOnlyItsOwnCutout) {
    AddHalf(0).material->SetFloat("_EffectAmount", 0.5f);
    AddHalf(1);
    // Half an effect takes the grey halfway to white: 200 + 0.5 * 55 is about 228, or 0xE4. The
    // other half stays at 200, 0xC8.
    EXPECT_THAT(Picture().At(70, 100), IsColor(0xE4E4E4));
    EXPECT_THAT(Picture().At(130, 100), IsColor(0xC8C8C8));
    EXPECT_THROW(material.SetFloat("_EffectAmout", 1), std::invalid_argument);
}

// The square spans 50 to 150. The shadow falls downwards, so the table is darker at y 44 and
// untouched at 156. The probe at x 95 lies in the left half close to the cut, where the right
// half's shadow would land if it were drawn over its neighbour.
TEST_F(Cutouts, ALiftedGroupShadesTheTableButNotItself) {
    AddHalf(0).lift = 1;
    AddHalf(1).lift = 1;
    const Bitmap shown = Picture();
    EXPECT_LT(shown.At(75, 44).r, 170);
    EXPECT_THAT(shown.At(75, 156), IsColor(Red));
    EXPECT_THAT(shown.At(95, 100), IsColor(0xC8C8C8));
}

TEST_F(Cutouts, AMaskOfRedAndGreenAloneLooksTheSame) {
    AddHalf(0).lift = 1;
    AddHalf(1, 60).material->SetFloat("_EffectAmount", 0.5f);
    const Bitmap whole = Picture();

    for (SceneObject* cutout : canvas.Children()) {
        // The table is an Image and has no RawImage, so it is passed over. The mask's blue is 0
        // throughout, so no blue is lost in the smaller format.
        if (auto* image = cutout->GetComponent<RawImage>(); image && image->material)
            image->material->mask = std::make_shared<Texture>(BitmapRedGreen(material.mask->Pixels()));
    }
    Renderer fresh;
    fresh.Draw();
    EXPECT_TRUE(fresh.ReadPixels() == whole);
}

// The changes build on each other and are not undone, so their order counts: the cut-out destroyed
// in one of them must not be touched by a later one.
TEST_F(Cutouts, APainterThatKeepsLastFramesQuadsPaintsAsAFreshOne) {
    auto& text = Add("Text: {text: Puzzle, fontSize: 40, color: white, wrap: false, ellipsis: false}")
                     .RequireComponent<Text>();
    RawImage& lifted = AddHalf(0, 60);
    RawImage& resting = AddHalf(1, 50);
    resting.lift = RawImage::Resting;
    RawImage& flat = AddHalf(0, 40);
    flat.Transform().SetAnchoredPosition({-50, 40});
    lifted.lift = 1;
    Painter kept;
    // Gives the painter a first frame to remember, so that even the change called nothing is
    // tested against kept quads.
    PaintedBy(kept);
    // Where the first shadow's stamp lies on the atlas: a glyph is white, a shadow black.
    const auto shadowStamp = [&] {
        const DrawList quads = PaintedBy(kept);
        const auto isShadow = [](const DrawQuad& quad) {
            return quad.state.shading == Shading::Textured && quad.corners[0].color.r == 0;
        };
        const auto found = std::ranges::find_if(quads, isShadow);
        if (found == quads.end()) return std::pair<Texture*, Rect>{};
        return std::pair{found->state.texture, Rect::FromMinMax(found->corners[0].uv, found->corners[2].uv)};
    };
    // Set within the last change, just before the atlas is filled up, and compared after the loop.
    // This proves that the kept painter really had to deal with a stamp that moved.
    std::pair<Texture*, Rect> stampBefore;

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"moved", [&] { lifted.Transform().SetAnchoredPosition({20, -10}); }},
        {"turned", [&] { resting.Transform().SetLocalRotation(10); }},
        {"lifted and laid down", [&] { std::swap(lifted.lift, resting.lift); }},
        {"flashed in place", [&] { lifted.material->effectAmount = 0.7f; }},
        {"bevelled", [&] { resting.material->bevel = 0.9f; }},
        {"seamed", [&] { lifted.material->seam = 0.2f; }},
        {"another mask", [&] { lifted.material->mask = std::make_shared<Texture>(material.mask->Pixels()); }},
        {"another picture",
         [&] { resting.texture = std::make_shared<Texture>(Bitmap(4, 4, {90, 200, 40, 255})); }},
        {"faded", [&] { flat.color = Color::White.WithAlpha(0.5f); }},
        {"tinted", [&] { resting.tint = Color::Red; }},
        {"grey", [&] { lifted.material->grayscale = true; }},
        {"a group's alpha", [&] { flat.Object().AddComponent<CanvasGroup>().alpha = 0.3f; }},
        {"clipped", [&] { canvas.AddComponent<RectMask>().margin = {-60, -70}; }},
        {"another part of the mask", [&] { lifted.Object().RequireComponent<MaskHalf>().half = 1; }},
        {"reordered", [&] { flat.Object().SetAsFirstSibling(); }},
        {"one gone", [&] { resting.Object().DestroyNow(); }},
        {"the stamps started over",
         [&] {
             stampBefore = shadowStamp();
             // A second painter does the filling, so the kept one learns of the new atlas only
             // when it next paints.
             Painter churn;
             text.SetText("W");
             for (float size = 300; size < 380; ++size) {
                 text.SetFontSize(size);
                 PaintedBy(churn);
             }
             text.Object().DestroyNow();
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        Frames();
        Painter fresh;
        const DrawList expected = PaintedBy(fresh);
        EXPECT_TRUE(PaintedBy(kept) == expected) << name;
        // Painted twice on purpose: the first time brings the kept quads up to date, the second
        // reuses what that left behind, with nothing changed in between.
        EXPECT_TRUE(PaintedBy(kept) == expected) << name << ", again";
    }
    // The shadow's stamp did move when the atlas started over.
    EXPECT_NE(shadowStamp(), stampBefore);
}

// The cut-outs differ in effect and lift and each has its own material, yet must be drawn in
// common batches. The table and the cut-outs make 401 quads; passing 700 takes the shadows of the
// 333 that are lifted or resting.
TEST_F(Cutouts, FourHundredWithTheirOwnMaterialsTakeAFewDrawCalls) {
    for (int i = 0; i < 400; ++i) {
        RawImage& image = AddHalf(i % 2, 10);
        // A grid of 20 by 20, 9 apart, from -90 to 81 both ways. The row comes from a whole-number
        // division, done before the multiplication by 9.
        image.Transform().SetAnchoredPosition({i % 20 * 9.f - 90, i / 20 * 9.f - 90});
        image.material->effectAmount = i / 400.f;
        image.lift = i >= 200 ? 1 : i % 3 ? RawImage::Resting : 0;
    }
    Picture();
    EXPECT_GT(renderer.Stats().quads, 700);
    EXPECT_EQ(renderer.Stats().drawCalls, 5);
}

}  // namespace
}  // namespace jigsaw
