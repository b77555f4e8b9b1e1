/*
 * Holds the player's language in the saved state and hands out texts in it. Reads go through
 * `Language`, which answers for a saved language without a table with the one that would replace
 * it, so callers get usable texts even before start-up has written the replacement. Writes go
 * through `EnsureLanguage` at start-up and on state updates, and through `ChangeLanguage` on
 * request; both save before listeners are told.
 */
#include "services/audio_localization/localization/service_localization.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "services/audio_localization/localization/language_tables.hpp"

namespace jigsaw::inline services {

JIGSAW_TYPE(ConfigLocalization);

void ConfigLocalization::Describe(Fields<ConfigLocalization>& fields) {
    fields("languageDefault", &ConfigLocalization::languageDefault);
    fields("supportedLanguages", &ConfigLocalization::supportedLanguages);
    fields("mapExchangeLanguage", &ConfigLocalization::mapExchangeLanguage);
}

std::vector<std::string> ConfigLocalization::GetLanguages() {
    std::vector<std::string> languages;
    for (const Culture& culture : Culture::All()) languages.push_back(culture.TwoLetterLanguage());
    return languages;
}

std::vector<Culture> ServiceLocalization::GetSupportedCultures() const {
    return {_config.supportedLanguages.begin(), _config.supportedLanguages.end()};
}

void ServiceLocalization::Initialize() {
    // On a first start nothing is announced; a saved "xx" without a table is replaced and
    // announced.
    if (EnsureLanguage()) InvokeLanguageChanged();
    // Registered ahead of the announcement, which is raised on a state update even if the language
    // stayed the same.
    _storage.OnStatesUpdated += {this, &ServiceLocalization::LoadApplicationLanguage};
    _storage.OnStatesUpdated += {this, &ServiceLocalization::InvokeLanguageChanged};
}

void ServiceLocalization::ChangeLanguage(std::string_view newLanguage) {
    const std::string language = WithTable(newLanguage);
    // Compared after the table check: with "de" current and "en" initial, asking for an unknown
    // "xx" switches to "en", but with "en" current it does nothing.
    if (language == Language()) return;
    _storage.SmartState().Set({language});
    InvokeLanguageChanged();
}

std::string ServiceLocalization::GetText(std::string_view key, bool isCache) const {
    return _provider.GetText(Language(), key, isCache).value_or("");
}

std::string ServiceLocalization::Language() const {
    std::string saved = SavedLanguage();
    // The windows made while the saves load ask for texts before start-up has replaced it.
    if (saved.empty() || _provider.HasLanguage(saved)) return saved;
    return ProvideLanguageInitial();
}

bool ServiceLocalization::EnsureLanguage() {
    const std::string saved = SavedLanguage();
    const std::string language = saved.empty() ? ProvideLanguageInitial() : WithTable(saved);
    // A saved language with a table ends here, with no write.
    if (language == saved) return false;
    _storage.SmartState().Set({language});
    return !saved.empty();
}

std::string ServiceLocalization::ProvideLanguageInitial() const {
    const std::string device = Culture::Device().TwoLetterLanguage();
    if (std::ranges::count(_config.supportedLanguages, device) > 0 && _provider.HasLanguage(device))
        return device;
    const auto exchange = _config.mapExchangeLanguage.find(device);
    if (exchange != _config.mapExchangeLanguage.end() && _provider.HasLanguage(exchange->second))
        return exchange->second;
    // The last resort is not looked up, so the configuration must name a language that has a
    // table.
    return _config.languageDefault;
}

std::string ServiceLocalization::WithTable(std::string_view language) const {
    if (_provider.HasLanguage(language)) return std::string(language);
    std::string initial = ProvideLanguageInitial();
    // The language asked for may be a saved preference's, and is not quoted.
    Log::Warning(
        fmt::format("There are no texts in the language asked for, so the game speaks '{}'", initial));
    return initial;
}

void ServiceLocalization::InvokeLanguageChanged() {
    OnLanguageChanged();
    _eventBus.Raise(EventLanguageChanged{Language()});
}

}  // namespace jigsaw::inline services
