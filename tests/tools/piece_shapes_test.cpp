/*
 * Checks the cutting of a picture from single border curves, through the pixel pass and the
 * shading, to the packed atlas and its YAML description. Most cases build a small puzzle from a
 * Cutting, whose curves, puzzle settings and random source feed the generator, and then probe
 * chosen pixels. Coordinates have y growing upwards, so row 0 is the bottom of the picture. In a
 * piece's pixels, red holds the coverage and green the relief, with 0.5 meaning flat. The last
 * case pins the shipped shapes by hash.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "piece_shapes/atlas.hpp"
#include "piece_shapes/curve_generator.hpp"
#include "piece_shapes/pixel_processor.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Cutting Small{3, 60, 7};

PuzzleImage Generate(const Cutting& cutting) {
    return PuzzleGenerator().GeneratePuzzles(cutting.Puzzle(), cutting.Shading(), cutting.Random());
}

// Takes a picture position and moves it into the piece's own rectangle, where pixels lie row by
// row. Outside the rectangle it returns Clear, so callers can add up all pieces at one position
// without testing which of them reach it.
Color ColorAt(const PuzzlePiece& piece, Vector2Int inPicture) {
    const auto [x, y] = inPicture - piece.PlaceImage;
    const bool isInside = x >= 0 && y >= 0 && x < piece.Size.x && y < piece.Size.y;
    return isInside ? piece.Pixels[x + y * piece.Size.x] : Color::Clear;
}

TEST(PieceShapes, TabFollowsItsDrawsAndJoinsTheCorners) {
    int draws = 0;
    // Only the first draw differs from the middle value 0.5. The counter is captured by reference,
    // so it can be read after the path is made.
    RandomSource random = [&] { return draws++ == 0 ? 0.9 : 0.5; };
    const QuadraticBezierPath path = GeneratorPuzzleLockCurvePath().GeneratePath({0, 0}, {240, 0}, random);

    // The number of draws is part of the result: with a shared seeded source, one draw more or
    // less would shift the values handed to whatever is generated next.
    EXPECT_EQ(draws, 12);
    EXPECT_EQ(path.Curves().size(), 9);
    EXPECT_EQ(path.GetValue(0), Vector2(0, 0));
    EXPECT_EQ(path.GetValue(1), Vector2(240, 0));
    // The top control point is 60 high and its neighbours 40.
    EXPECT_LT(Distance(path.GetValue(0.5f), {120, 55}), 0.001f);
    // The curve passes x = 120 at height 55, so 30 lies under it and 60 over it. Under a path
    // running left to right the side is positive.
    EXPECT_GT(path.GetSide({120, 30})->Side, 0);
    EXPECT_LT(path.GetSide({120, 60})->Side, 0);
}

TEST(PieceShapes, ASideIsAlwaysThatOfThePointAskedAboutWhateverTheOtherWorkersAsk) {
    // A path with only a start point has no curves, so it has no side: GetSide returns an empty
    // optional, while SideOf throws.
    EXPECT_FALSE(QuadraticBezierPath({0, 0}).GetSide({1, 1}));
    EXPECT_THROW(SideOf(QuadraticBezierPath({0, 0}), {1, 1}), std::out_of_range);
    // A cell walk that meets such a side stops there, rather than reading a side that is not there.
    CurveGrid grid({1, 1}, 10);
    grid.AddVerticalBorder(GeneratorCurveGrid::GenerateLine({0, 0}, {0, 10}), 0, 0);
    grid.AddVerticalBorder(GeneratorCurveGrid::GenerateLine({10, 0}, {10, 10}), 0, 1);
    grid.AddHorizontalBorder(GeneratorCurveGrid::GenerateLine({0, 0}, {10, 0}), 0, 0);
    // Three borders of the cell are proper lines and the fourth is a bare start point, so the walk
    // can only fail on that one.
    grid.AddHorizontalBorder(QuadraticBezierPath({0, 0}), 1, 0);
    EXPECT_THAT([&] { grid.FindCellInfo({5, 5}); },
                ThrowsMessage<std::out_of_range>(HasSubstr("without curves")));

    QuadraticBezierPath line({0, 0});
    line.AddEnd({100, 0});
    ASSERT_EQ(line.Curves().size(), 2u);
    const Vector2 below{50, -10};
    const Vector2 above{50, 10};
    EXPECT_GT(SideOf(line, below).Side, 0);
    // The repeated question, followed by one about the opposite point, would expose an answer that
    // depends on an earlier call.
    EXPECT_GT(SideOf(line, below).Side, 0);
    EXPECT_LT(SideOf(line, above).Side, 0);

    // Both threads query the same path with opposite expected answers, so a result leaking between
    // them is counted as wrong. The counter is atomic because both may raise it, and the joins
    // must come before it is read and before the captured locals go away.
    std::atomic<int> wrong = 0;
    const auto ask = [&](Vector2 point, bool isBelow) {
        for (int i = 0; i < 20'000; ++i) {
            if ((SideOf(line, point).Side > 0) != isBelow) ++wrong;
        }
    };
    std::thread first(ask, below, true);
    std::thread second(ask, above, false);
    first.join();
    second.join();
    EXPECT_EQ(wrong, 0);
}

TEST(PieceShapes, ClosedFormFindsTheNearestPointAllAroundACurve) {
    // The second curve is straight and evenly spaced, so its squared term vanishes: 0 - 2 * 10 +
    // 20 = 0. The third starts with two equal points, so its speed at the start is zero. Both are
    // edge cases for a closed formula.
    const QuadraticBezierCurve curves[] = {
        {{0, 0}, {10, 20}, {20, 0}},  // The points around its centre of curvature are the delicate ones.
        {{0, 0}, {10, 10}, {20, 20}},
        {{0, 0}, {0, 0}, {20, 5}},
    };
    for (const QuadraticBezierCurve& curve : curves) {
        for (float y = -2; y < 14; y += 0.25f) {
            for (float x = -2; x < 16; x += 0.5f) {
                float sampled = Infinity;
                for (int i = 0; i <= 400; ++i) {
                    sampled =
                        std::min(sampled, Distance({x, y}, curve.GetValue(static_cast<float>(i) / 400)));
                }
                // The tolerance covers the gaps between samples. The fastest stretch is at the
                // ends of the first curve, with speed 2 * |(10, 20)|, about 44.7, so samples lie
                // at most 0.112 apart and the nearest one is off by at most 0.056.
                ASSERT_NEAR(std::sqrt(curve.GetSqrDistance({x, y})), sampled, 0.06) << x << ", " << y;
            }
        }
    }
}

TEST(PieceShapes, DerivedPieceSizeIsEvenAndFits) {
    // The tighter direction decides: 100 / 4 = 25 and 80 / 3 is over 26, so 25 is lowered to the
    // even 24, giving 4 * 24 by 3 * 24. Next, 66 / 3 = 22 is already even. In the last case 1
    // would drop to 0, which is refused.
    EXPECT_EQ(PuzzleGenerationContext({{4, 3}, {100, 80}}, {}).ResultImageSize, Vector2Int(96, 72));
    EXPECT_EQ(PuzzleGenerationContext({{4, 3}, {200, 66}}, {}).PuzzleSize, 22);
    EXPECT_THROW(PuzzleGenerationContext({{4, 3}, {4, 3}}, {}), std::invalid_argument);
}

TEST(PieceShapes, MasksCoverThePictureExactlyOnceWithSoftEdges) {
    const PuzzleImage image = Generate(Small);
    int blended = 0;
    for (int y = 1; y < image.Resolution.y - 1; ++y) {
        for (int x = 1; x < image.Resolution.x - 1; ++x) {
            // Where four pieces meet, only two of them can share a pixel.
            const bool isAtCorner = (x + 2) % Small.pieceSize < 5 && (y + 2) % Small.pieceSize < 5;
            float sum = 0;
            for (const PuzzlePiece& piece : image.Pieces) {
                const float coverage = ColorAt(piece, {x, y}).r;
                sum += coverage;
                // Counting only shares above one half counts a pixel blended between two pieces
                // once, for the piece with the larger share.
                blended += coverage > 0.5f && coverage < 1;
                // With a piece size of 60 the corner zone spans 58 to 62 around a seam. Only the
                // neighbour comparison is skipped there; the sum must still be 1.
                if (isAtCorner) continue;
                // A pixel given to the wrong piece would stand out from the one beside it.
                ASSERT_LT(std::abs(coverage - ColorAt(piece, {x - 1, y}).r), 0.75f) << x << ", " << y;
            }
            ASSERT_NEAR(sum, 1, 1e-6) << x << ", " << y;
        }
    }
    // Three by three pieces share 6 upright and 6 level borders, so this asks for more than one
    // blended pixel per pixel of border length, 720 in all.
    EXPECT_GT(blended, 12 * Small.pieceSize);
}

TEST(PieceShapes, ReliefIsLitFromTheTopLeft) {
    // A single piece has only outer edges, so the four probes hit its top, left, bottom and right
    // sides, and the last its flat middle.
    const PuzzlePiece piece = Generate({1, 100, 1}).Pieces.at(0);
    EXPECT_GT(ColorAt(piece, {50, 99}).g, 0.7f);
    EXPECT_GT(ColorAt(piece, {0, 50}).g, 0.7f);
    EXPECT_LT(ColorAt(piece, {50, 0}).g, 0.3f);
    EXPECT_LT(ColorAt(piece, {99, 50}).g, 0.3f);
    EXPECT_EQ(ColorAt(piece, {50, 50}).g, 0.5f);
}

TEST(PieceShapes, ThreadsChangeNoPixelAndNoPieceRectangle) {
    const CurveGrid grid = Small.Curves();
    PuzzleGenerationContext threaded(Small.Puzzle(), {.threadSplit = 7});
    PuzzlePixelProcessor processor;
    processor.ProcessPixels(threaded, grid, threaded.GenerateConfig);

    // One processor serves pass after pass; the second runs its range on this thread alone.
    PuzzleGenerationContext single(Small.Puzzle(), {});
    // A separate context takes this pass, so the processor has been used again while single stays
    // untouched until the direct call fills it.
    PuzzleGenerationContext unused(Small.Puzzle(), single.GenerateConfig);
    processor.ProcessPixels(unused, grid, unused.GenerateConfig);
    const Vector2Int size = single.ResultImageSize;
    processor.CalculatePixelsIndexes(0, size.x * size.y, size, single, grid);
    EXPECT_EQ(threaded.PixelCellIndexes, single.PixelCellIndexes);
    for (std::size_t index = 0; index < single.PuzzleGenerateInfo().size(); ++index) {
        EXPECT_EQ(threaded.PuzzleGenerateInfo()[index].ToString(),
                  single.PuzzleGenerateInfo()[index].ToString())
            << index;
    }
}

TEST(PieceShapes, FrameCornersAndOverlayAreOptional) {
    const auto shade = [](const PuzzleGenerateConfig& config) {
        PuzzleGenerationContext context({.sizePieces = {2, 1}, .pieceSize = 90}, config);
        // Shade is called directly, without cutting out pieces, so the per-pixel values can be
        // read from the context. The fixed seed keeps the probed positions repeatable.
        PuzzleGenerator().Shade(context, SeededRandomSource(1));
        return context;
    };

    const auto rounded = shade({.isGenerateRoundCorner = true, .isGenerateBorder = true});
    EXPECT_EQ(rounded.GetPixelInfo(3, 3).Alpha, 0);
    EXPECT_EQ(rounded.GetPixelInfo(8, 8).Alpha, 1);
    EXPECT_GT(rounded.GetPixelInfo(6, 83).Bump, 0.7f);
    // The picture is 180 by 90, so x = 90 is the seam between the two pieces and gets the overlay,
    // while x = 45 is plain outer edge and does not.
    EXPECT_EQ(rounded.GetPixelInfo(90, 0).ColorOverlay, 1);
    EXPECT_EQ(rounded.GetPixelInfo(45, 0).ColorOverlay, 0);

    const auto framed = shade({.isGenerateRoundCorner = true, .isGeneratePerimeterBorder = true});
    // The frame covers rows 0 to 19 and ends at 20. On the far sides, (160, 70) is again 19 from
    // the last column and row, 179 and 89, so it is still frame.
    EXPECT_EQ(framed.GetPixelInfo(45, 19).Bump, 0.25f);
    EXPECT_EQ(framed.GetPixelInfo(45, 20).Bump, 0.5f);
    // This pixel is 8 from both far edges, like (8, 8) above, but here it is cut away: the framed
    // picture has wider round corners.
    EXPECT_EQ(framed.GetPixelInfo(171, 81).Alpha, 0);
    EXPECT_EQ(framed.GetPixelInfo(160, 70).Bump, 0.25f);
}

TEST(PieceShapes, ErrorInThePixelPassFailsTheGeneration) {
    // Two cells of 60 reach only 120 of the 180 pixels, so pixels beyond that belong to no cell.
    // The exception must reach the caller of ProcessPixels, wherever it was raised.
    const CurveGrid tooSmall = Cutting{2, Small.pieceSize, 1}.Curves();
    PuzzleGenerationContext context(Small.Puzzle(), {});
    EXPECT_THAT([&] { PuzzlePixelProcessor().ProcessPixels(context, tooSmall, context.GenerateConfig); },
                ThrowsMessage<std::out_of_range>(HasSubstr("cant find cell for")));
}

TEST(PieceShapes, ACellOutsideTheGridIsToldThenRefused) {
    PuzzleGenerationContext context(Small.Puzzle(), {});
    PixelInfo& pixel = context.GetPixelInfo(3, 4);
    testing::internal::CaptureStdout();
    EXPECT_THAT([&] { context.SetPixelIndex(pixel, 3, 4, {99, 0}); },
                ThrowsMessage<std::out_of_range>(HasSubstr("pieceCell")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "argument out of range (99, 0), for (3, 4)\n");
    // The refusal must come before the write, so a caught error leaves the pixel's owner as it
    // was.
    EXPECT_EQ(pixel.Index, 0) << "the pixel keeps its default owner";
}

// Reads the description as a piece's view does, and finds the piece's own mask over its own part of the
// picture.
TEST(PieceShapes, DescriptionPlacesEachMaskInAtlasAndPicture) {
    const PuzzleImage image = Generate(Small);
    const MaskAtlas atlas = PackMasks(image);
    const YAML::Node cells = YAML::Load(DescribeAtlas("small", image, atlas))["modelStaticData"]["puzzles"];
    ASSERT_EQ(cells.size(), image.Pieces.size());

    for (const PuzzlePiece& piece : image.Pieces) {
        // Reads two neighbouring numbers of a field. maskUV holds four, the place first and the
        // size from index 2.
        const auto pair = [&](const char* field, int first = 0) {
            const YAML::Node values = cells[piece.Index][field];
            return Vector2{values[first].as<float>(), values[first + 1].as<float>()};
        };
        const Vector2 size = pair("sizeCellRelative") * pair("relativePuzzleSize");
        // Position minus half a cell gives the cell's corner. The offset is measured in piece
        // sizes, not cell sizes, so it is scaled by size before it is taken off.
        const Vector2 corner =
            pair("positionRelative") - pair("sizeCellRelative") / 2 - size * pair("relativePuzzleOffset");
        EXPECT_EQ(RoundToInt(corner * image.Resolution), piece.PlaceImage);
        EXPECT_EQ(RoundToInt(size * image.Resolution), piece.Size);
        EXPECT_EQ(RoundToInt(pair("maskUV", 2) * atlas.texture.Size()), piece.Size);

        const Vector2Int place = RoundToInt(pair("maskUV") * atlas.texture.Size());
        // The walk goes one gutter beyond the mask on each side, where ColorAt gives Clear. The
        // atlas must hold no coverage and flat relief there, so a neighbouring mask reaching into
        // the gutter fails.
        for (int y = -MaskAtlas::Gutter; y < piece.Size.y + MaskAtlas::Gutter; ++y) {
            for (int x = -MaskAtlas::Gutter; x < piece.Size.x + MaskAtlas::Gutter; ++x) {
                const Color wanted = ColorAt(piece, piece.PlaceImage + Vector2Int{x, y});
                const Color packed = atlas.texture.Get(place.x + x, place.y + y);
                ASSERT_NEAR(packed.r, wanted.r, 0.003f);
                ASSERT_NEAR(packed.g, wanted.a > 0 ? wanted.g : 0.5f, 0.003f);
            }
        }
    }
}

// Players' saved puzzles were made with these shapes. If this fails, undo the change rather than the numbers.
TEST(PieceShapes, ShippedCuttingsStayAsTheyAre) {
    std::vector<std::string> fingerprints;
    for (const Cutting& cutting : Cuttings) {
        uint32_t hash = 0;
        const CurveGrid grid = cutting.Curves();
        for (const QuadraticBezierPath* path : grid.AllCurves()) {
            for (const QuadraticBezierCurve& curve : path->Curves()) {
                const auto [x, y] = RoundToInt(curve.GetValue(0.5f));
                // Order counts: from 0, the point (1, 2) gives 33 and (2, 1) gives 63. Reordering
                // the curves therefore changes the hash as moving them does. Unsigned overflow
                // simply wraps. Midpoints are rounded first, so a shift that rounds to the same
                // whole point goes unnoticed.
                hash = (hash * 31 + x) * 31 + y;
            }
        }
        fingerprints.push_back(cutting.Id() + " " + std::to_string(hash));
    }
    EXPECT_THAT(fingerprints,
                ElementsAre("classic_16 3729528296", "classic_36 294945118", "classic_64 3779574698",
                            "classic_100 3305962096", "classic_144 2605682049", "classic_225 1731582541",
                            "classic_400 3309399544"));
}

}  // namespace
}  // namespace jigsaw
