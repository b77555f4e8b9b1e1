/*
 * Carries each event from the game to the outside services and recycles the record that holds it.
 * Enqueue puts one shared record into every service's queue and into _sendingEventItems. Each
 * queue then runs its own endless loop, which strikes the record off its set as it hands it over,
 * and Tick returns a record to the pool once no queue's set holds it. Nothing leaves a queue
 * before Initialize, which is to be called once: a second call would start second loops and so
 * allow two events a frame.
 */
#include "services/analytics/core/service_analytic_events.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline services {

Task<> HandlerAnalyticEventQueue::Initialize() {
    ProcessQueue().Forget();
    return {};
}

void HandlerAnalyticEventQueue::SendEvent(const std::shared_ptr<const ContainerEventParams>& container) {
    // The set mirrors the queue by address, so a record that already waits here is not queued
    // twice. The queue's shared pointers keep those addresses valid.
    if (!_containerSet.insert(container.get()).second) return;
    _eventQueue.push_back(container);
}

std::string HandlerAnalyticEventQueue::ToString() const {
    return "AnalyticQueueEventSender (" + TypeName(typeid(_handlerAnalyticEvent)) + ")";
}

Task<> HandlerAnalyticEventQueue::ProcessQueue() {
    while (true) {
        // Polled without allocating, so that a frame at rest makes nothing.
        co_await WaitUntil([this] { return !_eventQueue.empty() && _handlerAnalyticEvent.IsInitialized(); });
        // A service whose mapping or sending fails holds up neither its later events nor the others.
        Guarded([this] { SendEventsQueueInternal(); });
        co_await NextFrame();
    }
}

void HandlerAnalyticEventQueue::SendEventsQueueInternal() {
    if (_eventQueue.empty() || !_handlerAnalyticEvent.IsInitialized()) return;
    const std::shared_ptr<const ContainerEventParams> container = std::move(_eventQueue.front());
    _eventQueue.pop_front();
    // Struck off before the mapping, so that a mapping that throws cannot keep the record out of
    // the pool. The event is then lost to this service, as nothing queues it again.
    _containerSet.erase(container.get());
    ProcessEvent(*container);
}

void HandlerAnalyticEventQueue::ProcessEvent(const ContainerEventParams& container) {
    _handlerAnalyticEvent.SendEvent(container);
}

ServiceAnalyticEvents::ServiceAnalyticEvents(std::vector<IHandlerAnalyticEvent*> handlers) {
    SetupHandlers(handlers);
    SetupEventPool(InitialPoolEvents);
}

void ServiceAnalyticEvents::SetupHandlers(const std::vector<IHandlerAnalyticEvent*>& handlers) {
    for (IHandlerAnalyticEvent* handler : handlers)
        _handlers.push_back(std::make_unique<HandlerAnalyticEventQueue>(*handler));
}

void ServiceAnalyticEvents::SetupEventPool(int count) {
    for (int i = 0; i < count; ++i) _containersPool.push_back(std::make_shared<ContainerEventParams>());
}

Task<> ServiceAnalyticEvents::Initialize() {
    for (const auto& queue : _handlers) co_await queue->Initialize();
    Tick().Forget();
}

std::shared_ptr<ContainerEventParams> ServiceAnalyticEvents::CreateContainer() {
    std::shared_ptr<ContainerEventParams> container;
    if (_containersPool.empty()) {
        container = std::make_shared<ContainerEventParams>();
    } else {
        container = std::move(_containersPool.back());
        _containersPool.pop_back();
    }
    // Cleared as it is lent, not as it comes back, so a record in the pool may still hold its last
    // event.
    container->Reset();
    return container;
}

void ServiceAnalyticEvents::Enqueue(std::shared_ptr<ContainerEventParams> container) {
    _sendingEventItems.push_back(container);
    for (const auto& queue : _handlers) queue->SendEvent(container);
    OnEventSent(*container);
}

Task<> ServiceAnalyticEvents::Tick() {
    while (true) {
        // Records held by a service that never starts wait without a frame of their own.
        co_await WaitUntil([this] {
            return std::ranges::any_of(_sendingEventItems,
                                       [this](const auto& item) { return !IsSending(*item); });
        });
        UpdateSendingItems();
    }
}

void ServiceAnalyticEvents::UpdateSendingItems() {
    // Runs backwards, so that an erase shifts only entries already visited: of 0, 1 and 2 with the
    // last two finished, 2 goes, then 1, then 0 is checked. The signed index lets the loop end at
    // -1, which is also where an empty list starts.
    for (auto i = std::ssize(_sendingEventItems) - 1; i >= 0; --i) {
        if (IsSending(*_sendingEventItems[i])) continue;
        _containersPool.push_back(std::move(_sendingEventItems[i]));
        _sendingEventItems.erase(_sendingEventItems.begin() + i);
    }
}

bool ServiceAnalyticEvents::IsSending(const ContainerEventParams& container) const {
    return std::ranges::any_of(
        _handlers, [&container](const auto& queue) { return queue->IsContainerInCache(container); });
}

}  // namespace jigsaw::inline services
