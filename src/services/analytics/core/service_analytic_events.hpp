#pragma once

#include <deque>
#include <memory>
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
    virtual void Initialize() = 0;

    /// Builds the event now and queues it for every service. One whose `EventId` is empty is built and
    /// dropped.
    template <IEventAnalytic T>
    void SendEvent(const T& eventData) {
        ContainerEventParams container;
        eventData.BuildEvent(container.SetEventId(eventData.EventId));
        if (!std::string_view(eventData.EventId).empty()) Enqueue(std::move(container));
    }

    /// For tests and tools: raised as an event is queued, before any service's mapping.
    Event<const ContainerEventParams&> OnEventSent;

private:
    virtual void Enqueue(ContainerEventParams container) = 0;
};

/// One outside service, as the queues see it.
class IHandlerAnalyticEvent {
public:
    virtual ~IHandlerAnalyticEvent() = default;

    /// Asked in every frame in which an event waits; nothing is handed over while it is false.
    virtual bool IsInitialized() const = 0;
    virtual void SendEvent(const ContainerEventParams& container) = 0;
};

/// The events that wait for one service.
class HandlerAnalyticEventQueue {
public:
    explicit HandlerAnalyticEventQueue(IHandlerAnalyticEvent& handler) : _handler(handler) {}

    void SendEvent(std::shared_ptr<const ContainerEventParams> container);
    bool IsEmpty() const { return _eventQueue.empty(); }

    /// Hands over the oldest event, if the service can take it.
    void ProcessQueue();

private:
    IHandlerAnalyticEvent& _handler;
    std::deque<std::shared_ptr<const ContainerEventParams>> _eventQueue;
};

/// Gives each service at most one event a frame, which spreads the cost of a burst. A service that stalls or
/// fails holds up no other.
class ServiceAnalyticEvents final : public IServiceAnalyticEvents, public Owner {
public:
    explicit ServiceAnalyticEvents(std::vector<IHandlerAnalyticEvent*> handlers);

    void Initialize() override;

private:
    void Enqueue(ContainerEventParams container) override;
    Task<> Deliver();

    std::vector<HandlerAnalyticEventQueue> _queues;
};

}  // namespace jigsaw::inline services
