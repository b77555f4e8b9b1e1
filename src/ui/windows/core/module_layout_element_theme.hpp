#pragma once

#include <string>
#include <vector>

#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

struct ConfigItemApplyThemeGlobal {
    static void Describe(Fields<ConfigItemApplyThemeGlobal>& fields);

    std::string keyThemeGlobal;
    std::string keyThemeComponent;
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
    std::string keyThemeComponent;
    /// Holds over `applyKeyTheme`.
    bool applyGlobalTheme = false;
    ConfigApplyThemeGlobal configThemeGlobalOverride;

    bool HasOverrideTheme() const { return applyGlobalTheme || applyKeyTheme; }
    std::string GetKeyTheme() const;
    std::string GetKeyThemeFromGlobal(const std::string& keyThemeGlobal) const;

    void OnShowBegin() override;
};

}  // namespace jigsaw::inline ui
