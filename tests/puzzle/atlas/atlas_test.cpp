/*
 * Checks the geometry behind a cut picture and the loading of cuttings. The grid and crop tests
 * call their strategies directly with plain numbers and no running game. The loading tests start
 * the game, resolve an atlas provider from a container, load an atlas by id and then load its mask
 * textures as a separate step. They pass the test object as the holder of what is loaded, which is
 * how sharing between holders can be checked.
 */
#include "puzzle/atlas/atlas.hpp"

#include <cmath>

#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "puzzle/pictures/picture_fit.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

TEST(GridStrategies, NeighboursComeInAFixedOrderAndNeverWrapAround) {
    const StrategyAdjacentIndexesGrid grid({.sizeGrid{3, 3}});
    // The order is above, below, right, left, with indexes counted along the rows from the bottom.
    // For 4 in a grid three wide that gives 4+3, 4-3, 4+1 and 4-1. A side without a neighbour is
    // left out, so positions in the list don't tell the direction.
    EXPECT_THAT(grid.GetAdjacentIndexes(4), ElementsAre(7, 1, 5, 3));
    EXPECT_THAT(grid.GetAdjacentIndexes(2), ElementsAre(5, 1));
    EXPECT_THAT(grid.GetAdjacentIndexes(6), ElementsAre(3, 7));
    for (int index = 0; index < 9; ++index) {
        EXPECT_EQ(grid.IsBorderPuzzle(index), index != 4) << index;
        // The locked pieces are the four corners, which in a 3 by 3 grid are the even indexes
        // other than the centre.
        EXPECT_EQ(grid.IsLockedBorderPuzzle(index), index != 4 && index % 2 == 0) << index;
    }

    // Wider than high: the rows are the short side.
    const StrategyAdjacentIndexesGrid wide({.sizeGrid{3, 2}});
    EXPECT_THAT(wide.GetAdjacentIndexes(0), ElementsAre(3, 1));
    EXPECT_THAT(wide.GetAdjacentIndexes(4), ElementsAre(1, 5, 3));
    for (int index = 0; index < 6; ++index) {
        // With two rows each piece touches the top or the bottom, so all six are border pieces,
        // and only the middle column, 1 and 4, has no corner.
        EXPECT_TRUE(wide.IsBorderPuzzle(index)) << index;
        EXPECT_EQ(wide.IsLockedBorderPuzzle(index), index != 1 && index != 4) << index;
    }

    const StrategyAdjacentIndexesGrid single({.sizeGrid{1, 1}});
    EXPECT_THAT(single.GetAdjacentIndexes(0), testing::IsEmpty());
    EXPECT_TRUE(single.IsBorderPuzzle(0));
    EXPECT_TRUE(single.IsLockedBorderPuzzle(0));
}

TEST(GridStrategies, APieceRestsInViewAndItsGroupInsideThePicture) {
    struct Case {
        float position;
        bool strongBind;
        float expected;
        Rect viewport = {};
        float groupToTheRight = 0;
    };
    // Cells of 0.25 have their centres at 0.125, 0.375, 0.625 and 0.875. A strong bind goes to the
    // nearest centre. The first two cases lie halfway between centres, and both go to 0.625: 1.5
    // and 2.5 cells from the first centre both round to the even 2.
    const StrategyAlignedPositionGrid grid({{4, 4}, {0.25f, 0.25f}});
    for (const Case& test : std::vector<Case>{{0.5f, true, 0.625f},
                                              {0.75f, true, 0.625f},
                                              {0.5f, false, 0.5f},
                                              {-3, false, 0.125f},
                                              {3, true, 0.875f},
                                              {0.8f, false, 0.5f, {0, 0, 0.5f, 0}},
                                              {0.8f, false, 0.375f, {0.6f, 0, 0.4f, 1}, 0.5f},
                                              {0.05f, false, 0.125f},
                                              {0.375f, true, 0.375f},
                                              // A group as wide as the picture has one place.
                                              {0.9f, true, 0.125f, {}, 0.75f}}) {
        // Only x varies. The viewport limits the piece's centre, so 0.8 comes back to 0.5 in a
        // view that ends there. The picture's limit for the group wins over the view: a group
        // reaching 0.5 further right may have its piece no further than 0.875 - 0.5 = 0.375,
        // although that view starts at 0.6.
        const Vector2 aligned = grid.GetAlignedPosition({test.position, 0.5f}, {}, {test.groupToTheRight, 0},
                                                        test.viewport, test.strongBind);
        EXPECT_FLOAT_EQ(aligned.x, test.expected) << test.position;
    }
}

// Why the creation queue refuses a picture shorter than 64 pixels either way: one a pixel thin would show a
// part of no size, and size the board by it.
TEST(PictureFit, APictureAPixelThinWouldShowNothing) {
    // At the mask's shape of 3 to 2, a width of 1 calls for a height of 0.67, which becomes 0 in
    // whole pixels. The aspect ratio then divides by that zero and isn't finite.
    const RectInt shown = ServiceFitTextureToMask::GenerateSubImageRect({1, 400}, {1500, 1000});
    EXPECT_EQ(shown.height, 0);
    const ContainerLevelPicture thin{std::make_shared<Texture>(Bitmap(1, 400), "thin"), shown};
    EXPECT_FALSE(std::isfinite(thin.AspectRatio));
}

TEST(PictureFit, TheShownPartHasTheMasksShapeAndStaysOnTheTexture) {
    EXPECT_EQ(ServiceFitTextureToMask::GenerateSubImageRect({512, 512}, {1440, 1440}),
              (RectInt{0, 0, 512, 512}));
    // The largest part with the mask's shape is taken from the middle. Here it is 800 wide, and
    // the spare 201 pixels leave an offset of 100.5, cut to 100.
    EXPECT_EQ(ServiceFitTextureToMask::GenerateSubImageRect({1001, 800}, {1024, 1024}),
              (RectInt{100, 0, 800, 800}));
    EXPECT_EQ(ServiceFitTextureToMask::GenerateSubImageRect({1200, 1600}, {1024, 1024}),
              (RectInt{0, 200, 1200, 1200}));
    // A mask half as wide as high keeps the full height of 1200 and takes 600 of the width,
    // starting at (1600 - 600) / 2 = 500.
    EXPECT_EQ(ServiceFitTextureToMask::GenerateSubImageRect({1600, 1200}, {600, 1200}),
              (RectInt{500, 0, 600, 1200}));

    const ContainerLevelPicture wide{std::make_shared<Texture>(Bitmap(16, 12), "wide"),
                                     ServiceFitTextureToMask::GenerateSubImageRect({16, 12}, {1024, 1024})};
    EXPECT_EQ(wide.AspectRatio, 1);
    // The shown part is 12 by 12 and starts at x 2. The relative offset is measured in the shown
    // part's size, hence 2/12, while texture rectangles are measured in the whole width, hence
    // 2/16 = 0.125 and 12/16 = 0.75 below.
    EXPECT_EQ(wide.OffsetRelative, (Vector2{2.0f / 12, 0}));
    EXPECT_EQ(wide.ToTextureRect({0, 0, 1, 1}), (Rect{0.125f, 0, 0.75f, 1}));
    // The x comes from 0.125 + 0.5 * 0.75 = 0.5 and the width from 0.5 * 0.75 = 0.375. The height
    // is shown whole, so y passes through unchanged.
    EXPECT_EQ(wide.ToTextureRect({0.5f, 0.5f, 0.5f, 0.25f}), (Rect{0.5f, 0.5f, 0.375f, 0.25f}));
}

TEST_F(GameTest, EveryCuttingLoadsWithItsPiecesCoveringWhatTheirMasksDo) {
    game.Start();
    const auto& provider = game.Resolve<IProviderAtlasPuzzle>();
    WindowSystemResources& resources = WindowSystemResources::Current();
    for (const AtlasInfo& info : provider.GetContainersAtlases().at(0)->Atlases()) {
        const auto atlas = provider.LoadAtlasPuzzle(info.id, this);
        ASSERT_EQ(atlas->CountPuzzles(), info.CountPieces());
        for (const Resource& masks : atlas->TexturesMasks()) {
            // Loading an atlas must leave its masks unloaded. This has to be asked before
            // LoadMaskTexture() below, which loads them for the same holder.
            EXPECT_FALSE(resources.IsLoaded(this, masks)) << "the pieces' views load them, " << info.id;
            const auto texture = LoadMaskTexture(this, masks);
            ASSERT_TRUE(texture && texture->IsRedGreen()) << info.id;
            // Decoded a row at a time, as the whole picture decodes.
            EXPECT_TRUE(texture->RedGreenPixels() == BitmapRedGreen(DecodePicture(ReadFile(
                                                         *Assets::FindFile(masks.GetAddress(), ".png")))))
                << info.id;
        }
        for (const ModelPuzzleCellRaw& cell : atlas->Cells()) {
            // The relative rectangle must lead back to the exact pixels. Both corners are compared
            // after rounding, so an error in the size shows up as well as one in the position.
            EXPECT_EQ(RoundToInt(cell.RectRelative().Min() * atlas->ImageSize()), cell.pixelRect.Min());
            EXPECT_EQ(RoundToInt(cell.RectRelative().Max() * atlas->ImageSize()), cell.pixelRect.Max());
        }
    }
    EXPECT_THROW(provider.LoadAtlasPuzzle("CLASSIC_16", this), std::invalid_argument);
}

TEST_F(GameTest, TheFirstEntryOfACuttingIsLoadedAndItsMasksAreShared) {
    game.Start();
    Container container;
    // A container of its own, filled from another catalogue, keeps this provider apart from the
    // one the running game uses.
    InstallerAtlasPuzzle::Install(container,
                                  Resource::Catalog("cuttings/repeated", Resource::ObjectType::DataAsset));
    const auto& provider = container.Resolve<IProviderAtlasPuzzle>();
    const auto catalogues = provider.GetContainersAtlases();
    ASSERT_THAT(catalogues, ElementsAre(&container.Resolve<IContainerAtlasInfo>()));
    EXPECT_EQ(provider.GetContainersAtlases(), catalogues);
    EXPECT_EQ(catalogues[0]->TypeCutting(), "classic");

    const auto atlas = provider.LoadAtlasPuzzle("classic_16", this);
    // The id asked for selects a catalogue entry, while the atlas reports the id in its own data.
    // The two differ here, which shows which entry was taken.
    EXPECT_EQ(atlas->Id(), "classic_36");
    EXPECT_EQ(atlas->CountPuzzles(), 36);
    EXPECT_EQ(atlas->SizeCellBase(), atlas->Cells().at(0).sizeCellRelative);
    const Resource& masks = atlas->TexturesMasks().at(0);
    const auto texture = LoadMaskTexture(this, masks);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->RedGreenPixels(), BitmapRedGreen(Assets::Load<Texture>(masks.GetAddress())->Pixels()));

    // Another holder shares the masks that are loaded.
    const int other = 0;
    // The holder is just an address, so a local int will do. Equal pointers mean that the second
    // load made no new texture.
    EXPECT_EQ(LoadMaskTexture(&other, masks), texture);
    // Ids are matched by exact case: classic_16 loads above, while Classic_16 throws.
    EXPECT_THROW(provider.LoadAtlasPuzzle("Classic_16", this), std::invalid_argument);
}

}  // namespace
}  // namespace jigsaw
