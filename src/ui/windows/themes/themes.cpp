/*
 * Applies the changes that a component lists for a theme key, and registers the component's
 * callback for theme changes. The key is read from the window system's themes when a show begins,
 * and the matching entries then write straight to their graphics. OnInit and OnDeInit form a pair
 * around the registration, with _listening recording whether it is in place.
 */
#include "ui/windows/themes/themes.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"

namespace jigsaw::inline ui {
namespace {

struct ModuleThemeColor final : IModuleTheme {
    static void Describe(Fields<ModuleThemeColor>& fields) {
        fields("graphics", &ModuleThemeColor::graphics).Required();
        fields("color", &ModuleThemeColor::color);
    }

    Handle<Graphic> graphics;
    Color color = Color::White;

    void Apply() const override { graphics->color = color; }
};

// Each part has its own switch, and a part that is off keeps whatever the graphic has. A part that
// is on is written even when its material or sprite is null.
struct ModuleThemeImage final : IModuleTheme {
    static void Describe(Fields<ModuleThemeImage>& fields) {
        fields("graphics", &ModuleThemeImage::graphics).Required();
        fields("useMaterial", &ModuleThemeImage::useMaterial);
        fields("material", &ModuleThemeImage::material);
        fields("useColor", &ModuleThemeImage::useColor);
        fields("color", &ModuleThemeImage::color);
        fields("useSprite", &ModuleThemeImage::useSprite);
        fields("sprite", &ModuleThemeImage::sprite);
    }

    Handle<Graphic> graphics;
    bool useMaterial = false;
    std::shared_ptr<Material> material;
    bool useColor = false;
    Color color = Color::White;
    bool useSprite = false;
    std::shared_ptr<Sprite> sprite;

    void Apply() const override {
        if (useMaterial) graphics->material = material;
        if (useColor) graphics->color = color;
        // Only an Image takes a sprite; for another kind of graphic the sprite is passed over
        // without an error.
        if (const auto image = graphics.As<Image>(); image && useSprite) image->SetSprite(sprite);
    }
};

}  // namespace

JIGSAW_TYPE(ModuleThemeColor);
JIGSAW_TYPE(ModuleThemeImage);

void ConfigComponentTheme::Describe(Fields<ConfigComponentTheme>& fields) {
    fields.Positional();
    fields("keyTheme", &ConfigComponentTheme::keyTheme);
    fields("parameters", &ConfigComponentTheme::parameters);
}

std::vector<ValueTextDropdown::Choice> ComponentThemes::GetKeysThemes() const {
    ValueTextDropdown key;
    key.providerTextKeysAsset = keysThemes;
    return key.GetKeys();
}

void ComponentThemes::ApplyComponentTheme(std::string_view keyTheme) const {
    // An empty key means no theme, so an entry whose own key is empty is never applied.
    if (keyTheme.empty()) return;
    // The search goes on after a match: entries that share a key all apply, and where two set the
    // same thing the later one wins.
    for (const ConfigComponentTheme& theme : themes) {
        if (theme.keyTheme != keyTheme) continue;
        for (const auto& change : theme.parameters) {
            if (change) change->Apply();
        }
    }
}

void ComponentThemes::OnInit(const Owner& owner, WindowSystemThemes* themes) {
    // The flag keeps a second initialisation from registering twice. A list that is empty now
    // stays unregistered, even if themes are added later, until this is called again.
    if (IsEmpty() || !themes || _listening) return;
    // Kept as a member because OnDeInit has to hand the same callback back for removal.
    _themeChanged = {&owner, [] {}};
    _listening = true;
    themes->AddCallbackThemeChanged(_themeChanged);
}

// The flag is cleared before the themes are tested, so a call without them still ends the
// listening state and a later OnInit can register again.
void ComponentThemes::OnDeInit(WindowSystemThemes* themes) {
    // Not by the callback's truth, which is false once the component has ended.
    if (!std::exchange(_listening, false) || !themes) return;
    themes->RemoveCallbackThemeChanged(_themeChanged);
}

void ComponentThemes::OnShowBegin(const WindowSystemThemes* themes) const {
    if (themes && autoApplyTheme) ApplyComponentTheme(themes->GetKeyThemeGlobal());
}

}  // namespace jigsaw::inline ui
