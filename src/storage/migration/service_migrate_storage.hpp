// Brings the saves of older releases up to date, one version at a time, before anything reads them.
#pragma once

#include <string_view>
#include <vector>

#include "engine/reflect/describe.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline storage {

struct KeysStorageMigration {
    static constexpr std::string_view StateStorageMigration = "StateStorageMigration";
};

struct StateStorageMigration {
    static void Describe(Fields<StateStorageMigration>& fields);

    int version = 0;
};

/// Bound in ascending order. A step must do no harm when it runs again: the preferences can be lost.
class IHandlerMigrationVersion {
public:
    virtual ~IHandlerMigrationVersion() = default;
    virtual int Version() const = 0;

    /// After false, later steps are not tried and the next start repeats this one.
    virtual bool Migrate() = 0;
};

class IServiceMigrateStorage {
public:
    virtual ~IServiceMigrateStorage() = default;
    virtual void Migrate() = 0;
};

class ServiceMigrateStorage final : public IServiceMigrateStorage {
public:
    ServiceMigrateStorage(std::vector<IHandlerMigrationVersion*> handlers,
                          IStorage<StateStorageMigration>& storage)
        : _handlers(std::move(handlers)), _storage(storage) {}

    void Migrate() override;

private:
    std::vector<IHandlerMigrationVersion*> _handlers;
    IStorage<StateStorageMigration>& _storage;
};

class InitializableStorageMigration final : public IInitializableProject {
public:
    explicit InitializableStorageMigration(IServiceMigrateStorage& service) : _service(service) {}

    Task<> InitializeProject() override;

private:
    IServiceMigrateStorage& _service;
};

}  // namespace jigsaw::inline storage
