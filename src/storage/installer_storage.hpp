#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline storage {

/// The engine under the typed storages. It needs an `IEncryptor` and an `IProviderFilesPath`.
struct InstallerStorage {
    static void Install(Container& container);
};

/// The start-up step that converts older saves. Its stage comes before that of the load.
struct InstallerInitializableStorageMigration {
    static void Install(Container& stage);

    /// The first version step and its data handlers, of which only the step is seen outside.
    static void BindMigration1(Container& container);
};

/// The start-up step that loads the saves.
struct InstallerInitializableStorage {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline storage
