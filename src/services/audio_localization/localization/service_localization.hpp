#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/startup/state_localization.hpp"
#include "engine/core/culture.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "events/bus/event_bus.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline services {

class IProviderLocalization;

struct KeyEventLocalization {
    static constexpr std::string_view EventLanguageChanged = "EventLanguageChanged";
};

/// On the application's bus, after `IServiceLocalization::OnLanguageChanged`.
struct EventLanguageChanged {
    static constexpr std::string_view Key = KeyEventLocalization::EventLanguageChanged;

    std::string KeyLanguage;
};

/// Languages are two-letter codes.
struct ConfigLocalization {
    std::string languageDefault;
    /// In the order in which the player is offered them.
    std::vector<std::string> supportedLanguages;
    /// From a device language that is not offered to the one that takes its place.
    OrderedMap<std::string, std::string> mapExchangeLanguage;

    static void Describe(Fields<ConfigLocalization>& fields);

    /// What an author may choose from: the code of every culture that the platform knows, in its order,
    /// repeats and all.
    static std::vector<std::string> GetLanguages();
};

/// The player's language, and every text in it.
class IServiceLocalization {
public:
    virtual ~IServiceLocalization() = default;

    /// Empty until start-up has chosen one. Never one without a table: a saved one that has lost its table
    /// reads as the one that replaces it.
    virtual std::string Language() const = 0;
    virtual std::string LanguageDefault() const = 0;
    Culture AppCulture() const { return Culture(Language()); }
    virtual std::vector<Culture> GetSupportedCultures() const = 0;

    /// Chooses the first language, without announcing it. Called once the saves have loaded. A saved
    /// language that has no table (one that an update dropped) is replaced, as on a first start, and that is
    /// announced.
    virtual void Initialize() = 0;

    /// Saves and announces it, unless it is the current one. A language without a table gives way to the
    /// one that a first start would choose.
    virtual void ChangeLanguage(std::string_view newLanguage) = 0;
    void ChangeLanguage(const Culture& culture) { ChangeLanguage(culture.TwoLetterLanguage()); }

    /// Empty for a missing key: no other language steps in. With `isCache` the text is kept for the next
    /// lookup.
    virtual std::string GetText(std::string_view key, bool isCache = true) const = 0;

    Event<> OnLanguageChanged;
};

class ServiceLocalization final : public IServiceLocalization, public Owner {
public:
    ServiceLocalization(IProviderLocalization& provider, IStorage<StateLocalization>& storage,
                        ConfigLocalization config, IEventBus& eventBus)
        : _provider(provider), _storage(storage), _config(std::move(config)), _eventBus(eventBus) {}

    using IServiceLocalization::ChangeLanguage;

    std::string Language() const override;
    std::string LanguageDefault() const override { return _config.languageDefault; }
    std::vector<Culture> GetSupportedCultures() const override;
    void Initialize() override;
    void ChangeLanguage(std::string_view newLanguage) override;
    std::string GetText(std::string_view key, bool isCache = true) const override;

private:
    std::string SavedLanguage() const { return _storage.SmartState().Get().language; }
    void LoadApplicationLanguage() { EnsureLanguage(); }
    /// True when it replaced a saved language that has no table.
    bool EnsureLanguage();
    /// The device's language, one that stands in for it, or the default, the first of them that has a table.
    std::string ProvideLanguageInitial() const;
    /// The language itself if it has a table, else the initial one, with a line in the log.
    std::string WithTable(std::string_view language) const;
    void InvokeLanguageChanged();

    IProviderLocalization& _provider;
    IStorage<StateLocalization>& _storage;
    ConfigLocalization _config;
    IEventBus& _eventBus;
};

}  // namespace jigsaw::inline services
