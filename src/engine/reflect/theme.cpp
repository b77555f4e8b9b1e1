/*
 * Resolves a colour text by recursion: an opacity is split off first, then a name is looked up
 * until a hex colour remains.
 */
#include "engine/reflect/theme.hpp"

#include <fmt/format.h>

#include <map>

#include "engine/core/parse.hpp"
#include "engine/reflect/assets.hpp"

namespace jigsaw::inline engine {
namespace {

struct Theme {
    /// A colour may be written in terms of another.
    std::map<std::string, std::string, std::less<>> colors;

    static void Describe(Fields<Theme>& fields) { fields("colors", &Theme::colors); }
};

JIGSAW_TYPE(Theme);

Color Resolve(std::string_view text, int depth) {
    if (const std::size_t space = text.rfind(' '); space != std::string_view::npos && text.ends_with('%')) {
        // "accent 40%" gives 40 here and "accent" below. Opacities multiply: if accent itself ends
        // in "50%", an opaque colour ends at 0.2.
        if (const auto percent = TryParseFloat(text.substr(space + 1, text.size() - space - 2))) {
            const Color color = Resolve(text.substr(0, space), depth);
            return color.WithAlpha(color.a * *percent / 100);
        }
    } else if (text.starts_with('#')) {
        if (const auto color = TryParseHexColor(text)) return *color;
    } else {
        const auto theme = Assets::Load<Theme>("config/theme");
        const auto named = theme->colors.find(text);
        // The bound ends names that refer to each other: with three colours, lookups at depths 0,
        // 1 and 2 pass, and a fourth must have met a name twice.
        if (named != theme->colors.end() && std::cmp_less(depth, theme->colors.size())) {
            return Resolve(named->second, depth + 1);
        }
    }
    throw std::invalid_argument("a text is neither a colour of the theme nor like \"#RRGGBB\"");
}

}  // namespace

Color ThemeColor(std::string_view text) {
    return Resolve(text, 0);
}

}  // namespace jigsaw::inline engine
