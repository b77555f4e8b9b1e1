// Timers for services and interface code. They count unscaled frame time, and stop when destroyed.
#pragma once

#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/core/time_span.hpp"
#include "engine/tween/tween.hpp"
#include "events/bus/event_bus.hpp"

namespace jigsaw::inline events {

class ITimerAction {
public:
    virtual ~ITimerAction() = default;

    /// Begins the delay from zero, also when it is already running.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

/// Calls an action once after a delay, or every delay. What the action throws is logged.
class TimerAction final : public ITimerAction, public Owner {
public:
    /// Throws std::invalid_argument for an empty action.
    TimerAction(Callback<> executeAction, TimeSpan delay, bool isLoop);
    TimerAction(const TimerAction&) = delete;

    /// A change applies from the next `Start`.
    TimeSpan Delay;

    void Start() override;
    void Stop() override;
    bool IsRunning() const override { return _isTimerRunning; }

private:
    void OnAction();

    Callback<> _executeAction;
    bool _isLoop;
    bool _isTimerRunning = false;
    Tween _timer;
};

/// The same for any number of handlers.
class TimerActionWithEvent final : public ITimerAction {
public:
    /// The one key of its bus.
    static constexpr std::string_view EventTick = "Tick";

    explicit TimerActionWithEvent(TimeSpan delay, bool isLoop = false);

    Subscription SubscribeOnTick(const Callback<>& action);

    void Start() override { _timer.Start(); }
    void Stop() override { _timer.Stop(); }
    bool IsRunning() const override { return _timer.IsRunning(); }

private:
    void OnAction();

    EventBus _eventBus;
    TimerAction _timer;
};

}  // namespace jigsaw::inline events
