// The words on the stand-ins' sheets. A phone draws its own sheets in the language of the device; ours speak
// the player's language, which starts as the device's.
#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/describe.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline platform {

class IStandInTexts {
public:
    virtual ~IStandInTexts() = default;

    /// Empty for a key without a text, and before a language has been chosen.
    virtual std::string Text(std::string_view key) const = 0;
};

/// Leaves every sheet in the English of its template, for what has no language tables.
class StandInTextsOfTemplates final : public IStandInTexts {
public:
    std::string Text(std::string_view) const override { return {}; }
};

/// Beside a `Text` of a stand-in's template: the key of its words. The template's own text stays while the
/// key has none.
class StandInText final : public Component {
public:
    static void Describe(Fields<StandInText>& fields);

    std::string key;
};

/// Puts their words into every `StandInText` of the object and below it.
void Translate(SceneObject& root, const IStandInTexts& texts);

/// The text of a key, or `fallback` while it has none.
std::string TextOr(const IStandInTexts& texts, std::string_view key, std::string_view fallback);

}  // namespace jigsaw::inline platform
