#include "engine/text/text_style.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/sprite.hpp"

namespace jigsaw::inline engine {
namespace {

struct LoadedSettings {
    std::shared_ptr<TextSettings> settings = Assets::Load<TextSettings>("config/text_settings");
};

}  // namespace

JIGSAW_TYPE(TextSettings);

void TextSettings::Describe(Fields<TextSettings>& fields) {
    fields("fontFamily", &TextSettings::fontFamily);
    fields("weight", &TextSettings::weight);
    fields("sprites", &TextSettings::sprites);
}

const TextSettings& TextSettings::Current() {
    return *EngineLocal<LoadedSettings>().settings;
}

}  // namespace jigsaw::inline engine
