/*
 * Renders a span as hours and minutes, reads the local UTC offset, and runs a timer as a
 * coroutine. Start gives Run a token linked to the owner's lifetime; Stop cancels it, which ends
 * the wait without calling the action.
 */
#include "services/collector/storage/time_values.hpp"

#include <stdexcept>

#include "engine/core/date_time.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline services::collector {

std::string FormatterTimerHourMinutes::FormatTime(TimeSpan timeSpan) const {
    if (TimeSpanValueFormatter::GetValueFromSpan(timeSpan, KeyTimeMeasures::Hours, false) < 1)
        return _values.GetTextValueTime(timeSpan, KeyTimeMeasures::Minutes, true).ToString();
    return _values.GetTextValueTime(timeSpan, KeyTimeMeasures::Hours, true).ToString() + " " +
           _values.GetTextValueTime(timeSpan, KeyTimeMeasures::Minutes).ToTwoDigitString();
}

TimeSpan ServiceTime::GetUtcOffset() const {
    return DateTime::Now().UtcOffset();
}

TimerAction::TimerAction(std::function<void()> executeAction, float delay, bool isLoop, std::string_view)
    : _executeAction(std::move(executeAction)), _delay(delay), _isLoop(isLoop) {
    if (!_executeAction) throw std::invalid_argument("executeAction");
}

void TimerAction::Start() {
    // Cancels any earlier run first, so a restart never leaves two counting.
    Stop();
    _timerCancellationToken.emplace(CancellationSource::Linked({CancellationToken(GetLifetime())}));
    _isTimerRunning = true;
    Run(_timerCancellationToken->Token()).Forget();
}

void TimerAction::Stop() {
    if (!_timerCancellationToken) return;
    _timerCancellationToken->Cancel();
    _timerCancellationToken.reset();
    _isTimerRunning = false;
}

// The token is taken by value, so the suspended coroutine keeps its own copy after Stop resets the
// source.
Task<> TimerAction::Run(CancellationToken token) {
    // Whole milliseconds, as the delay is counted.
    const double seconds = static_cast<int>(_delay * 1000) / 1000.0;
    do {
        if (co_await WasCanceled(Delay(seconds, token))) co_return;
        OnAction();
    } while (_isLoop);
}

void TimerAction::OnAction() {
    // Cleared before the call, so a one-shot action sees the timer as stopped and can call Start
    // again without the flag being overwritten afterwards.
    if (!_isLoop) _isTimerRunning = false;
    _executeAction();
}

}  // namespace jigsaw::inline services::collector
