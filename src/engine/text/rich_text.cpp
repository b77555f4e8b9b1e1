/*
 * Splits markup into plain text and the spans that style it. `PlainText` first repairs the bytes,
 * then `Parser` eats the text from the front, and a tag that `TakeTag` refuses is copied as
 * written. Each opening or closing tag changes the list of open tags, from which `BeginSpan` works
 * out the next span afresh. Spans therefore begin at strictly rising offsets from 0, which
 * `SpanAt` relies on.
 */
#include "engine/text/rich_text.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/render/fonts.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_style.hpp"

namespace jigsaw::inline engine {
namespace {

// Holds a sprite's place in the text. It is one character but three bytes, and offsets count
// bytes.
constexpr std::string_view ObjectCharacter = "\uFFFC";

std::string_view Unquoted(std::string_view value) {
    // The size test keeps a lone quote from counting as both ends.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// "80%" gives 0.8, and "36" at a font size of 24 gives 1.5. Trailing characters, as in "12px", are
// refused. An empty or overflowing number leaves `number` at 0, which the range test refuses.
std::optional<float> ParseScale(std::string_view value, float fontSize) {
    constexpr float MaxScale = 10;
    const bool percent = value.ends_with('%');
    const char* end = value.data() + value.size() - percent;
    float number = 0;
    if (std::from_chars(value.data(), end, number).ptr != end) return std::nullopt;
    const float scale = number / (percent ? 100 : fontSize);
    return scale > 0 && scale <= MaxScale ? std::optional(scale) : std::nullopt;
}

std::shared_ptr<Sprite> FindSprite(std::string_view name, const SpriteSheet& sheet) {
    const auto& sprites = sheet.sprites;
    const auto found = sprites.find(std::string(name));
    // May be null, in which case `Insert` refuses the tag and it stays in the text.
    return found != sprites.end() ? found->second : Sprite::Icon(name);
}

class Parser {
public:
    Parser(float fontSize, const SpriteSheet& sheet) : _fontSize(fontSize), _sheet(sheet) {}

    RichText Parse(std::string_view rest) && {
        while (!rest.empty()) {
            // Stops at another '<' too, so a stray one does not swallow a later tag: "<3 <b>x"
            // gives "<3 x" with a bold x.
            const std::size_t end = rest.front() == '<' ? rest.find_first_of("<>", 1) : rest.npos;
            if (end != rest.npos && rest[end] == '>' && TakeTag(rest.substr(1, end - 1))) {
                rest.remove_prefix(end + 1);
            } else {
                _result.text += rest.front();
                rest.remove_prefix(1);
            }
        }
        return std::move(_result);
    }

private:
    struct OpenTag {
        // Points into the markup being parsed, which must outlive the parser.
        std::string_view name;
        std::optional<Color> color;
        std::optional<float> scale;
    };

    bool TakeTag(std::string_view tag) {
        if (tag.starts_with('/')) return Close(tag.substr(1));
        if (tag == "br") {
            _result.text += '\n';
            return true;
        }
        if (tag == "b" || tag == "i" || tag == "u" || tag == "s") return Open({tag});

        const std::size_t equals = tag.find('=');
        if (equals == tag.npos) return false;
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = Unquoted(tag.substr(equals + 1));
        // The tag is split at '=', so the space belongs to the name.
        if (name == "sprite name") return Insert(FindSprite(value, _sheet));
        if (name == "color") {
            const std::optional<Color> color = TryParseHexColor(value);
            return color && Open({.name = name, .color = color});
        }
        const std::optional<float> scale = name == "size" ? ParseScale(value, _fontSize) : std::nullopt;
        return scale && Open({.name = name, .scale = scale});
    }

    bool Open(const OpenTag& tag) {
        _open.push_back(tag);
        BeginSpan();
        return true;
    }

    bool Close(std::string_view name) {
        // Searches from the innermost tag, but the match need not be the last one opened: in
        // "<b>a<i>b</b>c</i>" the c is italic only.
        const auto found = std::ranges::find(_open.rbegin(), _open.rend(), name, &OpenTag::name);
        if (found == _open.rend()) return false;
        // `base()` points one past the element found, hence the step back.
        _open.erase(std::prev(found.base()));
        BeginSpan();
        return true;
    }

    bool Insert(std::shared_ptr<Sprite> sprite) {
        if (!sprite) return false;
        BeginSpan().sprite = std::move(sprite);
        _result.text += ObjectCharacter;
        // Ends the sprite's span right after its character, so that the text behind it does not
        // belong to the sprite.
        BeginSpan();
        return true;
    }

    // The reference holds only until the next call, which may remove or move the span.
    TextSpan& BeginSpan() {
        TextSpan span{.begin = _result.text.size()};
        for (const OpenTag& tag : _open) {
            span.bold |= tag.name == "b";
            span.italic |= tag.name == "i";
            span.underlined |= tag.name == "u";
            span.struck |= tag.name == "s";
            // The innermost size wins and is not multiplied: 80% inside 50% gives 0.8.
            span.scale = tag.scale.value_or(span.scale);
            if (tag.color) span.color = tag.color;
        }
        // A span that has no text yet is replaced, so "<b><i>x" yields one span, not three.
        if (_result.spans.back().begin == span.begin) _result.spans.pop_back();
        return _result.spans.emplace_back(span);
    }

    float _fontSize;
    const SpriteSheet& _sheet;
    std::vector<OpenTag> _open;
    RichText _result;
};

}  // namespace

const TextSpan& RichText::SpanAt(std::size_t offset) const {
    // With spans at 0, 4 and 9, offset 4 finds the one at 9 and steps back to 4. A first span at 0
    // guarantees that there is one to step back to.
    return *std::prev(std::ranges::upper_bound(spans, offset, {}, &TextSpan::begin));
}

RichText PlainText(std::string_view text) {
    // An empty view may have a null data pointer, so it does not reach the call below.
    if (text.empty()) return {};
    const Owned<char, g_free> valid(g_utf8_make_valid(text.data(), std::ssize(text)));
    return {valid.get()};
}

RichText ParseRichText(std::string_view markup, float fontSize, const SpriteSheet* sheet) {
    // The repaired text is a temporary that lives to the end of this statement, long enough for
    // the parser's views into it.
    return Parser(fontSize, sheet ? *sheet : TextSettings::Current().sprites).Parse(PlainText(markup).text);
}

}  // namespace jigsaw::inline engine
