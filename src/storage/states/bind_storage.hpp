// Each of these binds `IStorage<T>` and says where its records live. The keys and file names are how a
// player's data is found again: never change one.
#pragma once

#include <string>
#include <string_view>

#include "engine/di/container.hpp"
#include "storage/states/storage_in_file.hpp"
#include "storage/states/storage_preferences.hpp"

namespace jigsaw::inline storage {

inline constexpr std::string_view FileNameDefault = "storage/default/default";
inline constexpr std::string_view SmartStateDefault = "default";

/// The general form of the next three. The storage is made with its container, in time for the load.
template <class T>
Binder<Storage<T>> BindStorageStateInFile(Container& container, std::string_view smartState,
                                          std::string_view fileName, ConfigStorageManage manage) {
    return container.Bind<Storage<T>>()
        .template As<IStorage<T>>()
        .WithArguments(std::move(manage), ConfigStorage{std::string(smartState)},
                       ConfigStorageBuckets{.FileName = std::string(fileName)})
        .NonLazy();
}

/// A file of its own, with keys that the feature chooses.
template <class T>
Binder<Storage<T>> BindStorageStateInFile(Container& container, std::string_view fileName) {
    return BindStorageStateInFile<T>(container, "", fileName, {.ManagedAllKeysInStorageInternal = true});
}

/// One record in the shared file, reached through `SmartState()`.
template <class T>
Binder<Storage<T>> BindStorageStateToDefaultStorage(Container& container,
                                                    std::string_view keySmartState = SmartStateDefault) {
    return BindStorageStateInFile<T>(container, keySmartState, FileNameDefault,
                                     {.ManagedOnlySmartState = true});
}

/// Records with keys that the feature chooses, together under one key of the shared file.
template <class T>
Binder<Storage<T>> BindStorageStateToDefaultStorageNestedDict(Container& container, std::string_view key) {
    return BindStorageStateInFile<T>(
        container, key, FileNameDefault,
        {.ManagedOnlySmartState = true, .UseDictNested = true, .KeyDictNested = std::string(key)});
}

/// In the preferences, unencrypted, and readable before the load. The mocks keep their settings this way.
template <class T>
Binder<StoragePreferences<T>> BindStorageStatePreferences(Container& container,
                                                          std::string_view keySmartState = {}) {
    return container.Bind<StoragePreferences<T>>().template As<IStorage<T>>().WithArguments(keySmartState);
}

/// The same, for the settings of the stand-ins and of the developer's overrides, which no player sees.
template <class T>
Binder<StoragePreferences<T>> BindStorageStateEditorPreferences(Container& container,
                                                                std::string_view keySmartState) {
    return BindStorageStatePreferences<T>(container, keySmartState);
}

template <class T>
Binder<StoragePreferences<T>> BindStorageStateProjectPrefs(Container& container,
                                                           std::string_view keySmartState) {
    return BindStorageStatePreferences<T>(container, keySmartState);
}

}  // namespace jigsaw::inline storage
