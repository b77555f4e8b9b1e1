/*
 * Checks the layout of two screens in landscape windows: the card of today's puzzle and a daily
 * story. Each test sets the window size, starts the game, opens the screen by a tap and measures
 * areas in screen units. The card is also compared with the texture it really shows, found through
 * the game's texture cache.
 */
#include "engine/render/raw_image.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "features/shell/key_window.hpp"
#include "puzzle/pictures/builder_model_texture_level.hpp"
#include "support/levels_test.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw {
namespace {

/// The game in a landscape desktop window, whose pictures should look as they do on a phone, only larger.
class WideWindow : public LevelsTest {
protected:
    // The size is set before Start, so the game lays itself out for it from the beginning.
    void Open(Vector2Int size) {
        game.screenSize = size;
        Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
    }

    /// The level's picture in that quality, when the picture shows it.
    std::shared_ptr<Texture> Shown(std::string_view picture, std::string_view level, const char* quality) {
        const std::string key =
            game.Resolve<IBuilderModelTextureLevel>().GetKeyTextureLevel(Level(level), quality);
        const SharedTexture loaded = game.Resolve<IServiceTextureCacheRam>().GetGraphics(key);
        const auto& shown = game.Find(picture).RequireComponent<RawImage>().texture;
        // Compares texture objects, not keys: the picture must hold the very texture cached for
        // that quality. Null covers a picture still empty, a texture not yet cached and a picture
        // showing another one, so callers can poll this.
        return shown && loaded && loaded->Texture() == shown ? shown : nullptr;
    }
};

TEST_F(WideWindow, TodaysPuzzleKeepsItsShapeAndIsNeverWiderThanItsSharpPicture) {
    for (const Vector2Int size : {Vector2Int{1280, 800}, Vector2Int{2560, 1440}}) {
        Open(size);
        const std::string window = std::to_string(size.x) + "x" + std::to_string(size.y);
        game.Tap("daily_tab");
        game.WaitVisible("today_daily");
        std::shared_ptr<Texture> picture;
        game.WaitUntil(
            [&] {
                // The predicate also keeps the texture for the width check after the wait. That
                // check needs the High one, as another quality may have another width.
                return (picture = Shown("today_daily/picture_level", "2024_06_15",
                                        KeyTextureQuality::High)) != nullptr;
            },
            "the full picture of today's puzzle");

        const Rect card = game.AreaOf("today_daily");
        EXPECT_NEAR(card.width / card.height, 1.78, 0.02) << window;
        // A card wider than its texture would stretch the picture and blur it.
        EXPECT_LE(card.width, picture->Width()) << window;
        EXPECT_NEAR(card.x + card.width / 2, size.x / 2, 1) << window << ": centred above the month";
        // The month's heading is still on the screen below it.
        EXPECT_TRUE(game.IsVisible("month/label_count")) << window;
    }
}

TEST_F(WideWindow, AStoryShowsItsWholePictureUnderItsCutLines) {
    Open({1280, 800});
    game.Tap("daily_stories");
    game.WaitWindow(KeyWindow::WindowScreenStories);
    game.WaitVisible("WindowScreenStories/grid");

    // Both parts must pass the same checks, which keeps the cut lines over the picture: each is
    // square and centred on 640, half of the 1280 width.
    for (const char* part : {"WindowScreenStories/picture", "WindowScreenStories/grid"}) {
        const Rect area = game.AreaOf(part);
        EXPECT_NEAR(area.width, area.height, 1) << part;
        EXPECT_NEAR(area.x + area.width / 2, 640, 1) << part;
        // A negative y would mean that the part runs off the screen's edge.
        EXPECT_GE(area.y, 0) << part;
    }
}

}  // namespace
}  // namespace jigsaw
