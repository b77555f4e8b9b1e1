// A theme is a key. Each component lists what it changes for the keys that it knows; nothing is ever undone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/describe.hpp"

namespace jigsaw::inline ui {

class WindowSystemThemes {
public:
    static WindowSystemThemes& Current();

    /// Components take it at their next show. Empty is no theme.
    std::string keyThemeGlobal;
};

/// One change that a theme makes.
class IModuleTheme {
public:
    virtual ~IModuleTheme() = default;
    virtual void Apply() const = 0;
};

struct ConfigComponentTheme {
    static void Describe(Fields<ConfigComponentTheme>& fields);

    std::string keyTheme;
    std::vector<std::shared_ptr<IModuleTheme>> parameters;
};

/// The themes of one component.
struct ComponentThemes {
    /// It takes the global theme whenever it begins to show.
    bool autoApplyTheme = true;
    std::vector<ConfigComponentTheme> themes;

    /// Every entry with that key, in order.
    void ApplyComponentTheme(std::string_view keyTheme) const;
    void OnShowBegin() const;
};

}  // namespace jigsaw::inline ui
