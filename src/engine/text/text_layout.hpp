#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/fonts.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_style.hpp"

namespace jigsaw::inline engine {

/// A text set in a box. Places are from the box's top left corner, with y pointing up.
struct Arrangement {
    struct PlacedGlyph {
        Glyph glyph;
        float size;
        Vector2 origin;
        const TextSpan* span;
    };
    /// The span's sprite, or else a line under or through it.
    struct Ornament {
        Rect rect;
        const TextSpan* span;
    };

    Vector2 box;
    std::vector<PlacedGlyph> glyphs;
    std::vector<Ornament> ornaments;
    /// Of the style's font size.
    float scale = 1;
    int lineCount = 0;
    bool overflows = false;
};

/// One text in one style, shaped once and then measured and set in boxes. It remembers its last answers.
class TextLayout {
public:
    /// Without a sheet, the sprites of `TextSettings`.
    TextLayout(std::string_view text, const TextStyle& style, const SpriteSheet* sheet = nullptr);

    /// Of the longest line, when none is wrapped.
    float NaturalWidth() const { return _naturalWidth; }
    float HeightAt(float width);
    /// Of the style's font size: the largest at which it fits the box, no smaller than its minimum allows.
    float ScaleToFit(Vector2 box);
    /// Keeps it from showing larger than that share of the style's font size, or its minimum if that is more.
    void LimitScale(float scale);
    /// Good until it is asked for another box or limit.
    const Arrangement& Arrange(Vector2 box);

    Rect CaretRect(Vector2 box, std::size_t offset);
    std::size_t IndexAt(Vector2 box, Vector2 point);

private:
    void ApplySpans(PangoWeight weight);
    /// Breaks the lines at that width if the style wraps, with nothing left out.
    void Flow(float width, PangoWrapMode mode);
    bool Fits(Vector2 box);
    float LargestScaleThatFits(Vector2 box);
    void Ellipsize(Vector2 box);
    /// The bottom of each line, from the top of the first.
    std::vector<float> LineBottoms() const;
    int AllowedLines() const;
    /// One at least: a box that is a little low does not lose its text.
    int LinesWithin(float height) const;
    /// What line spacing adds above a line.
    float Leading(int line) const;

    void Collect();
    void CollectRun(const PangoGlyphItem& run, Vector2 pen);
    /// From the shaper's space, where y points down and nothing has shrunk.
    Vector2 ToBox(Vector2 point) const;

    TextStyle _style;
    RichText _text;
    Owned<PangoLayout, g_object_unref> _layout;
    float _naturalWidth = 0;
    float _lineHeight = 0;
    /// A width, and the height at it.
    std::optional<Vector2> _measured;
    /// A box, and the scale that fits it.
    std::optional<std::pair<Vector2, float>> _fit;
    float _limit = 1;
    /// While there is one, `_layout` is in the state that it was collected from.
    std::optional<Arrangement> _arrangement;
    Vector2 _offset;
};

}  // namespace jigsaw::inline engine
