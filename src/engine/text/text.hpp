#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/graphic.hpp"
#include "engine/scene/layout.hpp"
#include "engine/text/text_style.hpp"

namespace jigsaw::inline engine {

class TextLayout;
class TextSizeGroup;

/// Shows UTF-8 text, with the tags of `ParseRichText`. Lines break alike at any window size. In a layout it
/// asks for the width of its longest line, and for the height that it needs at the width that it got.
class Text final : public Graphic, public ILayoutElement {
public:
    Text();
    ~Text() override;
    static void Describe(Fields<Text>& fields);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    void SetFontSize(float size);

    /// What its `<sprite name="...">` tags show; without one, the sheet of `TextSettings`.
    const std::shared_ptr<const SpriteSheet>& SpriteAsset() const { return _spriteAsset; }
    void SetSpriteAsset(std::shared_ptr<const SpriteSheet> sheet);

    // How it is laid out in its rectangle now.

    int LineCount();
    /// Smaller than the style's when it had to shrink, or its `TextSizeGroup` did.
    float ShownFontSize();
    /// The largest that it could show at in its rectangle, were it alone.
    float FittingFontSize();
    /// Whether some of it is replaced by "…" or sticks out.
    bool Overflows();

    // For editing, with rich text off. Places are byte offsets into the text; points are local.

    /// Before that byte: no width, and the height of the line.
    Rect CaretRect(std::size_t offset);
    /// The place between characters that is nearest to the point.
    std::size_t IndexAt(Vector2 point);

    void Paint(Painter& painter) override;
    LayoutSize Measure(Axis axis) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    void Invalidate();
    TextLayout& Shaped();
    /// Shaped, and held to the size of its group.
    TextLayout& Limited();
    void JoinGroup();
    void LeaveGroup();
    Vector2 TopLeft() const;

    std::string _text;
    TextStyle _style;
    std::shared_ptr<const SpriteSheet> _spriteAsset;
    std::unique_ptr<TextLayout> _layout;
    Handle<TextSizeGroup> _group;
};

}  // namespace jigsaw::inline engine
