#include "services/audio_localization/localization/service_localization.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "services/audio_localization/localization/language_tables.hpp"

namespace jigsaw::inline services {

JIGSAW_TYPE(ConfigLocalization);

void ConfigLocalization::Describe(Fields<ConfigLocalization>& fields) {
    fields("languageDefault", &ConfigLocalization::languageDefault);
    fields("supportedLanguages", &ConfigLocalization::supportedLanguages);
    fields("mapExchangeLanguage", &ConfigLocalization::mapExchangeLanguage);
}

std::vector<Culture> ServiceLocalization::GetSupportedCultures() const {
    return {_config.supportedLanguages.begin(), _config.supportedLanguages.end()};
}

void ServiceLocalization::Initialize() {
    LoadApplicationLanguage();
    _storage.OnStatesUpdated += {this, &ServiceLocalization::LoadApplicationLanguage};
    _storage.OnStatesUpdated += {this, &ServiceLocalization::InvokeLanguageChanged};
}

void ServiceLocalization::ChangeLanguage(std::string_view newLanguage) {
    if (newLanguage == Language()) return;
    _storage.SmartState().Set({std::string(newLanguage)});
    InvokeLanguageChanged();
}

std::string ServiceLocalization::GetText(std::string_view key) const {
    return _provider.GetText(Language(), key).value_or("");
}

void ServiceLocalization::LoadApplicationLanguage() {
    if (Language().empty()) _storage.SmartState().Set({ProvideLanguageInitial()});
}

std::string ServiceLocalization::ProvideLanguageInitial() const {
    const std::string device = Culture::Device().TwoLetterLanguage();
    if (std::ranges::count(_config.supportedLanguages, device) > 0) return device;
    const auto exchange = _config.mapExchangeLanguage.find(device);
    return exchange == _config.mapExchangeLanguage.end() ? _config.languageDefault : exchange->second;
}

void ServiceLocalization::InvokeLanguageChanged() {
    OnLanguageChanged();
    _eventBus.Raise(EventLanguageChanged{Language()});
}

}  // namespace jigsaw::inline services
