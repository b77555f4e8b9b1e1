// Where texts come from: one JSON object from key to text for each language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline services {

using LanguageTable = OrderedMap<std::string, std::string>;

class IServiceLoadLocalizationResources {
public:
    virtual ~IServiceLoadLocalizationResources() = default;

    /// None when there is no table, or the code is no plain name. One that does not parse is also logged.
    std::optional<LanguageTable> LoadLocalizationContainer(std::string_view language) const;

    virtual std::string GetPathFile(std::string_view language) const = 0;

private:
    virtual std::optional<std::string> ReadText(const std::string& path) const = 0;
};

struct ConfigLocalizationResourcesAsset {
    std::string folderLocalization;
};

/// The tables that ship with the game.
class ServiceLoadLocalizationResourcesAsset final : public IServiceLoadLocalizationResources {
public:
    explicit ServiceLoadLocalizationResourcesAsset(ConfigLocalizationResourcesAsset config)
        : _config(std::move(config)) {}

    std::string GetPathFile(std::string_view language) const override;

private:
    std::optional<std::string> ReadText(const std::string& path) const override;

    ConfigLocalizationResourcesAsset _config;
};

/// Tables in a folder of the data folder. Not bound by default.
class ServiceLoadLocalizationResourcesFile final : public IServiceLoadLocalizationResources {
public:
    explicit ServiceLoadLocalizationResourcesFile(std::string folderLocalization)
        : _folderLocalization(std::move(folderLocalization)) {}

    std::string GetPathDirectory() const;
    std::string GetPathFile(std::string_view language) const override;

private:
    std::optional<std::string> ReadText(const std::string& path) const override;

    std::string _folderLocalization;
};

class IProviderLocalization {
public:
    virtual ~IProviderLocalization() = default;

    /// None when this provider has no such text. With `isCache` a provider may keep the text it found.
    virtual std::optional<std::string> GetText(std::string_view currentLanguage, std::string_view key,
                                               bool isCache) = 0;

    /// Whether it has a table for the language, which may be empty. Logs nothing.
    virtual bool HasLanguage(std::string_view language) = 0;

    /// The provider's texts have changed.
    Event<> OnNotifyUpdated;
};

/// Loads a language's table at its first lookup and keeps it. Each lookup in a language without a table
/// logs an error, and looks for the table again.
class ProviderLocalizationCached final : public IProviderLocalization {
public:
    explicit ProviderLocalizationCached(IServiceLoadLocalizationResources& resources)
        : _resources(resources) {}

    /// With `isCache` a text that was found is also kept in the language's text cache, which is asked first.
    std::optional<std::string> GetText(std::string_view currentLanguage, std::string_view key,
                                       bool isCache) override;
    bool HasLanguage(std::string_view language) override { return LoadLangContainer(language) != nullptr; }

private:
    const LanguageTable* LoadLangContainer(std::string_view language);

    IServiceLoadLocalizationResources& _resources;
    OrderedMap<std::string, LanguageTable> _dictionary;
    /// By language: the texts handed out with `isCache`.
    OrderedMap<std::string, OrderedMap<std::string, std::string>> _cacheValues;
};

/// The first text of its members that is not empty. They must outlive it.
class ProviderLocalizationContainer final : public IProviderLocalization, public Owner {
public:
    explicit ProviderLocalizationContainer(std::vector<IProviderLocalization*> providers = {});

    void AddProvider(IProviderLocalization& provider);
    std::optional<std::string> GetText(std::string_view currentLanguage, std::string_view key,
                                       bool isCache) override;
    bool HasLanguage(std::string_view language) override;

private:
    void OnNotifyUpdateState() { OnNotifyUpdated(); }

    std::vector<IProviderLocalization*> _providerLocalizations;
};

/// The list of keys that authoring tools offer: every key of some languages' tables, in the order of first
/// appearance.
class ContainerLocalizationKeys final : public ProviderTextKeysFromList {
public:
    ConfigLocalizationResourcesAsset configLocalizationResourcesAsset;
    std::vector<std::string> languagesToParse;

    void UpdateValues();
    void StoreChanges() {}

private:
    /// The keys of every language to parse, in the order of first appearance.
    std::vector<std::string> ParseLocalizations() const;
    /// Adds a language's keys; a language without a table adds none.
    static void ParseLocalization(const ServiceLoadLocalizationResourcesAsset& loader,
                                  const std::string& language, OrderedSet<std::string>& keys);
};

}  // namespace jigsaw::inline services
