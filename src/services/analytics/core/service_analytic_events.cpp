#include "services/analytics/core/service_analytic_events.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline services {

void HandlerAnalyticEventQueue::SendEvent(std::shared_ptr<const ContainerEventParams> container) {
    _eventQueue.push_back(std::move(container));
}

void HandlerAnalyticEventQueue::ProcessQueue() {
    if (_eventQueue.empty() || !_handler.IsInitialized()) return;
    const auto container = std::move(_eventQueue.front());
    _eventQueue.pop_front();
    _handler.SendEvent(*container);
}

ServiceAnalyticEvents::ServiceAnalyticEvents(std::vector<IHandlerAnalyticEvent*> handlers) {
    for (IHandlerAnalyticEvent* handler : handlers) _queues.emplace_back(*handler);
}

void ServiceAnalyticEvents::Initialize() {
    Deliver().Forget();
}

void ServiceAnalyticEvents::Enqueue(ContainerEventParams container) {
    const auto shared = std::make_shared<const ContainerEventParams>(std::move(container));
    for (HandlerAnalyticEventQueue& queue : _queues) queue.SendEvent(shared);
    OnEventSent(*shared);
}

Task<> ServiceAnalyticEvents::Deliver() {
    while (true) {
        co_await WaitUntil(
            [this] { return !std::ranges::all_of(_queues, &HandlerAnalyticEventQueue::IsEmpty); });
        for (HandlerAnalyticEventQueue& queue : _queues) Guarded([&] { queue.ProcessQueue(); });
        co_await NextFrame();
    }
}

}  // namespace jigsaw::inline services
