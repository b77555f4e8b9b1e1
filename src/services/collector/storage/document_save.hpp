// How the collector component's documents are found and saved: providers hand a storage the one document it
// works on, save handlers collect the documents' changes, and a timed sender has them saved in batches.
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/task/task.hpp"
#include "engine/task/workers.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/storage/documents.hpp"
#include "services/collector/storage/time_values.hpp"

namespace jigsaw::inline services::collector {

template <class TDocument>
class IProviderDocumentStored {
public:
    virtual ~IProviderDocumentStored() = default;
    virtual std::shared_ptr<TDocument> GetDocument() = 0;
    virtual bool IsLoaded() = 0;
    virtual std::shared_ptr<TDocument> CreateDocument() = 0;
};

/// The sub-document of one id in a fielded collection, which must outlive the provider.
template <class T>
class ProviderDocumentFromCollection final : public IProviderDocumentStored<T> {
public:
    explicit ProviderDocumentFromCollection(IProviderCollectionFielded<T>& providerCollectionFielded)
        : _providerCollectionFielded(providerCollectionFielded) {}

    void BindId(std::string id) { DocumentId = std::move(id); }

    std::shared_ptr<T> GetDocument() override { return _providerCollectionFielded.GetDocument(DocumentId); }
    bool IsLoaded() override { return _providerCollectionFielded.IsLoaded(); }
    std::shared_ptr<T> CreateDocument() override {
        return _providerCollectionFielded.CreateDocumentAndAdd(DocumentId);
    }

    std::string DocumentId;

private:
    IProviderCollectionFielded<T>& _providerCollectionFielded;
};

/// A provider for each document id.
template <class T>
class IFactoryProviderDocument {
public:
    virtual ~IFactoryProviderDocument() = default;
    virtual IProviderDocumentStored<T>& GetOrCreateDocumentProvider(const std::string& id) = 0;
};

/// One provider to an id, for the factory's life.
template <class TDocument>
class FactoryProviderDocumentFromCollection final : public IFactoryProviderDocument<TDocument> {
public:
    explicit FactoryProviderDocumentFromCollection(
        IProviderCollectionFielded<TDocument>& handlerCollectionFielded)
        : _handlerCollectionFielded(handlerCollectionFielded) {}

    IProviderDocumentStored<TDocument>& GetOrCreateDocumentProvider(const std::string& id) override {
        auto& provider = _documentProviders[id];
        if (!provider) {
            provider = std::make_unique<ProviderDocumentFromCollection<TDocument>>(_handlerCollectionFielded);
            provider->BindId(id);
        }
        return *provider;
    }

private:
    IProviderCollectionFielded<TDocument>& _handlerCollectionFielded;
    std::map<std::string, std::unique_ptr<ProviderDocumentFromCollection<TDocument>>> _documentProviders;
};

/// Changes collected and then saved in batches.
class IPublisherChanges {
public:
    virtual ~IPublisherChanges() = default;

    /// Each time a change is taken, on the main thread.
    Event<> OnAddedChanges;

    virtual Task<> SendChanges() = 0;
    /// Moves the changes taken so far into those to save.
    virtual void PrepareChangesToSend() = 0;
    /// Changes taken and not yet prepared.
    virtual bool HasChangesToSend() = 0;
};

template <class T>
class IHandlerDocumentSave {
public:
    virtual ~IHandlerDocumentSave() = default;
    virtual bool HasChangesToSend() = 0;
    virtual bool CanAddChange(T& document) = 0;
    virtual void AddDocumentChange(T& document, const std::string& key, std::any value) = 0;
    virtual void PrepareChangesToSend() = 0;
    virtual Task<> SendChanges() = 0;
};

/// Hands each change to the first member that takes the document. The list of members is read afresh on
/// every call and must outlive the handler, as must the logger.
template <class T>
class HandlerDocumentSaveComposite final : public IHandlerDocumentSave<T>,
                                           public IPublisherChanges,
                                           public Owner {
public:
    HandlerDocumentSaveComposite(const std::vector<IHandlerDocumentSave<T>*>& handlers,
                                 IInternalLogger& logger)
        : _handlers(handlers), _logger(logger) {
        GetLifetime();  // Begun here, so that a change on another thread only reads it.
    }

    bool HasChangesToSend() override {
        return std::ranges::any_of(_handlers, [](IHandlerDocumentSave<T>* handler) {
            return handler && handler->HasChangesToSend();
        });
    }

    bool CanAddChange(T&) override { return true; }

    /// What fails on the way is logged, and the change is lost.
    void AddDocumentChange(T& document, const std::string& key, std::any value) override {
        try {
            for (IHandlerDocumentSave<T>* handler : _handlers) {
                if (!handler || !handler->CanAddChange(document)) continue;
                handler->AddDocumentChange(document, key, std::move(value));
                TellAddedChanges();
                return;
            }
        } catch (...) {
            _logger.LogException(std::current_exception());
        }
    }

    void PrepareChangesToSend() override {
        for (IHandlerDocumentSave<T>* handler : _handlers) {
            if (handler) handler->PrepareChangesToSend();
        }
    }

    /// Starts every member's save, then waits for them all; the first failure is thrown once all have ended.
    Task<> SendChanges() override {
        std::vector<Task<>> saves;
        for (IHandlerDocumentSave<T>* handler : _handlers) {
            if (handler) saves.push_back(handler->SendChanges());
        }
        std::exception_ptr failure;
        for (const Task<>& save : saves) {
            try {
                co_await save;
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
    }

private:
    /// The event belongs to the main thread: a change made on another is told there, in the next frame.
    void TellAddedChanges() {
        if (IsMainThread()) return OnAddedChanges();
        PostToMain([this, lifetime = GetLifetime()] {
            if (!lifetime.HasEnded()) OnAddedChanges();
        });
    }

    const std::vector<IHandlerDocumentSave<T>*>& _handlers;
    IInternalLogger& _logger;
};

class IServiceSendChanges {
public:
    virtual ~IServiceSendChanges() = default;
    virtual void AddPublisher(IPublisherChanges& publisher) = 0;
    virtual void SendChanges() = 0;
};

/// Has its publishers prepare and save their changes every `cooldown` seconds of scaled game time from the
/// first change of a quiet period, until a save leaves nothing pending. The publishers and the logger must
/// outlive it.
class ServiceSendChangesTimer final : public IServiceSendChanges, public Owner {
public:
    ServiceSendChangesTimer(const std::vector<IPublisherChanges*>& publishers, IInternalLogger& logger,
                            float cooldown);

    void AddPublisher(IPublisherChanges& publisher) override;

    /// One tick, which does nothing while the last save still runs. What a publisher's preparation throws
    /// is thrown on, after the timer has stopped, so that the next change starts it again. A failed save
    /// fails that pass alone: the timer goes on, and its next tick starts a new one.
    void SendChanges() override;

    bool IsRunning() const { return _timerAction.IsRunning(); }

private:
    /// Starts the timer when it is not running.
    void SetupTimer();
    Task<> SendChangesAsync();

    IInternalLogger& _logger;
    std::vector<IPublisherChanges*> _publishers;
    TimerAction _timerAction;
    std::optional<Task<>> _taskSendChanges;
};

}  // namespace jigsaw::inline services::collector
