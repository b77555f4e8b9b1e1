// The offer to update the game, among the dialogs that greet the player: a build below the remote hard
// version must update, one below the soft version is invited to.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"
#include "events/conditions/condition.hpp"
#include "platform/review_manager.hpp"

namespace jigsaw::inline features {

/// The dialogs flow's keys of the two handlers, under which its remote settings rank them.
struct KeyHandlerUpdateVersion {
    static constexpr auto Hard = "update_version_hard";
    static constexpr auto Soft = "update_version_soft";
};

/// The tags of the buttons of both dialogs.
struct ConfigShowDialogUpdateVersion {
    const std::string& KeyActionUpdate() const { return keyActionUpdate; }
    const std::string& KeyActionLater() const { return keyActionLater; }
    const std::string& KeyActionClose() const { return keyActionClose; }

    std::string keyActionUpdate = "button_update";
    std::string keyActionLater = "button_later";
    std::string keyActionClose = "button_close";
};

/// A version text read as its runs of digits: "2.10.0-rc4" is 2, 10, 0, 4. More numbers rank above fewer
/// when the shared ones agree, so 1.2.0 is above 1.2.
class BuildVersion {
public:
    BuildVersion() = default;
    /// Throws std::invalid_argument for a run of digits that is too long for a number, or that holds digits
    /// of another script than 0 to 9.
    explicit BuildVersion(std::string version);

    const std::string& Version() const { return _version; }
    const std::vector<int>& Numbers() const { return _numbers; }

    /// Negative, zero or positive: the first difference of the numbers, or else of their counts.
    int CompareTo(const BuildVersion& other) const;

    /// By the numbers, so 1.02 equals 1.2.
    bool operator==(const BuildVersion& other) const { return CompareTo(other) == 0; }
    bool operator>(const BuildVersion& other) const { return CompareTo(other) > 0; }
    /// The same text: 1.02 and 1.2 are equal, yet not the same.
    bool Equals(const BuildVersion& other) const { return this == &other || _version == other._version; }
    /// Of the text, as `Equals` goes; 0 without one.
    std::size_t Hash() const { return _version.empty() ? 0 : std::hash<std::string>{}(_version); }

private:
    std::string _version;
    std::vector<int> _numbers;
};

/// The versions of the remote configuration, read once: a change later in the run counts from the next.
class IServiceUpdateVersion {
public:
    virtual ~IServiceUpdateVersion() = default;
    /// Builds below it are invited to update.
    virtual const BuildVersion& SoftVersion() = 0;
    /// Builds below it must update.
    virtual const BuildVersion& HardVersion() = 0;
};

class IServiceGameVersion {
public:
    virtual ~IServiceGameVersion() = default;
    /// The running build's, read once.
    virtual const BuildVersion& GetBuildVersion() = 0;
};

/// The running build is below the hard version.
class IConditionShowDialogUpdateVersionHard : public ICondition<> {};
/// The running build is below the soft version, and not below the hard one.
class IConditionShowDialogUpdateVersionSoft : public ICondition<> {};

/// The address of the game's page in the store of the device's platform.
class IProviderUrlStore {
public:
    virtual ~IProviderUrlStore() = default;
    virtual std::string Get() const = 0;
};

class ProviderUrlStoreAndroid final : public IProviderUrlStore {
public:
    explicit ProviderUrlStoreAndroid(const ConfigAppInfo& appInfo) : _appInfo(appInfo) {}
    /// The game's package name follows the prefix.
    std::string Get() const override;

private:
    ConfigAppInfo _appInfo;
};

/// For a build for the other store; not bound.
class ProviderUrlStoreIos final : public IProviderUrlStore {
public:
    explicit ProviderUrlStoreIos(const ConfigAppInfo& appInfo) : _appInfo(appInfo) {}
    std::string Get() const override { return _appInfo.urlStoreIos + _appInfo.idStoreIos; }

private:
    ConfigAppInfo _appInfo;
};

/// Opens the game's page in the store.
class ICommandOpenRouteMarket {
public:
    virtual ~ICommandOpenRouteMarket() = default;
    virtual Task<> OpenRouteToMarket() = 0;
};

/// Into the project's container: the versions, their conditions and the store route.
struct InstallerUpdateVersion : FeatureInstaller<InstallerUpdateVersion> {
    void InstallBindings(Container& container);
};

/// Both dialogs' commands, each with its dialog's widget configuration.
struct InstallerCoreCommandShowDialogUpdateVersion
    : FeatureInstaller<InstallerCoreCommandShowDialogUpdateVersion, Resource, Resource> {
    InstallerCoreCommandShowDialogUpdateVersion(Resource configViewModelHard, Resource configViewModelSoft)
        : configViewModelHard(std::move(configViewModelHard)),
          configViewModelSoft(std::move(configViewModelSoft)) {}

    void InstallBindings(Container& container);

    Resource configViewModelHard;
    Resource configViewModelSoft;
};

/// The dialogs' button tags, and a handler of the dialogs flow for each dialog under its key.
struct InstallerUpdateVersionDialogsFlow
    : FeatureInstaller<InstallerUpdateVersionDialogsFlow, ConfigShowDialogUpdateVersion, std::string,
                       std::string> {
    InstallerUpdateVersionDialogsFlow(ConfigShowDialogUpdateVersion configShowDialogUpdateVersion,
                                      std::string keyHandlerHard, std::string keyHandlerSoft)
        : configShowDialogUpdateVersion(std::move(configShowDialogUpdateVersion)),
          keyHandlerHard(std::move(keyHandlerHard)),
          keyHandlerSoft(std::move(keyHandlerSoft)) {}

    void InstallBindings(Container& container);

    ConfigShowDialogUpdateVersion configShowDialogUpdateVersion;
    std::string keyHandlerHard;
    std::string keyHandlerSoft;
};

}  // namespace jigsaw::inline features
