#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"

namespace jigsaw::inline engine {

struct Sprite;
struct SpriteSheet;

/// How a stretch of a text differs from its style. It lasts until the next one begins.
struct TextSpan {
    std::size_t begin = 0;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    bool struck = false;
    /// Of the font size.
    float scale = 1;
    std::optional<Color> color;
    /// Shown for the span's one character.
    std::shared_ptr<Sprite> sprite;
};

/// Valid UTF-8 without tags, and its spans, of which the first begins at 0.
struct RichText {
    std::string text;
    std::vector<TextSpan> spans{TextSpan{}};

    const TextSpan& SpanAt(std::size_t offset) const;
};

/// Bytes that are no UTF-8 become U+FFFD.
RichText PlainText(std::string_view text);

/// Knows `<b>`, `<i>`, `<u>`, `<s>`, `<color=#RRGGBB>` and `<size=80%>` (or a size in units) with their
/// closing tags, `<br>` and `<sprite name="...">`. Anything else, or a tag that closes nothing, stays as it
/// is written. Sprites are named in the sheet, or else in that of `TextSettings`.
RichText ParseRichText(std::string_view markup, float fontSize, const SpriteSheet* sheet = nullptr);

}  // namespace jigsaw::inline engine
