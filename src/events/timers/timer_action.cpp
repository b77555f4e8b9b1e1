#include "events/timers/timer_action.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"

namespace jigsaw::inline events {
TimerAction::TimerAction(Callback<> executeAction, TimeSpan delay, bool isLoop)
    : Delay(delay), _executeAction(std::move(executeAction)), _isLoop(isLoop) {
    if (!_executeAction) throw std::invalid_argument("executeAction is empty");
}

void TimerAction::Start() {
    Stop();
    _timer = DelayedCall(this, static_cast<float>(Delay.TotalSeconds()), {this, &TimerAction::OnAction});
    if (_isLoop) _timer.SetLoops(Tween::Forever);
    _isTimerRunning = true;
}

void TimerAction::Stop() {
    _timer.Kill();
    _isTimerRunning = false;
}

void TimerAction::OnAction() {
    // Before the action, which may throw, start the timer again or destroy it.
    _isTimerRunning = _isLoop;
    // A failure that reached the tween would end the repeats.
    Guarded(_executeAction);
}

TimerActionWithEvent::TimerActionWithEvent(TimeSpan delay, bool isLoop)
    : _timer({this, &TimerActionWithEvent::OnAction}, delay, isLoop) {}

void TimerActionWithEvent::OnAction() {
    _eventBus.Raise(EventTick);
}

Subscription TimerActionWithEvent::SubscribeOnTick(const Callback<>& action) {
    return _eventBus.Register(EventTick, action);
}

}  // namespace jigsaw::inline events
