/*
 * Saves the publishers' changes in timed passes. A publisher's added change starts the timer, each
 * tick has every publisher prepare and then begins one joint save, and the pass that leaves
 * nothing waiting stops the timer. The pending save is kept between ticks, so that two never
 * overlap.
 */
#include "services/collector/storage/document_save.hpp"

#include "engine/core/errors.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline services::collector {

ServiceSendChangesTimer::ServiceSendChangesTimer(const std::vector<IPublisherChanges*>& publishers,
                                                 IInternalLogger& logger, float cooldown)
    : _logger(logger), _timerAction([this] { SendChanges(); }, cooldown, true) {
    for (IPublisherChanges* publisher : publishers) AddPublisher(*publisher);
}

void ServiceSendChangesTimer::AddPublisher(IPublisherChanges& publisher) {
    _publishers.push_back(&publisher);
    publisher.OnAddedChanges += {this, &ServiceSendChangesTimer::SetupTimer};
}

void ServiceSendChangesTimer::SetupTimer() {
    if (!_timerAction.IsRunning()) _timerAction.Start();
}

void ServiceSendChangesTimer::SendChanges() {
    if (_taskSendChanges && _taskSendChanges->IsPending()) return;
    try {
        for (IPublisherChanges* publisher : _publishers) publisher->PrepareChangesToSend();
    } catch (...) {
        _timerAction.Stop();
        throw;
    }
    _taskSendChanges = SendChangesAsync();
}

Task<> ServiceSendChangesTimer::SendChangesAsync() {
    std::vector<Task<>> saves;
    try {
        for (IPublisherChanges* publisher : _publishers) saves.push_back(publisher->SendChanges());
    } catch (...) {
        // Saves begun before the throw are still awaited below.
        _logger.LogException(std::current_exception());
    }
    // A failure thrown here skips the check below, which leaves the timer running for another
    // pass.
    co_await WhenAll(std::move(saves));
    // A change taken while the save ran is not yet prepared, so it keeps the timer going.
    if (std::ranges::none_of(_publishers,
                             [](IPublisherChanges* publisher) { return publisher->HasChangesToSend(); }))
        _timerAction.Stop();
}

}  // namespace jigsaw::inline services::collector
