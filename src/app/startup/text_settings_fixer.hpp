#pragma once

namespace jigsaw::inline app {

/// Gives the texts their settings, and with them the game's default face, from the catalogue once the
/// application starts and before its first scene loads, so that no scene lays out a text before they are in
/// place.
struct TextSettingsFixer {
    static void FixTextSettings();
};

}  // namespace jigsaw::inline app
