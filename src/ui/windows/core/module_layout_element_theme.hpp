#pragma once

#include <string>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// When the global key is `KeyThemeGlobal`, use `KeyThemeComponent`.
struct ConfigItemApplyThemeGlobal {
    static void Describe(Fields<ConfigItemApplyThemeGlobal>& fields);

    ValueTextDropdown keyThemeGlobal;
    ValueTextDropdown keyThemeComponent;

    const std::string& KeyThemeGlobal() const { return keyThemeGlobal.value; }
    const std::string& KeyThemeComponent() const { return keyThemeComponent.value; }
};

struct ConfigApplyThemeGlobal {
    static void Describe(Fields<ConfigApplyThemeGlobal>& fields);

    /// Off, the global key is translated by the first item that has it.
    bool applyKeyThemeGlobal = true;
    std::vector<ConfigItemApplyThemeGlobal> configs;
};

/// Chooses the theme of its component and of everything below it, in place of the global one.
class ModuleLayoutElementTheme final : public WindowComponentModule {
public:
    static void Describe(Fields<ModuleLayoutElementTheme>& fields);

    bool applyKeyTheme = false;
    /// The fixed key.
    ValueTextDropdown keyThemeComponent;
    /// Holds over `applyKeyTheme`.
    bool applyGlobalTheme = false;
    ConfigApplyThemeGlobal configThemeGlobalOverride;

    bool HasOverrideTheme() const { return applyGlobalTheme || applyKeyTheme; }
    std::string GetKeyTheme() const;
    std::string GetKeyThemeFromGlobal(const std::string& keyThemeGlobal) const;

    void OnShowBegin() override;
};

}  // namespace jigsaw::inline ui
