// A theme is a key. Each component lists what it changes for the keys that it knows; nothing is ever undone.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/describe.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

class WindowComponent;

/// The window system's global theme key, from `WindowSystem::GetThemes`. Changing it re-applies nothing:
/// components take it at their next show.
class WindowSystemThemes {
public:
    /// Empty is no theme.
    const std::string& GetKeyThemeGlobal() const { return _keyThemeGlobal; }
    void SetKeyThemeGlobal(std::string key) { _keyThemeGlobal = std::move(key); }

    /// For whoever wants to hear of a theme change; the window system itself raises none.
    void AddCallbackThemeChanged(const ActionStruct& callback) { callbackRegistries.Add(callback); }
    void RemoveCallbackThemeChanged(const ActionStruct& callback) { callbackRegistries.Remove(callback); }

    CallbackRegistries<> callbackRegistries;

private:
    std::string _keyThemeGlobal;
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

/// The themes of one component. One that has any listens for a theme change from its initialisation to its
/// de-initialisation, though it does nothing on hearing one: it takes a new key at its next show.
struct ComponentThemes {
    /// The component whose list it is. It sets itself as it validates, and again as it initialises.
    Handle<WindowComponent> windowComponent;
    /// The keys that its entries are meant to be chosen from; nothing checks them.
    std::shared_ptr<const ProviderTextKeys> keysThemes;
    /// It takes the global theme whenever it begins to show.
    bool autoApplyTheme = true;
    std::vector<ConfigComponentTheme> themes;

    bool IsEmpty() const { return themes.empty(); }
    /// "None", the empty key, and then those of `keysThemes`.
    std::vector<ValueTextDropdown::Choice> GetKeysThemes() const;
    /// Every entry with that key, in order.
    void ApplyComponentTheme(std::string_view keyTheme) const;
    /// Sets `autoApplyTheme` on this list and on the list of every component below its component; without
    /// a value, spreads its own.
    void SetAutoApplyThemeRecursively(bool value) const;
    void SetAutoApplyThemeRecursively() const { SetAutoApplyThemeRecursively(autoApplyTheme); }

    // `themes` is the window system's, null without one. `owner` is the component, whose end silences the
    // callback.
    void OnInit(const Owner& owner, WindowSystemThemes* themes);
    void OnDeInit(WindowSystemThemes* themes);
    void OnShowBegin(const WindowSystemThemes* themes) const;

private:
    ActionStruct _themeChanged;
    bool _listening = false;
};

}  // namespace jigsaw::inline ui
