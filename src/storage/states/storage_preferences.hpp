#pragma once

#include <memory>
#include <string>

#include "storage/records/storage.hpp"
#include "storage/states/state_type.hpp"

namespace jigsaw::inline storage {

std::unique_ptr<IStorageInternalWrapper> CreatePreferencesWrapper(StateType type);

/// Small records as JSON text in the `Preferences`, each under its own key. It needs no container and no
/// load. Unlike the others it takes a `Set` from any thread.
template <class T>
class StoragePreferences final : public IStorage<T> {
public:
    explicit StoragePreferences(const std::string& keySmartState = {})
        : IStorage<T>(CreatePreferencesWrapper(StateType::Of<T>()), keySmartState) {}
};

}  // namespace jigsaw::inline storage
