/*
 * Finds the text for a key in a language, from JSON tables that are read on demand. A lookup goes
 * through the members of ProviderLocalizationContainer in the order they were added.
 * ProviderLocalizationCached asks its kept texts, then its loaded table, and only then the loader,
 * whose subclasses supply the path and the reading. Change notices travel the other way, from a
 * member to the container's own event. ContainerLocalizationKeys uses the asset loader directly
 * and gathers keys, not texts.
 */
#include "services/audio_localization/localization/language_tables.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline services {

std::optional<LanguageTable> IServiceLoadLocalizationResources::LoadLocalizationContainer(
    std::string_view language) const {
    // The code comes from a save, and goes into a path.
    if (Contains(language, '/') || Contains(language, '\\') || Contains(language, "..")) return std::nullopt;

    // Declared outside the guarded step, so a table that fails to parse leaves it empty and the
    // caller gets none.
    std::optional<LanguageTable> table;
    Guarded([&] {
        if (const auto text = ReadText(GetPathFile(language))) table = FromJson<LanguageTable>(*text);
    });
    return table;
}

// Adds no extension, unlike the file loader: folder "languages" and code "en" give "languages/en"
// here, and a path ending in "en.json" there.
std::string ServiceLoadLocalizationResourcesAsset::GetPathFile(std::string_view language) const {
    return fmt::format("{}/{}", _config.folderLocalization, language);
}

std::optional<std::string> ServiceLoadLocalizationResourcesAsset::ReadText(const std::string& path) const {
    if (!Assets::Exists(path, typeid(TextAsset))) return std::nullopt;
    return Assets::Text(path);
}

std::string ServiceLoadLocalizationResourcesFile::GetPathDirectory() const {
    return DataFolder() / _folderLocalization;
}

std::string ServiceLoadLocalizationResourcesFile::GetPathFile(std::string_view language) const {
    return fmt::format("{}/{}.json", GetPathDirectory(), language);
}

std::optional<std::string> ServiceLoadLocalizationResourcesFile::ReadText(const std::string& path) const {
    return TryReadFile(path);
}

std::optional<std::string> ProviderLocalizationCached::GetText(std::string_view currentLanguage,
                                                               std::string_view key, bool isCache) {
    // Asked whatever `isCache` says: the flag decides only whether a newly found text is kept.
    if (const auto cached = _cacheValues.find(currentLanguage); cached != _cacheValues.end()) {
        if (const std::string* text = cached->second.TryGet(key)) return *text;
    }
    const LanguageTable* table = LoadLangContainer(currentLanguage);
    if (!table) {
        Log::Error(fmt::format("cant find container for {}", currentLanguage));
        return std::nullopt;
    }
    const auto text = table->find(key);
    if (text == table->end()) return std::nullopt;
    if (isCache) _cacheValues[currentLanguage].insert_or_assign(key, text->second);
    return text->second;
}

// A table that was missing is looked for again next time: it may have arrived since.
const LanguageTable* ProviderLocalizationCached::LoadLangContainer(std::string_view language) {
    auto known = _dictionary.find(language);
    // A loaded table is not read again, so a later change to its source is not seen by this
    // provider.
    if (known != _dictionary.end()) return &known->second;
    std::optional<LanguageTable> loaded = _resources.LoadLocalizationContainer(language);
    if (!loaded) return nullptr;
    return &_dictionary.emplace(std::string(language), std::move(*loaded)).first->second;
}

ProviderLocalizationContainer::ProviderLocalizationContainer(std::vector<IProviderLocalization*> providers) {
    for (IProviderLocalization* provider : providers) AddProvider(*provider);
}

// Passes each member's notice on as the container's own, so a listener needs to subscribe only to
// the container.
void ProviderLocalizationContainer::AddProvider(IProviderLocalization& provider) {
    _providerLocalizations.push_back(&provider);
    provider.OnNotifyUpdated += {this, &ProviderLocalizationContainer::OnNotifyUpdateState};
}

std::optional<std::string> ProviderLocalizationContainer::GetText(std::string_view currentLanguage,
                                                                  std::string_view key, bool isCache) {
    // An empty text counts as missing: if the first member gives "" and the second "Play", the
    // result is "Play". Members after the first hit are not asked.
    for (IProviderLocalization* provider : _providerLocalizations) {
        if (auto text = provider->GetText(currentLanguage, key, isCache); text && !text->empty()) return text;
    }
    return std::nullopt;
}

// Asking is not free of effects: a ProviderLocalizationCached loads the table and keeps it.
bool ProviderLocalizationContainer::HasLanguage(std::string_view language) {
    return std::ranges::any_of(_providerLocalizations, [&](IProviderLocalization* provider) {
        return provider->HasLanguage(language);
    });
}

void ContainerLocalizationKeys::UpdateValues() {
    UpdateIds(ParseLocalizations());
}

std::vector<std::string> ContainerLocalizationKeys::ParseLocalizations() const {
    const ServiceLoadLocalizationResourcesAsset loader(configLocalizationResourcesAsset);
    // The set drops repeats across languages: keys a, b from the first and b, c from the second
    // give a, b, c.
    OrderedSet<std::string> keys;
    for (const std::string& language : languagesToParse) ParseLocalization(loader, language, keys);
    return {keys.begin(), keys.end()};
}

void ContainerLocalizationKeys::ParseLocalization(const ServiceLoadLocalizationResourcesAsset& loader,
                                                  const std::string& language,
                                                  OrderedSet<std::string>& keys) {
    // `value_or` returns the table by value, and the loop keeps that value alive until it ends.
    for (const auto& [key, text] : loader.LoadLocalizationContainer(language).value_or(LanguageTable())) {
        keys.insert(key);
    }
}

}  // namespace jigsaw::inline services
