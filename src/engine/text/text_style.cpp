/*
 * Describes sprite sheets and text settings to the reflection system, and keeps the current
 * settings for each engine.
 */
#include "engine/text/text_style.hpp"

#include <utility>

#include "engine/core/engine_local.hpp"
#include "engine/core/errors.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/sprite.hpp"

namespace jigsaw::inline engine {
namespace {

struct LoadedSettings {
    std::shared_ptr<TextSettings> settings;
};

}  // namespace

JIGSAW_TYPE(SpriteSheet);
JIGSAW_TYPE(TextSettings);

void SpriteSheet::Describe(Fields<SpriteSheet>& fields) {
    fields("sprites", &SpriteSheet::sprites);
}

void TextSettings::Describe(Fields<TextSettings>& fields) {
    fields("fontFamily", &TextSettings::fontFamily);
    fields("weight", &TextSettings::weight);
    // Lists the sprites directly among the settings' fields, with no nested sheet.
    fields(
        "sprites", [](const TextSettings& settings) { return settings.sprites.sprites; },
        [](TextSettings& settings, std::map<std::string, std::shared_ptr<Sprite>> sprites) {
            settings.sprites.sprites = std::move(sprites);
        });
}

const TextSettings& TextSettings::Current() {
    // A reference to the stored pointer, so that the load below fills it and later calls find it
    // there.
    std::shared_ptr<TextSettings>& settings = EngineLocal<LoadedSettings>().settings;
    if (!settings) settings = Assets::Load<TextSettings>("config/text_settings");
    return *settings;
}

void TextSettings::SetCurrent(std::shared_ptr<TextSettings> settings) {
    // A null would look to Current like settings not loaded yet, and it would quietly load the
    // asset instead.
    if (!settings) throw NullError("no text settings");
    EngineLocal<LoadedSettings>().settings = std::move(settings);
}

}  // namespace jigsaw::inline engine
