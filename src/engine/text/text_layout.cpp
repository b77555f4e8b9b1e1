/*
 * Sets one text with Pango and turns the result into glyphs and ornaments placed from the box's
 * top left corner. The constructor parses the text and gives it its attributes; measuring, fitting
 * and arranging then break the lines of that same PangoLayout anew. As they share it, whoever
 * flows it again must first drop the arrangement, which the caret methods rely on to match the
 * layout. Pango is not told of line spacing: Leading adds it wherever a line's place is worked
 * out, and takes it off again before Pango is asked.
 */
#include "engine/text/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine_local.hpp"
#include "engine/render/sprite.hpp"

namespace jigsaw::inline engine {
namespace {

using LineWalk = Owned<PangoLayoutIter, pango_layout_iter_free>;

/// What a box may lack through rounding and still count as large enough.
constexpr float Slack = 0.5f;
constexpr float MaxFontSize = 1000;

int ToPango(float length) {
    // Keeps the product inside an int, even for an infinite length: 1e6 times 1024 is about half
    // of what an int holds.
    constexpr float Longest = 1e6f;
    return RoundToInt(Clamp(length, -Longest, Longest) * PANGO_SCALE);
}

float FromPango(int length) {
    return static_cast<float>(length) / PANGO_SCALE;
}

PangoWeight ToPango(FontWeight weight) {
    // In the order of FontWeight, whose value is the index.
    constexpr PangoWeight Weights[] = {PANGO_WEIGHT_LIGHT,    PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_MEDIUM,
                                       PANGO_WEIGHT_SEMIBOLD, PANGO_WEIGHT_BOLD,   PANGO_WEIGHT_ULTRABOLD};
    return Weights[static_cast<int>(weight)];
}

PangoAlignment ToPango(TextAlign align) {
    if (align == TextAlign::Center) return PANGO_ALIGN_CENTER;
    return align == TextAlign::Left ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
}

/// 0, a half or 1 for the three values of either alignment.
float ShareOf(auto align) {
    return static_cast<float>(align) / 2;
}

Rect ExtentsOf(PangoLayout* layout) {
    PangoRectangle extents;
    // Asks for the logical extents, which count the full line height and the advances, not just
    // the inked area.
    pango_layout_get_extents(layout, nullptr, &extents);
    return {FromPango(extents.x), FromPango(extents.y), FromPango(extents.width), FromPango(extents.height)};
}

/// From the pen, with y pointing down: a little taller than the capitals, and centred on them.
Rect InlineRect(const Sprite& sprite, float fontSize) {
    // At size 100 a picture is 115 high and reaches from 93.5 above the baseline to 21.5 below it.
    // An empty sprite rectangle counts as square, which avoids dividing by its height.
    const float height = fontSize * 1.15f;
    const float width = sprite.rect.IsEmpty() ? height : height * sprite.rect.width / sprite.rect.height;
    return {fontSize * 0.05f, -fontSize * 0.36f - height / 2, width, height};
}

/// The advance of a space in that font.
float SpaceWidth(const std::string& family, PangoWeight weight, float fontSize) {
    const auto layout = EngineLocal<Fonts>().NewLayout(family, weight, fontSize);
    pango_layout_set_text(layout.get(), " ", 1);
    return ExtentsOf(layout.get()).width;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const SpriteSheet* sheet)
    : _style(style) {
    // Later code divides by this size, so it is kept at 1 or more.
    _style.fontSize = Clamp(style.fontSize, 1, MaxFontSize);
    _text = style.richText ? ParseRichText(text, _style.fontSize, sheet) : PlainText(text);

    const TextSettings& settings = TextSettings::Current();
    const PangoWeight weight = ToPango(style.weight.value_or(settings.weight));
    _layout = EngineLocal<Fonts>().NewLayout(settings.fontFamily, weight, _style.fontSize);
    pango_layout_set_text(_layout.get(), _text.text.data(), static_cast<int>(_text.text.size()));
    pango_layout_set_alignment(_layout.get(), ToPango(style.align));
    ApplySpans(weight);

    // No width has been set yet, so only the breaks in the text itself end lines. With mixed sizes
    // the line height is an average: two lines that are 108 high together give 54.
    const Rect extents = ExtentsOf(_layout.get());
    _naturalWidth = std::ceil(extents.width);
    _lineHeight = extents.height / pango_layout_get_line_count(_layout.get());
}

void TextLayout::ApplySpans(PangoWeight weight) {
    const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    for (std::size_t i = 0; i < _text.spans.size(); ++i) {
        const TextSpan& span = _text.spans[i];
        // A span stores only where it begins, in bytes; it ends where the next one begins, or with
        // the text.
        const std::size_t end = i + 1 < _text.spans.size() ? _text.spans[i + 1].begin : _text.text.size();
        const auto apply = [&](PangoAttribute* attribute) {
            attribute->start_index = span.begin;
            attribute->end_index = end;
            pango_attr_list_insert(attributes.get(), attribute);
        };
        const float size = _style.fontSize * span.scale;
        if (span.bold) apply(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        if (span.italic) apply(pango_attr_style_new(PANGO_STYLE_ITALIC));
        if (span.scale != 1) apply(pango_attr_size_new_absolute(ToPango(size)));
        if (span.sprite) {
            const Rect rect = InlineRect(*span.sprite, size);
            // As much room after the picture as before it where the line ends; a little more before a space;
            // and a space more where the text runs straight on, so that "<sprite>20" reads as "<sprite> 20".
            const char next = end < _text.text.size() ? _text.text[end] : '\n';
            float after = size * 0.15f;
            if (next == '\n') {
                after = rect.x;
            } else if (next != ' ') {
                after += SpaceWidth(TextSettings::Current().fontFamily,
                                    span.bold ? PANGO_WEIGHT_BOLD : weight, size);
            }
            // The room starts at the pen and takes the place of the character's own extents. For a
            // square picture at size 100, XMax is 120, so the room is 125 wide at a line's end and
            // 135 before a space.
            const PangoRectangle room{0, ToPango(rect.y), ToPango(rect.XMax() + after), ToPango(rect.height)};
            apply(pango_attr_shape_new(&room, &room));
        }
    }
    pango_layout_set_attributes(_layout.get(), attributes.get());
}

float TextLayout::HeightAt(float width) {
    // Only a new width flows the text again, and that moves the lines under any arrangement, so
    // the arrangement goes first.
    if (!_measured || _measured->x != width) {
        _arrangement.reset();
        Flow(width, PANGO_WRAP_WORD_CHAR);
        // Lines beyond `maxLines` do not count: with bottoms at 54, 108 and 162 and two lines
        // allowed, the height is 108.
        _measured = {width, std::ceil(LineBottoms()[AllowedLines() - 1])};
    }
    return _measured->y;
}

float TextLayout::ScaleToFit(Vector2 box) {
    if (!_fit || _fit->first != box) {
        // Trying sizes moves the lines that an arrangement was collected from.
        _arrangement.reset();
        _fit = {box, LargestScaleThatFits(box)};
    }
    return _fit->second;
}

void TextLayout::LimitScale(float scale) {
    _limit = scale;
}

const Arrangement& TextLayout::Arrange(Vector2 box) {
    // The minimum wins over the limit: with size 45 and minimum 18 the least is 0.4, so a limit of
    // 0.3 still gives 0.4. Without a minimum it is 1, and the limit has no effect.
    const float least = _style.minFontSize > 0 ? std::min(_style.minFontSize / _style.fontSize, 1.f) : 1;
    const float scale = std::min(ScaleToFit(box), std::max(_limit, least));
    // Compares the resulting scale, not the limit, so a new limit that changes nothing keeps the
    // arrangement. ScaleToFit has to run before this, as it may drop the arrangement.
    if (_arrangement && _arrangement->box == box && _arrangement->scale == scale) return *_arrangement;

    // A text shrinks by being set in a larger box, so that no other size of the font is loaded.
    _arrangement = {.box = box, .scale = scale};
    // At scale 0.5 a box 200 wide gives room for 400, and ToBox halves the places again.
    const Vector2 room = box / _arrangement->scale;
    // Needed even after fitting, which leaves the layout at the last size it tried. This time a
    // word too long for a line may be broken.
    Flow(room.x, PANGO_WRAP_WORD_CHAR);
    _arrangement->overflows = !Fits(room);
    if (_arrangement->overflows && _style.ellipsis) Ellipsize(room);

    const Rect extents = ExtentsOf(_layout.get());
    _arrangement->lineCount = pango_layout_get_line_count(_layout.get());
    // With an ellipsis, lines below the box are left out; without one, they are all kept and stick
    // out.
    if (_style.ellipsis) _arrangement->lineCount = LinesWithin(room.y);
    const float height = LineBottoms()[_arrangement->lineCount - 1];
    // Subtracting `extents.x` removes the shift that Pango's own alignment has already given the
    // lines. A height of 100 in a room of 160, set in the middle, moves down by 30. Collect places
    // everything with this offset, so it has to be set first.
    _offset = {(room.x - extents.width) * ShareOf(_style.align) - extents.x,
               (room.y - height) * ShareOf(_style.verticalAlign)};
    Collect();
    return *_arrangement;
}

void TextLayout::Flow(float width, PangoWrapMode mode) {
    // Undoes an earlier Ellipsize; the height set there has no effect while this is off.
    pango_layout_set_ellipsize(_layout.get(), PANGO_ELLIPSIZE_NONE);
    pango_layout_set_wrap(_layout.get(), mode);
    pango_layout_set_width(_layout.get(), _style.wrap ? ToPango(std::max(width, 0.f) + Slack) : -1);
}

bool TextLayout::Fits(Vector2 box) {
    // The line count is compared with what both the height and `maxLines` let in, so three lines
    // where two are allowed do not fit.
    return ExtentsOf(_layout.get()).width <= box.x + Slack &&
           LinesWithin(box.y) == pango_layout_get_line_count(_layout.get());
}

float TextLayout::LargestScaleThatFits(Vector2 box) {
    if (_style.minFontSize <= 0 || _style.minFontSize >= _style.fontSize) return 1;
    // Shrinking comes before breaking a word.
    const auto fitsAt = [&](float scale) {
        Flow(box.x / scale, PANGO_WRAP_WORD);
        // Fits accepts one line of any height, because LinesWithin never returns less than 1, so
        // the last bottom is checked as well. A word wider than the box fails by its width, which
        // makes the text shrink.
        return Fits(box / scale) && LineBottoms().back() <= box.y / scale + Slack;
    };
    if (fitsAt(1)) return 1;

    constexpr int Halvings = 6;
    // The low end is returned even if nothing fitted, and Arrange then deals with the overflow.
    // The high end is known not to fit. From 0.4 to 1, six halvings leave a gap below 0.01, less
    // than half a unit at size 45.
    float low = _style.minFontSize / _style.fontSize;
    float high = 1;
    for (int i = 0; i < Halvings; ++i) {
        const float middle = (low + high) / 2;
        (fitsAt(middle) ? low : high) = middle;
    }
    return low;
}

void TextLayout::Ellipsize(Vector2 box) {
    const int lines = LinesWithin(box.y);
    // Leading is taken off because Pango's height knows nothing of it. The extra half line keeps
    // rounding from costing the last line: three lines of 50 ask for 175.
    float height = LineBottoms()[lines - 1] - Leading(lines - 1) + _lineHeight / 2;
    // Pango shortens only to a width, and Flow sets none for a text that does not wrap.
    pango_layout_set_width(_layout.get(), ToPango(std::max(box.x, 0.f) + Slack));
    pango_layout_set_ellipsize(_layout.get(), PANGO_ELLIPSIZE_END);
    // A negative height counts lines instead: one for each paragraph.
    if (!_style.wrap) return pango_layout_set_height(_layout.get(), -1);

    // The shaper limits lines only paragraph by paragraph, so it is given a height. It guesses how high the
    // next line will be, and with mixed sizes may let one too many in.
    do {
        pango_layout_set_height(_layout.get(), ToPango(height));
        height -= _lineHeight / 2;
    } while (pango_layout_get_line_count(_layout.get()) > lines && height > 0);
}

std::vector<float> TextLayout::LineBottoms() const {
    std::vector<float> bottoms;
    const LineWalk walk(pango_layout_get_iter(_layout.get()));
    do {
        int bottom = 0;
        pango_layout_iter_get_line_yrange(walk.get(), nullptr, &bottom);
        // The size before the push is this line's index, so the first line gets no leading.
        bottoms.push_back(FromPango(bottom) + Leading(static_cast<int>(bottoms.size())));
    } while (pango_layout_iter_next_line(walk.get()));
    return bottoms;
}

int TextLayout::AllowedLines() const {
    const int lines = pango_layout_get_line_count(_layout.get());
    return _style.maxLines > 0 ? std::min(lines, _style.maxLines) : lines;
}

int TextLayout::LinesWithin(float height) const {
    const auto fitting =
        std::ranges::count_if(LineBottoms(), [&](float bottom) { return bottom <= height + Slack; });
    return Clamp(static_cast<int>(fitting), 1, AllowedLines());
}

float TextLayout::Leading(int line) const {
    return line * (_style.lineSpacing - 1) * _lineHeight;
}

void TextLayout::Collect() {
    const LineWalk walk(pango_layout_get_iter(_layout.get()));
    int line = 0;
    do {
        // Each line ends in a run that is null.
        if (const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(walk.get())) {
            PangoRectangle extents;
            pango_layout_iter_get_run_extents(walk.get(), nullptr, &extents);
            CollectRun(*run, {FromPango(extents.x),
                              FromPango(pango_layout_iter_get_baseline(walk.get())) + Leading(line)});
        } else {
            // The null run is what marks the next line, so the count goes up here and the walk
            // stops after the last line to be shown.
            ++line;
        }
    } while (line < _arrangement->lineCount && pango_layout_iter_next_run(walk.get()));
}

void TextLayout::CollectRun(const PangoGlyphItem& run, Vector2 pen) {
    cairo_font_face_t* face = EngineLocal<Fonts>().FaceOf(run.item->analysis.font);
    // An ellipsis stands at the place of the text it replaces, which may belong to a sprite; it
    // must still be drawn as a glyph.
    const bool isEllipsis = run.item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS;
    auto& ornaments = _arrangement->ornaments;
    const auto boxed = [&](const Rect& rect) {
        // ToBox flips y, so the lower edge, YMax here, becomes the minimum.
        return Rect::FromMinMax(ToBox(pen + Vector2{rect.x, rect.YMax()}),
                                ToBox(pen + Vector2{rect.XMax(), rect.y}));
    };

    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = run.glyphs->glyphs[i];
        // Clusters are byte offsets within the run, and the item's offset is that of the run in
        // the text.
        const TextSpan& span = _text.SpanAt(run.item->offset + run.glyphs->log_clusters[i]);
        const float size = _style.fontSize * span.scale;
        const float advance = FromPango(info.geometry.width);
        if (span.sprite && !isEllipsis) {
            ornaments.push_back({boxed(InlineRect(*span.sprite, size)), &span});
        } else if (face && info.glyph != PANGO_GLYPH_EMPTY) {
            // A character that no font has shows as the font's own box, which is glyph 0.
            const Glyph glyph{face, info.glyph & PANGO_GLYPH_UNKNOWN_FLAG ? 0 : info.glyph};
            const Vector2 shift{FromPango(info.geometry.x_offset), FromPango(info.geometry.y_offset)};
            _arrangement->glyphs.push_back({glyph, size * _arrangement->scale, ToBox(pen + shift), &span});
        }
        // Drawn glyph by glyph, each piece as wide as the advance, so that neighbours join into
        // one line.
        if (span.underlined && !span.sprite)
            ornaments.push_back({boxed({0, size * 0.12f, advance, size * 0.07f}), &span});
        if (span.struck && !span.sprite)
            ornaments.push_back({boxed({0, size * -0.33f, advance, size * 0.07f}), &span});
        pen.x += advance;
    }
}

Vector2 TextLayout::ToBox(Vector2 point) const {
    // Moves, then flips, then shrinks: (10, 20) with offset (50, 30) and scale 0.5 becomes (30,
    // -25).
    return (point + _offset) * Vector2{1, -1} * _arrangement->scale;
}

Rect TextLayout::CaretRect(Vector2 box, std::size_t offset) {
    // Puts the layout and the offset in the state for this box before Pango is asked.
    Arrange(box);
    const int index = static_cast<int>(std::min(offset, _text.text.size()));
    PangoRectangle caret;
    pango_layout_get_cursor_pos(_layout.get(), index, &caret, nullptr);
    // The line is needed for its leading, which the caret from Pango lacks.
    int line = 0;
    pango_layout_index_to_line_x(_layout.get(), index, FALSE, &line, nullptr);
    const Vector2 top{FromPango(caret.x), FromPango(caret.y) + Leading(line)};
    return Rect::FromMinMax(ToBox(top + Vector2{0, FromPango(caret.height)}), ToBox(top));
}

std::size_t TextLayout::IndexAt(Vector2 box, Vector2 point) {
    // Undoes ToBox in reverse order: (30, -25) leads back to (10, 20).
    point = point * Vector2{1, -1} / Arrange(box).scale - _offset;
    const std::vector<float> bottoms = LineBottoms();
    const auto line =
        static_cast<int>(std::lower_bound(bottoms.begin(), bottoms.end() - 1, point.y) - bottoms.begin());
    // Just above the line's bottom in Pango's own space, without the leading, so that Pango picks
    // the same line.
    const float y = bottoms[line] - Leading(line) - 1;

    int index = 0;
    int charactersPast = 0;
    pango_layout_xy_to_index(_layout.get(), ToPango(point.x), ToPango(y), &index, &charactersPast);
    // Pango gives the byte where the character starts and how many characters to step past it;
    // stepping in UTF-8 goes over a two-byte character whole, from 3 to 5.
    return g_utf8_offset_to_pointer(_text.text.data() + index, charactersPast) - _text.text.data();
}

}  // namespace jigsaw::inline engine
