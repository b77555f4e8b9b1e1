#include "engine/host/window_place.hpp"

#include "engine/host/preferences.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

TEST(PlaceOnDisplays, KeepsAWindowOnADisplayAndBringsBackOneThatIsNot) {
    // A laptop's screen with a panel along its top, and a taller display to its right.
    const std::vector<RectInt> displays = {{0, 32, 1920, 1048}, {1920, 0, 1080, 1920}};
    struct Case {
        RectInt window;
        RectInt placed;
    };
    const std::vector<Case> cases = {
        {{100, 50, 900, 700}, {100, 50, 900, 700}},
        {{2000, 100, 900, 1600}, {2000, 100, 900, 1600}},
        // Over the edge between the two: onto the one that holds more of it.
        {{1700, 100, 540, 960}, {1920, 100, 540, 960}},
        // Under the panel, and over the bottom.
        {{50, 0, 540, 960}, {50, 32, 540, 960}},
        {{50, 900, 540, 960}, {50, 120, 540, 960}},
        // Taller than the display that it is on.
        {{100, 50, 540, 1200}, {100, 32, 540, 1048}},
        // On a display that has gone, to the right of them or far above.
        {{3500, 200, 900, 700}, {2010, 610, 900, 700}},
        {{-5000, -5000, 540, 960}, {690, 76, 540, 960}},
    };
    for (const auto& [window, placed] : cases) {
        SCOPED_TRACE(testing::PrintToString(window));
        EXPECT_EQ(PlaceOnDisplays(window, displays), placed);
    }
    EXPECT_EQ(PlaceOnDisplays({-5000, 0, 10, 10}, {}), (RectInt{-5000, 0, 10, 10}));
}

TEST(FitInto, KeepsASizeThatTheRoomHoldsAndShrinksOneItDoesNotToItsShape) {
    struct Case {
        Vector2Int size;
        Vector2Int room;
        Vector2Int fitted;
    };
    const std::vector<Case> cases = {
        {{1920, 1080}, {1920, 1080}, {1920, 1080}},
        {{540, 960}, {1920, 1080}, {540, 960}},
        {{2400, 1200}, {1920, 1080}, {1920, 960}},
        {{1000, 3000}, {1920, 1080}, {360, 1080}},
        // The frame of a window manager leaves less room than the screen; no pixel may be over.
        {{1920, 1080}, {1918, 1055}, {1875, 1055}},
        {{1001, 1000}, {1000, 1000}, {1000, 999}},
    };
    for (const auto& [size, room, fitted] : cases) {
        SCOPED_TRACE(testing::PrintToString(size));
        EXPECT_EQ(FitInto(size, room), fitted);
    }
}

using WindowPlaceTest = EngineTest;

TEST_F(WindowPlaceTest, IsKeptAcrossARunAndABadOneIsNone) {
    EXPECT_EQ(WindowPlace::Remembered(), std::nullopt);
    const WindowPlace place{.bounds = {100, 50, 900, 700}, .fullscreen = true};
    place.Remember();
    engine.Restart();
    EXPECT_EQ(WindowPlace::Remembered(), place);

    for (const char* kept :
         {"{\"bounds\": 3}", "{\"bounds\": {\"x\": 5, \"width\": 0, \"height\": 10}}", "[["}) {
        Preferences::SetString("Window", kept);
        EXPECT_EQ(WindowPlace::Remembered(), std::nullopt) << kept;
    }
    EXPECT_THAT(log.TakeErrors(), testing::SizeIs(3));
}

}  // namespace
}  // namespace jigsaw
