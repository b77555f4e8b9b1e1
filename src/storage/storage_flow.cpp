/*
 * Runs the load as steps awaited one after another; a false answer ends the flow before the next
 * step and calls Abort on the steps that ran.
 */
#include "storage/storage_flow.hpp"

namespace jigsaw::inline storage {

Task<bool> StorageFlow::Process() {
    _handlersCompleted.clear();
    for (IHandlerStorageFlow* handler : _handlers) {
        const bool succeeded = co_await handler->Process();
        // Recorded before the answer is checked: if the second of three handlers fails, Abort
        // reaches the first two.
        _handlersCompleted.push_back(handler);
        if (!succeeded) {
            Abort();
            co_return false;
        }
    }
    co_return true;
}

void StorageFlow::Abort() {
    // The list is emptied before the first call, so a repeated Abort finds nothing left.
    for (IHandlerStorageFlow* handler : std::exchange(_handlersCompleted, {})) handler->Abort();
}

Task<bool> HandlerStorageFlowLoadScope::Process() {
    bool allLoaded = true;
    for (IStorageInternal* storage :
         _registryStoragesScopes.GetStoragesFromScopeIndex(_configFlowLoadStorageScope.scopeIndex)) {
        // A scope without the index has been logged by the registry and has nothing to load.
        if (storage && !co_await storage->Load()) allLoaded = false;
    }
    co_return allLoaded;
}

Task<bool> HandlerStorageFlowListenersLoad::Process() {
    for (IListenerStorageLoad* listener : _listeners) listener->OnStorageLoad();
    return TaskFromResult(true);
}

}  // namespace jigsaw::inline storage
