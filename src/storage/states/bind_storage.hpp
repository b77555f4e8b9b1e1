// Each of these binds `IStorage<T>` and says where its records live. The keys and file names are how a
// player's data is found again: never change one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/di/container.hpp"
#include "storage/states/storage_in_file.hpp"
#include "storage/states/storage_preferences.hpp"

namespace jigsaw::inline storage {

/// The binders of the game's saved states: one call in the installer of the feature that owns the state.
struct ExtensionsStorageState {
    /// The shared file, relative to the files root.
    static constexpr std::string_view FileNameDefault = "storage/default/default";
    /// The `SmartState()` key of a storage bound without one.
    static constexpr std::string_view SmartStateDefault = "default";

    /// A file of its own, with keys that the feature chooses.
    template <class T>
    static Binder<Storage<T>> BindStorageStateInFile(Container& container, std::string_view fileName) {
        return BindStorageState<T>(container, "", fileName, {.ManagedAllKeysInStorageInternal = true});
    }

    /// One record in the shared file, reached through `SmartState()`.
    template <class T>
    static Binder<Storage<T>> BindStorageStateToDefaultStorage(
        Container& container, std::optional<std::string_view> keySmartState = std::nullopt) {
        return BindStorageState<T>(container, keySmartState, FileNameDefault,
                                   {.ManagedOnlySmartState = true});
    }

    /// Records with keys that the feature chooses, together under one key of the shared file.
    template <class T>
    static Binder<Storage<T>> BindStorageStateToDefaultStorageNestedDict(Container& container,
                                                                         std::string_view keySmartState) {
        return BindStorageState<T>(container, keySmartState, FileNameDefault,
                                   {.ManagedOnlySmartState = true,
                                    .UseDictNested = true,
                                    .KeyDictNested = std::string(keySmartState)});
    }

    /// The general form of the three above; a missing key or file falls back to the shared ones.
    template <class T>
    static Binder<Storage<T>> BindStorageStateInFile(Container& container,
                                                     std::optional<std::string_view> smartState,
                                                     std::optional<std::string_view> fileName,
                                                     ConfigStorageManage configStorageManage) {
        return BindStorageState<T>(container, smartState, fileName, std::move(configStorageManage));
    }

    /// In the preferences, unencrypted, and readable before the load. The key is passed as it stands: the
    /// storages of keyed records alone are bound without one. Made at its first injection.
    template <class T>
    static Binder<StoragePreferences<T>> BindStorageStatePreferences(Container& container,
                                                                     std::string_view keySmartState = {}) {
        return container.Bind<StoragePreferences<T>>().template As<IStorage<T>>().WithArguments(
            std::string(keySmartState));
    }

private:
    /// The storage is made with its container, in time for the load of its file.
    template <class T>
    static Binder<Storage<T>> BindStorageState(Container& container,
                                               std::optional<std::string_view> keySmartState,
                                               std::optional<std::string_view> fileName,
                                               ConfigStorageManage configStorageManage) {
        ConfigStorageBuckets configStorageBuckets{ConfigStorageBuckets::NoLimit,
                                                  std::string(fileName.value_or(FileNameDefault))};
        return container.Bind<Storage<T>>()
            .template As<IStorage<T>>()
            .WithArguments(std::move(configStorageManage),
                           ConfigStorage{std::string(keySmartState.value_or(SmartStateDefault))},
                           std::move(configStorageBuckets))
            .NonLazy();
    }
};

/// The same preferences binding, for the settings of the stand-ins and of the developer's overrides, which no
/// player sees.
struct ExtensionsStorageStateEditor {
    template <class T>
    static Binder<StoragePreferences<T>> BindStorageStateEditorPreferences(Container& container,
                                                                           std::string_view keySmartState) {
        return ExtensionsStorageState::BindStorageStatePreferences<T>(container, keySmartState);
    }

    template <class T>
    static Binder<StoragePreferences<T>> BindStorageStateProjectPrefs(Container& container,
                                                                      std::string_view keySmartState) {
        return ExtensionsStorageState::BindStorageStatePreferences<T>(container, keySmartState);
    }
};

}  // namespace jigsaw::inline storage
