#include "storage/migration/service_migrate_storage.hpp"

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline storage {

void StateStorageMigration::Describe(Fields<StateStorageMigration>& fields) {
    fields("version", &StateStorageMigration::version);
}

void ServiceMigrateStorage::Migrate() {
    StateStorageMigration state = _storage.SmartState().Get();
    // After a throw nothing is stored, so the next start begins where this one did.
    const bool ran = Guarded([&] {
        for (IHandlerMigrationVersion* handler : _handlers) {
            if (handler->Version() <= state.version) continue;
            if (!handler->Migrate()) break;
            state.version = handler->Version();
        }
    });
    if (ran) _storage.SmartState().Set(state);
}

Task<> InitializableStorageMigration::InitializeProject() {
    _service.Migrate();
    return {};
}

}  // namespace jigsaw::inline storage
