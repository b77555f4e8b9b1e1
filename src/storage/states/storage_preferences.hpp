#pragma once

#include <memory>
#include <string>

#include "storage/records/serializer.hpp"
#include "storage/records/storage.hpp"
#include "storage/states/state_type.hpp"

namespace jigsaw::inline storage {

std::unique_ptr<IStorageInternalWrapper> CreatePreferencesWrapper(
    StateType type, std::shared_ptr<const ISerializer> serializer);

/// Small records as JSON text in the `Preferences`, each under its own key, made and read by `serializer`:
/// the container's when it has one, else a `SerializerJson` of its own. It needs no load. Unlike the others
/// it takes a `Set` from any thread.
template <class T>
class StoragePreferences final : public IStorage<T> {
public:
    explicit StoragePreferences(const std::string& keySmartState = {},
                                const ISerializer* serializer = nullptr)
        : IStorage<T>(CreatePreferencesWrapper(StateType::Of<T>(), Share(serializer)), keySmartState) {}

private:
    /// One that the container gives outlives what it makes.
    static std::shared_ptr<const ISerializer> Share(const ISerializer* serializer) {
        if (!serializer) return std::make_shared<SerializerJson>();
        return std::shared_ptr<const ISerializer>(std::shared_ptr<void>(), serializer);
    }
};

}  // namespace jigsaw::inline storage
