/*
 * Checks text from markup to pixels. The first tests parse rich text alone; the others put Text
 * components on a canvas, read line counts, font sizes and carets from them, and look at the drawn
 * picture. Ink() reduces a picture to the box around its bright pixels, so that position and size
 * can be compared without reference images. Some expectations allow a pixel or two, as glyph
 * shapes do not fall on whole numbers.
 */
#include "engine/text/text.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/sprite.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_size_group.hpp"
#include "support/canvas_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using RichTexts = RuntimeTest;

TEST_F(RichTexts, BrokenMarkupAndBadBytesShowAsPlainText) {
    // Markup that cannot be understood is shown as it was written, and a bad byte gives a
    // replacement character. The case with a zero byte states its length, since the literal would
    // otherwise end at that byte.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a <b>b</b><br>c", "a b\nc"},
        {"1 < 2 <b>and</b> 3 > 2", "1 < 2 and 3 > 2"},
        {"<b>never closed", "never closed"},
        {"</b><blink><>", "</b><blink><>"},
        {"<color=mauve>a</color>", "<color=mauve>a</color>"},
        {"<size=-3><size=><size=99999%>", "<size=-3><size=><size=99999%>"},
        {"<sprite name=\"nothing_such\"><sprite", "<sprite name=\"nothing_such\"><sprite"},
        {"a\xFF\xD0", "a\uFFFD\uFFFD"},
        {{"a\0b", 3}, "a\uFFFDb"},
    };
    for (const auto& [markup, shown] : cases) EXPECT_EQ(ParseRichText(markup, 40).text, shown);
}

TEST_F(RichTexts, ClosingATagBringsBackTheOneAroundIt) {
    // The shown text is "abcde", so the index of a span is the place of its letter. Tags may
    // overlap: bold ends inside the size tag, which still applies to "e".
    const RichText rich = ParseRichText("<color=#F00>a<b><color=#00F>b</color>c</color><size=20>d</b>e", 40);
    EXPECT_EQ(rich.SpanAt(1).color, Color::Blue);
    EXPECT_EQ(rich.SpanAt(2).color, Color::Red);
    // Outside the tags no colour is set, which is not the same as a default colour.
    EXPECT_EQ(rich.SpanAt(3).color, std::nullopt);
    EXPECT_TRUE(rich.SpanAt(3).bold);
    EXPECT_FALSE(rich.SpanAt(4).bold);
    // The size 20 against the base size 40 given to the parser.
    EXPECT_EQ(rich.SpanAt(4).scale, 0.5f);
}

class Texts : public DrawingTest {
protected:
    // Takes the layout of the node and the fields of its Text as pieces of YAML. The text is
    // white, which Ink() relies on.
    Text& AddText(std::string_view size, std::string_view fields) {
        return Add(fmt::format("{{{}, Text: {{fontSize: 20, color: white, {}}}}}", size, fields))
            .RequireComponent<Text>();
    }

    /// The box around all that is drawn.
    Rect Ink() {
        // Joins one-pixel boxes for each pixel whose red is above 60, which passes over the
        // faintest edges of the glyphs. Without such a pixel the result is an empty box.
        const Bitmap picture = Picture();
        std::optional<Rect> ink;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                if (picture.At(x, y).r > 60)
                    ink = Union(ink.value_or(RectInt{x, y, 1, 1}), RectInt{x, y, 1, 1});
            }
        }
        return ink.value_or(Rect{});
    }
};

TEST_F(Texts, ALayoutGivesATextTheRoomThatItNeeds) {
    Text& label = AddText("width: fit, height: fit", "text: Собрать пазл");
    // Too narrow for both words on one line, so the height has to grow to two lines.
    Text& paragraph = AddText("width: 90, height: fit", "text: Собрать пазл");
    Frames();
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_EQ(paragraph.LineCount(), 2);
    EXPECT_FALSE(label.Overflows() || paragraph.Overflows());
    EXPECT_NEAR(paragraph.Transform().Height(), 2 * label.Transform().Height(), 1);

    // Remembered to show that a changed text leads to a new layout in the next frame.
    const float width = label.Transform().Width();
    label.SetText("Собрать пазл!");
    Frames();
    EXPECT_GT(label.Transform().Width(), width);
    EXPECT_FALSE(label.Overflows());
}

TEST_F(Texts, WhatDoesNotFitEndsInAnEllipsisInsideTheBox) {
    // Ways of running out of room: too many words, a limit on the lines, no wrapping, one word
    // wider than the box, and a line made tall by a larger size.
    for (const auto& [fields, lines] : {std::pair{"text: one two three four five six seven eight", 2},
                                        {"text: one two three four five six, maxLines: 1", 1},
                                        {"text: one two three four five six, wrap: false", 1},
                                        {"text: Donaudampfschifffahrtsgesellschaft", 2},
                                        {"text: <size=200%>a</size> two three four five six", 1}}) {
        Text& text = AddText("size: [100, 60]", fields);
        EXPECT_TRUE(text.Overflows()) << fields;
        EXPECT_EQ(text.LineCount(), lines) << fields;
        const Rect ink = Ink();
        // The box of 100 by 60 lies in the middle of a picture of 200 by 200, hence 50 and 70. If
        // cutting the ink to that box changes nothing, all of it lies inside.
        EXPECT_EQ(Intersection(ink, {50, 70, 100, 60}), ink) << fields;

        // The end of the text lies in the dots, on the last line that is shown.
        const Vector2 end = text.CaretRect(text.GetText().size()).Center();
        // Allows one unit at the sides for a caret on the very edge.
        EXPECT_TRUE(text.Transform().LocalRect().Expanded({1, 0}).Contains(end)) << fields;
        // Removed before the next round, since Ink() would otherwise see both texts.
        text.Object().DestroyNow();
    }
}

TEST_F(Texts, ShrinksNoFurtherThanItMustOrMay) {
    Text& text = AddText("size: [100, 60]", "text: Play, minFontSize: 10");
    EXPECT_EQ(text.ShownFontSize(), 20);

    text.SetText("Einstellungen");
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_FALSE(text.Overflows());
    // Nearly the full width of 100: the text was made no smaller than it had to be.
    EXPECT_NEAR(Ink().width, 98, 3);

    // Cannot fit even at the minimum, so the size stops at 10 and the text overflows.
    text.SetText(std::string(200, 'w'));
    EXPECT_EQ(text.ShownFontSize(), 10);
    EXPECT_TRUE(text.Overflows());
}

using TextSizeGroups = CanvasTest;

TEST_F(TextSizeGroups, ARowOfLabelsShowsAtTheSizeThatItsLongestNeedsAndNoneBelowItsOwnMinimum) {
    SceneObject& row = Add(R"(
size: [200, 40]
TextSizeGroup:
HorizontalLayoutGroup: {}
children:
  - {name: short, width: 60, Text: {text: Play, fontSize: 20, minFontSize: 10}}
  - {name: long, width: 60, Text: {text: Anordnen, fontSize: 20, minFontSize: 10}}
  - {name: fixed, width: 60, Text: {text: Anordnen, fontSize: 20}}
)");
    const auto text = [&](std::string_view name) -> Text& {
        return row.Find(name)->RequireComponent<Text>();
    };
    // Runs a frame first, so that the sizes belong to the latest change.
    const auto sizes = [&] {
        Frames();
        return std::vector{text("short").ShownFontSize(), text("long").ShownFontSize(),
                           text("fixed").ShownFontSize()};
    };
    std::vector<float> shown = sizes();
    EXPECT_GT(shown[1], 10);
    EXPECT_LT(shown[1], 20);
    EXPECT_FALSE(text("long").Overflows());
    // "Play" would fit at 20 by itself, but takes the size of the longer label.
    EXPECT_EQ(shown[0], shown[1]);
    // One that may not shrink keeps its size, and does not hold the others down.
    EXPECT_EQ(shown[2], 20);

    // The size follows what the members hold, and which texts are members.
    text("long").SetText("Go");
    EXPECT_THAT(sizes(), ElementsAre(20, 20, 20));
    // Needs a very small size but stands outside the row, so it has no say yet.
    SceneObject& stranger =
        Add("{width: 60, height: 40, Text: {text: Einstellungen, fontSize: 20, minFontSize: 5}}");
    EXPECT_THAT(sizes(), ElementsAre(20, 20, 20));
    stranger.SetParent(&row);
    shown = sizes();
    EXPECT_LT(stranger.RequireComponent<Text>().ShownFontSize(), 10);
    // The newcomer needs less than 10. The other two follow it down to their own minimum of 10 and
    // no further, and the fixed one stays at 20.
    EXPECT_THAT(shown, ElementsAre(10, 10, 20));
    // An inactive text no longer counts as a member.
    stranger.SetActive(false);
    EXPECT_THAT(sizes(), ElementsAre(20, 20, 20));
}

TEST_F(Texts, AlignmentPutsTheInkAtThatSideOfTheBox) {
    // The box reaches from 50 to 150 both ways, and y counts upwards here: 138 is near the top and
    // 62 near the bottom.
    for (const auto& [fields, middle] : {std::pair{"align: Left, verticalAlign: Top", Vector2{57, 138}},
                                         {"align: Center", {100, 100}},
                                         {"align: Right, verticalAlign: Bottom, wrap: false", {143, 62}}}) {
        Text& text = AddText("size: 100", fmt::format("text: H, {}", fields));
        EXPECT_LT(Distance(Ink().Center(), middle), 2) << fields;
        text.Object().DestroyNow();
    }
}

TEST_F(Texts, EdgesStaySharpOnAScaledCanvas) {
    AddText("size: 50", "text: I, align: Center");
    canvas.AddComponent<CanvasScaler>().SetScaling({.scaleFactor = 5});
    // A single row of pixels across the stem of the letter.
    const Bitmap row = Picture().Crop({0, 100, 200, 1});
    EXPECT_GT(std::ranges::count(row.Pixels(), 255, &Color32::r), 8);
    // Pixels that are neither black nor full, at most one for each side of the stem. A glyph drawn
    // small and then enlarged would have more.
    EXPECT_LE(std::ranges::count_if(row.Pixels(), [](Color32 pixel) { return pixel.r % 255 != 0; }), 2);
}

TEST_F(Texts, InlinePicturesKeepTheirColoursAndIconsTakeTheTexts) {
    Text& text = AddText("size: 100", "align: Center");
    text.color = Color::Blue;
    text.SetText("<sprite name=\"vqcoin\">");
    // The coin keeps its own colour although the text is blue, while the icon below is drawn in
    // that blue.
    EXPECT_THAT(Picture().At(99, 100), IsColor(0xFBD068));
    text.SetText("<sprite name=\"stop\">");
    EXPECT_THAT(Picture().At(99, 100), IsColor(0x0000FF));
}

TEST_F(Texts, AnInlinePictureKeepsClearOfTheTextAfterItAndCentresAlone) {
    // Along the middle row, where the white digits start after the last column of the yellow coin.
    const auto gap = [&] {
        const Bitmap row = Picture().Crop({0, 100, 200, 1});
        int coinEnd = -1, digitStart = -1;
        for (int x = 0; x < row.Width(); ++x) {
            const Color32 pixel = row.At(x, 0);
            // Yellow has much more red than blue, white about the same of both. The last yellow
            // pixel and the first white one are kept.
            if (pixel.r > pixel.b + 60) coinEnd = x;
            if (pixel.b > 60 && pixel.r < pixel.b + 20 && digitStart < 0) digitStart = x;
        }
        return digitStart - coinEnd;
    };
    Text& text = Add("{size: 200, Text: {fontSize: 40, color: white, align: Center, wrap: false}}")
                     .RequireComponent<Text>();
    text.SetText("<sprite name=\"vqcoin\"> 20");
    const int spaced = gap();
    text.SetText("<sprite name=\"vqcoin\">20");
    // The picture brings its own distance, so the text after it stands about as far away without a
    // space as with one.
    EXPECT_NEAR(gap(), spaced, 2);

    text.SetText("<sprite name=\"vqcoin\">");
    // Space kept free after the picture would push it left of the middle.
    EXPECT_NEAR(Ink().Center().x, 100, 1);
}

TEST_F(Texts, ACharacterThatTheFontLacksComesFromAnother) {
    Text& text = AddText("size: 100", "text: א");
    const Bitmap hebrew = Picture();
    text.SetText("ב");
    // Were both letters shown as the same sign for a missing glyph, the two pictures would be
    // equal.
    EXPECT_FALSE(Picture() == hebrew);
}

TEST_F(Texts, APointAtACaretLeadsBackToItsPlace) {
    Text& text =
        AddText("size: 100", "text: жук ab cd ef gh, richText: false, align: Center, lineSpacing: 1.5");
    ASSERT_EQ(text.LineCount(), 2);
    // Offsets count bytes, and the three Cyrillic letters take two each: 2 is the second letter, 6
    // the end of the first word, and 18 the end of the text.
    for (const std::size_t offset : {0, 2, 6, 8, 17, 18})
        EXPECT_EQ(text.IndexAt(text.CaretRect(offset).Center()), offset);
    // A point far to the right and below gives the end of the text.
    EXPECT_EQ(text.IndexAt({500, -500}), 18u);

    text.SetText("");
    EXPECT_EQ(text.IndexAt({}), 0u);
    // An offset beyond the end of an empty text still gives a caret of full height, so there is
    // something to draw.
    EXPECT_GT(text.CaretRect(7).height, 20);
}

}  // namespace
}  // namespace jigsaw
