#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {

struct Sprite;

enum class FontWeight { Light, Regular, Medium, SemiBold, Bold, ExtraBold };
enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// All that decides where the glyphs of a text go. Lengths are in canvas units.
struct TextStyle {
    float fontSize = 45;
    /// Set, a text that does not fit shrinks as far as this.
    float minFontSize = 0;
    /// Unset, that of `TextSettings`.
    std::optional<FontWeight> weight;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    /// What still does not fit ends in "…". Off, it sticks out.
    bool ellipsis = true;
    /// 0 allows as many as there is room for.
    int maxLines = 0;
    /// A multiple of the font's own line height.
    float lineSpacing = 1;
    /// Off, tags show as they are written.
    bool richText = true;

    bool operator==(const TextStyle&) const = default;
};

/// The pictures that `<sprite name="...">` shows, by name. A name that is not listed is taken for that of an
/// icon. As an asset it is a record of type `SpriteSheet`.
struct SpriteSheet {
    static void Describe(Fields<SpriteSheet>& fields);

    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

/// What all texts share.
struct TextSettings {
    static void Describe(Fields<TextSettings>& fields);

    /// The asset "config/text_settings", loaded when first needed, unless others were given.
    static const TextSettings& Current();
    static void SetCurrent(std::shared_ptr<TextSettings> settings);

    /// Characters that it lacks come from the system's other fonts.
    std::string fontFamily = "Inter";
    FontWeight weight = FontWeight::SemiBold;
    /// The sheet of a text that names none.
    SpriteSheet sprites;
};

}  // namespace jigsaw::inline engine
