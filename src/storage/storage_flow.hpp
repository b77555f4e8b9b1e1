// The start-up's load: first every save file, then those who wait for it.
#pragma once

#include <vector>

#include "events/startup/service_initialize_project.hpp"
#include "storage/buckets/storage_scopes.hpp"
#include "storage/listener_storage_load.hpp"

namespace jigsaw::inline storage {

class IHandlerStorageFlow {
public:
    virtual ~IHandlerStorageFlow() = default;

    /// Answers whether the flow may go on.
    virtual Task<bool> Process() = 0;
    virtual void Abort() {}
};

/// Runs its handlers in turn. When one fails, it and those before it are aborted.
class StorageFlow final : public IHandlerStorageFlow, public Owner {
public:
    explicit StorageFlow(std::vector<IHandlerStorageFlow*> handlers) : _handlers(std::move(handlers)) {}

    Task<bool> Process() override;
    void Abort() override;

private:
    std::vector<IHandlerStorageFlow*> _handlers;
    std::vector<IHandlerStorageFlow*> _handlersCompleted;
};

struct ConfigFlowLoadStorageScope {
    int scopeIndex = 0;
};

/// Fails if any storage does, but only after it has tried them all.
class HandlerStorageFlowLoadScope final : public IHandlerStorageFlow, public Owner {
public:
    HandlerStorageFlowLoadScope(IRegistryStoragesScopes& registry, ConfigFlowLoadStorageScope config)
        : _registryStoragesScopes(registry), _configFlowLoadStorageScope(config) {}

    Task<bool> Process() override;

private:
    IRegistryStoragesScopes& _registryStoragesScopes;
    ConfigFlowLoadStorageScope _configFlowLoadStorageScope;
};

class HandlerStorageFlowListenersLoad final : public IHandlerStorageFlow {
public:
    explicit HandlerStorageFlowListenersLoad(std::vector<IListenerStorageLoad*> listeners)
        : _listeners(std::move(listeners)) {}

    Task<bool> Process() override;

private:
    std::vector<IListenerStorageLoad*> _listeners;
};

/// The start-up goes on whatever the flow answers.
class InitializableStorage final : public IInitializableProject {
public:
    explicit InitializableStorage(StorageFlow& storageFlow) : _storageFlow(storageFlow) {}

    Task<> InitializeProject() override { return _storageFlow.Process(); }

private:
    StorageFlow& _storageFlow;
};

}  // namespace jigsaw::inline storage
