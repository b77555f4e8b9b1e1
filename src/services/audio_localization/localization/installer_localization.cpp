/*
 * Binds everything that loads, selects and formats texts in the player's language, and makes the
 * localization service's Initialize a step of the project's start-up. The language state is bound
 * to two stores: the preferences, which only the copying controller receives, and the default
 * storage for the other users. The controller follows language events on the bus, so the service
 * needs to know nothing of the second store.
 */
#include "services/audio_localization/localization/installer_localization.hpp"

#include "engine/reflect/assets.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "platform/stand_in_texts.hpp"
#include "services/audio_localization/localization/language_tables.hpp"
#include "services/audio_localization/localization/localized_texts.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline services {
namespace {

// Carries the service's Initialize into the project's start-up steps.
class InitializableLocalization final : public IInitializableProject {
public:
    explicit InitializableLocalization(IServiceLocalization& localization) : _localization(localization) {}

    // All the work is done before the task is returned, so nothing is left to wait for.
    Task<> InitializeProject() override {
        _localization.Initialize();
        return {};
    }

private:
    IServiceLocalization& _localization;
};

/// The stand-ins' sheets in the player's language. They show nothing of it until start-up has chosen one.
class StandInTextsLocalized final : public IStandInTexts {
public:
    explicit StandInTextsLocalized(IServiceLocalization& localization) : _localization(localization) {}

    std::string Text(std::string_view key) const override {
        // Until a language is set, the service is not asked for a text at all and the caller gets
        // an empty string.
        return _localization.Language().empty() ? std::string() : _localization.GetText(key);
    }

private:
    IServiceLocalization& _localization;
};

/// Copies each change of language to the preferences, where the boot logo finds it before the saves load.
class ControllerUpdateLocalizationStoragePreferences final : public IInitializable {
public:
    ControllerUpdateLocalizationStoragePreferences(IEventBus& eventBus, IStorage<StateLocalization>& storage)
        : _eventBus(eventBus), _storage(storage) {}

    void Initialize() override {
        // The handler captures `this`, so the subscription is kept in a member and lives no longer
        // than the controller.
        _subscription = _eventBus.Register<EventLanguageChanged>(
            [this](const EventLanguageChanged& event) { OnLanguageChanged(event); });
    }

    void OnLanguageChanged(const EventLanguageChanged& event) {
        // Replaces the whole record in the preferences. A language that is set without an event
        // does not get here.
        _storage.SmartState().Set({event.KeyLanguage});
    }

private:
    IEventBus& _eventBus;
    IStorage<StateLocalization>& _storage;
    Subscription _subscription;
};

}  // namespace

void InstallerLocalization::InstallBindings(Container& container) {
    container.Bind<ServiceLoadLocalizationResourcesAsset>()
        .As<IServiceLoadLocalizationResources>()
        .WithArguments(ConfigLocalizationResourcesAsset{.folderLocalization = "languages"});
    container.Bind<ProviderLocalizationCached>().As<IProviderLocalization>();
    container.Bind<SelectorPlural>().As<ISelectorPlural>();
    // The asset is loaded while the bindings are being made, not when the service is first asked
    // for, so assets have to be readable by then.
    container.Bind<ServiceLocalization>().As<IServiceLocalization>().WithArguments(
        Assets::Load<ConfigLocalization>("config/localization"));
    container.Bind<ServiceLocalizationDate>().As<IServiceLocalizationDate>().WithArguments(
        ConfigLocalizationDate{.formatKeyLabelDayMonth = "Date.DayMonth.{0}",
                               .formatKeyLabelMonth = "Date.Months.{0}"});
    container.Bind<StandInTextsLocalized>().As<IStandInTexts>();

    container.Bind<ControllerUpdateLocalizationStoragePreferences>().As<IInitializable>();
    // Two bindings offer storage for the same state type, and OnlyFor keeps them apart. Without
    // it, the preferences would also be offered to classes that are meant to get the default
    // storage bound below.
    ExtensionsStorageState::BindStorageStatePreferences<StateLocalization>(container,
                                                                           StateLocalization::KeyPreferences)
        .OnlyFor<ControllerUpdateLocalizationStoragePreferences>();
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateLocalization>(
        container, KeyStorageLocalization::KeySmartState);
}

// Kept apart from the bindings above, but dependent on them: the start-up step takes the
// IServiceLocalization that InstallerLocalization binds.
void InstallerInitializableLocalization::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableLocalization>(container);
}

}  // namespace jigsaw::inline services
