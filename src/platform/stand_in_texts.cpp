/*
 * Gives the labels below an object the texts of their keys; a label whose key has no text keeps
 * the words it shows.
 */
#include "platform/stand_in_texts.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline platform {

JIGSAW_TYPE(StandInText);

void StandInText::Describe(Fields<StandInText>& fields) {
    fields("key", &StandInText::key).Required();
}

void Translate(SceneObject& root, const IStandInTexts& texts) {
    for (StandInText* label : root.GetComponentsInChildren<StandInText>(Search::All)) {
        Text& text = label->Object().RequireComponent<Text>();
        // The fallback is whatever the label shows now, so after an earlier translation it is that
        // text and no longer the template's.
        text.SetText(TextOr(texts, label->key, text.GetText()));
    }
}

std::string TextOr(const IStandInTexts& texts, std::string_view key, std::string_view fallback) {
    std::string text = texts.Text(key);
    return text.empty() ? std::string(fallback) : text;
}

}  // namespace jigsaw::inline platform
