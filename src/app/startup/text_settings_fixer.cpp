#include "app/startup/text_settings_fixer.hpp"

#include "engine/reflect/assets.hpp"
#include "engine/text/text_style.hpp"

namespace jigsaw::inline app {

void TextSettingsFixer::FixTextSettings() {
    // The settings name the face, the semi-bold cut of the game's sans-serif, that a text gets by default.
    TextSettings::SetCurrent(Assets::Load<TextSettings>("config/text_settings"));
}

}  // namespace jigsaw::inline app
