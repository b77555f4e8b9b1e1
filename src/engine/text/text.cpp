/*
 * Draws a string in its object's rectangle and answers questions about how it is set there. Both
 * go through one TextLayout, built when first needed and dropped when a setter changes the text,
 * style or sheet, or after a load. What is shown comes from Limited, which applies the size of the
 * group before arranging; what the text would need by itself comes from Shaped. Enabling joins the
 * nearest group above, and disabling leaves it.
 */
#include "engine/text/text.hpp"

#include <utility>

#include "engine/reflect/fields.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/text_size_group.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(Text);

Text::Text() {
    color = Color::Black;
}

Text::~Text() = default;

void Text::Describe(Fields<Text>& fields) {
    const auto style = [&fields]<class Value>(std::string_view name, Value TextStyle::* member) {
        fields(
            name, [member](const Text& text) { return text._style.*member; },
            [member](Text& text, Value value) { text._style.*member = value; });
    };
    fields.Base<Graphic>();
    fields("text", &Text::_text);
    style("fontSize", &TextStyle::fontSize);
    style("minFontSize", &TextStyle::minFontSize);
    style("weight", &TextStyle::weight);
    style("align", &TextStyle::align);
    style("verticalAlign", &TextStyle::verticalAlign);
    style("wrap", &TextStyle::wrap);
    style("ellipsis", &TextStyle::ellipsis);
    style("maxLines", &TextStyle::maxLines);
    style("lineSpacing", &TextStyle::lineSpacing);
    style("richText", &TextStyle::richText);
    fields("spriteAsset", &Text::_spriteAsset);
    // Loading writes the members without going through the setters, so a layout built earlier
    // would still hold the old text and style.
    fields.AfterLoad([](Text& text) { text._layout.reset(); });
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

void Text::SetSpriteAsset(std::shared_ptr<const SpriteSheet> sheet) {
    if (sheet == _spriteAsset) return;
    _spriteAsset = std::move(sheet);
    Invalidate();
}

void Text::SetStyle(const TextStyle& style) {
    if (style == _style) return;
    _style = style;
    Invalidate();
}

void Text::SetFontSize(float size) {
    // Works on a copy, because SetStyle compares with `_style` and would see no change if that
    // were edited in place.
    TextStyle style = _style;
    style.fontSize = size;
    SetStyle(style);
}

int Text::LineCount() {
    return Limited().Arrange(Transform().Size()).lineCount;
}

float Text::ShownFontSize() {
    return Limited().Arrange(Transform().Size()).scale * _style.fontSize;
}

float Text::FittingFontSize() {
    // Must not use Limited: that asks the group for its size, and the group calls this method to
    // find it, so the two would call each other without end.
    return Shaped().ScaleToFit(Transform().Size()) * _style.fontSize;
}

bool Text::Overflows() {
    return Limited().Arrange(Transform().Size()).overflows;
}

Rect Text::CaretRect(std::size_t offset) {
    return Limited().CaretRect(Transform().Size(), offset).Moved(TopLeft());
}

std::size_t Text::IndexAt(Vector2 point) {
    return Limited().IndexAt(Transform().Size(), point - TopLeft());
}

void Text::Paint(Painter& painter) {
    if (_text.empty()) return;
    const Arrangement& arrangement = Limited().Arrange(Transform().Size());
    // From a whole pixel, so that the glyphs keep their spacing while the text moves.
    const Vector2 corner = painter.Snap(TopLeft());
    const auto colorOf = [this](const TextSpan& span) {
        // A span's own colour still fades with the component: 0.5 under a component at 0.5 gives
        // 0.25.
        return span.color ? span.color->WithAlpha(span.color->a * color.a) : color;
    };

    for (const auto& [glyph, size, origin, span] : arrangement.glyphs)
        painter.DrawGlyph(glyph, size, corner + origin, colorOf(*span));
    for (const auto& [rect, span] : arrangement.ornaments) {
        const Color ink = colorOf(*span);
        if (const Sprite* sprite = span->sprite.get()) {
            // An icon is tinted like a letter; any other picture keeps its colours and takes only
            // the alpha.
            painter.DrawSprite(*sprite, rect.Moved(corner),
                               sprite->icon ? ink : Color::White.WithAlpha(ink.a));
        } else {
            painter.FillRect(rect.Moved(corner), ink);
        }
    }
}

LayoutSize Text::Measure(Axis axis) {
    if (_text.empty()) return {.preferred = 0};
    // The height depends on the current width, so the width has to be settled before the vertical
    // axis is measured.
    return {.preferred =
                axis == Axis::Horizontal ? Shaped().NaturalWidth() : Shaped().HeightAt(Transform().Width())};
}

void Text::OnEnable() {
    JoinGroup();
    MarkLayoutDirty(Transform());
}

void Text::OnDisable() {
    LeaveGroup();
    MarkLayoutDirty(Transform());
}

void Text::OnParentChanged() {
    // A disabled text is in no group; OnEnable will look for one under the new parent.
    if (!IsActiveAndEnabled()) return;
    LeaveGroup();
    JoinGroup();
}

void Text::Invalidate() {
    _layout.reset();
    MarkLayoutDirty(Transform());
}

TextLayout& Text::Shaped() {
    if (!_layout) _layout = std::make_unique<TextLayout>(_text, _style, _spriteAsset.get());
    return *_layout;
}

TextLayout& Text::Limited() {
    TextLayout& layout = Shaped();
    TextSizeGroup* group = _group.Get();
    // Set on every call, since another member may have changed the group's size. A group at 36
    // holds a style of 45 to 0.8; an infinite size holds nothing back.
    layout.LimitScale(group ? group->FontSize() / _style.fontSize : 1);
    return layout;
}

void Text::JoinGroup() {
    _group = Object().GetComponentInParent<TextSizeGroup>();
    if (_group) _group->Join(*this);
}

void Text::LeaveGroup() {
    // Emptying the handle while reading it makes a second call do nothing.
    if (TextSizeGroup* group = std::exchange(_group, nullptr).Get()) group->Leave(*this);
}

Vector2 Text::TopLeft() const {
    return Transform().LocalRect().PointAt({0, 1});
}

}  // namespace jigsaw::inline engine
