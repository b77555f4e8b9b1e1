#include "engine/text/text_style.hpp"

#include <utility>

#include "engine/core/engine_local.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/sprite.hpp"

namespace jigsaw::inline engine {
namespace {

struct LoadedSettings {
    std::shared_ptr<TextSettings> settings = Assets::Load<TextSettings>("config/text_settings");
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
    fields(
        "sprites", [](const TextSettings& settings) { return settings.sprites.sprites; },
        [](TextSettings& settings, std::map<std::string, std::shared_ptr<Sprite>> sprites) {
            settings.sprites.sprites = std::move(sprites);
        });
}

const TextSettings& TextSettings::Current() {
    return *EngineLocal<LoadedSettings>().settings;
}

}  // namespace jigsaw::inline engine
