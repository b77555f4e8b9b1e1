#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/task/task.hpp"
#include "services/analytics/core/event_analytic.hpp"

namespace jigsaw::inline services {

/// The only way in which the game sends analytics events.
class IServiceAnalyticEvents {
public:
    virtual ~IServiceAnalyticEvents() = default;

    /// Starts the delivery. What was sent before has been waiting.
    virtual Task<> Initialize() = 0;

    /// Builds the event now and queues it for every service. One whose `EventId` is empty is built and
    /// dropped.
    template <IEventAnalytic T>
    void SendEvent(const T& eventData) {
        std::shared_ptr<ContainerEventParams> container = BuildContainer(eventData);
        if (!std::string_view(eventData.EventId).empty()) Enqueue(std::move(container));
    }

private:
    template <IEventAnalytic T>
    std::shared_ptr<ContainerEventParams> BuildContainer(const T& eventData) {
        std::shared_ptr<ContainerEventParams> container = CreateContainer();
        if (container->EventId().empty()) container->SetEventId(eventData.EventId);
        eventData.BuildEvent(*container);
        return container;
    }

    /// A record as new: one that came back, or else a new one.
    virtual std::shared_ptr<ContainerEventParams> CreateContainer() = 0;
    virtual void Enqueue(std::shared_ptr<ContainerEventParams> container) = 0;
};

/// One outside service, as the queues see it.
class IHandlerAnalyticEvent {
public:
    virtual ~IHandlerAnalyticEvent() = default;

    /// Asked in every frame in which an event waits; nothing is handed over while it is false.
    virtual bool IsInitialized() const = 0;
    virtual void SendEvent(const ContainerEventParams& container) = 0;
};

/// The events that wait for one service. It lives as long as its delivery, which it owns.
class HandlerAnalyticEventQueue : public Owner {
public:
    explicit HandlerAnalyticEventQueue(IHandlerAnalyticEvent& handler) : _handlerAnalyticEvent(handler) {}

    /// Starts the delivery: at most one event a frame, the first at once, while the service can take them.
    /// Done at once; the delivery runs on.
    Task<> Initialize();
    void SendEvent(const std::shared_ptr<const ContainerEventParams>& container);
    bool IsContainerInCache(const ContainerEventParams& container) const {
        return _containerSet.contains(&container);
    }

    /// "AnalyticQueueEventSender (" and the class of the service.
    std::string ToString() const;

private:
    Task<> ProcessQueue();
    /// Hands over the oldest event, if the service can take it.
    void SendEventsQueueInternal();
    void ProcessEvent(const ContainerEventParams& container);

    IHandlerAnalyticEvent& _handlerAnalyticEvent;
    std::deque<std::shared_ptr<const ContainerEventParams>> _eventQueue;
    std::unordered_set<const ContainerEventParams*> _containerSet;
};

/// Gives each service at most one event a frame, which spreads the cost of a burst. A service that stalls or
/// fails holds up no other. Records are lent from a pool and come back once every service has had them.
class ServiceAnalyticEvents final : public IServiceAnalyticEvents, public Owner {
public:
    static constexpr int InitialPoolEvents = 10;

    explicit ServiceAnalyticEvents(std::vector<IHandlerAnalyticEvent*> handlers);

    Task<> Initialize() override;

    /// For tests and tools: raised as an event is queued, before any service's mapping.
    Event<const ContainerEventParams&> OnEventSent;

    /// The records that are free to lend.
    int CountPooled() const { return static_cast<int>(_containersPool.size()); }

private:
    void SetupHandlers(const std::vector<IHandlerAnalyticEvent*>& handlers);
    void SetupEventPool(int count);
    std::shared_ptr<ContainerEventParams> CreateContainer() override;
    void Enqueue(std::shared_ptr<ContainerEventParams> container) override;
    Task<> Tick();
    void UpdateSendingItems();
    bool IsSending(const ContainerEventParams& container) const;

    /// Each queue is referred to by its delivery, so it never moves.
    std::vector<std::unique_ptr<HandlerAnalyticEventQueue>> _handlers;
    std::vector<std::shared_ptr<ContainerEventParams>> _containersPool;
    std::vector<std::shared_ptr<ContainerEventParams>> _sendingEventItems;
};

}  // namespace jigsaw::inline services
