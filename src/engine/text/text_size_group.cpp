/*
 * Finds the common size for a set of texts as the smallest fitting size among those that may
 * shrink; each text turns it into a limit on its own scale.
 */
#include "engine/text/text_size_group.hpp"

#include <algorithm>
#include <limits>

#include "engine/reflect/fields.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(TextSizeGroup);

void TextSizeGroup::Describe(Fields<TextSizeGroup>&) {}

float TextSizeGroup::FontSize() {
    float size = std::numeric_limits<float>::infinity();
    for (const Handle<Text>& member : _members) {
        Text* text = member.Get();
        const TextStyle& style = text ? text->Style() : TextStyle{};
        // A member whose handle has come up empty is passed over.
        if (text && style.minFontSize > 0 && style.minFontSize < style.fontSize)
            size = std::min(size, text->FittingFontSize());
    }
    return size;
}

void TextSizeGroup::Leave(Text& text) {
    std::erase(_members, Handle<Text>(&text));
}

}  // namespace jigsaw::inline engine
