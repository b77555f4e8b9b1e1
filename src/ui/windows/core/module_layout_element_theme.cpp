/*
 * On the component's show, computes a theme key from the current global key and the module's own
 * settings, and pushes it through the component's tree in place of automatic theming.
 */
#include "ui/windows/core/module_layout_element_theme.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ModuleLayoutElementTheme);

void ConfigItemApplyThemeGlobal::Describe(Fields<ConfigItemApplyThemeGlobal>& fields) {
    fields.Positional();
    fields("keyThemeGlobal", &ConfigItemApplyThemeGlobal::keyThemeGlobal);
    fields("keyThemeComponent", &ConfigItemApplyThemeGlobal::keyThemeComponent);
}

void ConfigApplyThemeGlobal::Describe(Fields<ConfigApplyThemeGlobal>& fields) {
    fields("applyKeyThemeGlobal", &ConfigApplyThemeGlobal::applyKeyThemeGlobal);
    fields("configs", &ConfigApplyThemeGlobal::configs);
}

void ModuleLayoutElementTheme::Describe(Fields<ModuleLayoutElementTheme>& fields) {
    fields("applyKeyTheme", &ModuleLayoutElementTheme::applyKeyTheme);
    fields("keyThemeComponent", &ModuleLayoutElementTheme::keyThemeComponent);
    fields("applyGlobalTheme", &ModuleLayoutElementTheme::applyGlobalTheme);
    fields("configThemeGlobalOverride", &ModuleLayoutElementTheme::configThemeGlobalOverride);
}

// Gives an empty key while there is no theme system. With `applyGlobalTheme` set, `applyKeyTheme`
// is not looked at; with both off, the global key comes back unchanged.
std::string ModuleLayoutElementTheme::GetKeyTheme() const {
    const WindowSystemThemes* themes = WindowSystem::GetThemes();
    if (!themes) return {};
    const std::string& global = themes->GetKeyThemeGlobal();
    if (applyGlobalTheme) return GetKeyThemeFromGlobal(global);
    return applyKeyTheme ? keyThemeComponent.value : global;
}

// Items are searched in order and a key that no item has stays as it is: with dark to dim, then
// dark to black, "dark" gives "dim" and "light" gives "light".
std::string ModuleLayoutElementTheme::GetKeyThemeFromGlobal(const std::string& keyThemeGlobal) const {
    if (configThemeGlobalOverride.applyKeyThemeGlobal) return keyThemeGlobal;
    for (const ConfigItemApplyThemeGlobal& item : configThemeGlobalOverride.configs) {
        if (item.KeyThemeGlobal() == keyThemeGlobal) return item.KeyThemeComponent();
    }
    return keyThemeGlobal;
}

void ModuleLayoutElementTheme::OnShowBegin() {
    // The flag is written in both cases, so a tree whose override has been switched off returns to
    // automatic theming at its next show.
    windowComponent->SetAutoApplyThemeRecursively(!HasOverrideTheme());
    if (HasOverrideTheme()) windowComponent->ApplyTheme(GetKeyTheme());
}

}  // namespace jigsaw::inline ui
