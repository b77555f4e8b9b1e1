// The collector component's time utilities: the game's formatters, with one space between values and an
// hours-and-minutes form of its own, the local offset from UTC, and a timer that counts seconds of scaled
// game time.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/time/time_formatters.hpp"
#include "engine/core/owner.hpp"
#include "engine/core/time_span.hpp"
#include "engine/task/cancellation.hpp"
#include "engine/task/task.hpp"
#include "events/timers/timer_action.hpp"

namespace jigsaw::inline services::collector {

using app::FormatterMsBase;
using app::FormatterMsRoundSec;
using app::FormatterMsRoundWithValue;
using app::IFormatterMs;
using app::IProviderTextTime;
using app::ITimeFormatter;
using app::KeyTimeMeasures;
using app::TextValueTime;
using events::ITimerAction;

/// Reads one unit off a span, with the suffix of a provider that must be given.
class TimeSpanValueFormatter final : public app::TimeSpanValueFormatter {
public:
    explicit TimeSpanValueFormatter(const IProviderTextTime& providerTextTime)
        : app::TimeSpanValueFormatter(&providerTextTime) {}
};

/// One of the game's formatters, over a provider of suffixes that must be given.
template <class Formatter>
class FormatterWithProvider final : public ITimeFormatter {
public:
    template <class... Options>
    explicit FormatterWithProvider(const IProviderTextTime& providerTextTime, Options... options)
        : _formatter(&providerTextTime, options...) {}

    std::string FormatTime(TimeSpan timeSpan) const override { return _formatter.FormatTime(timeSpan); }

private:
    Formatter _formatter;
};

using FormatterOneValueType = FormatterWithProvider<app::FormatterOneValueType>;
using FormatterTimeOneValue = FormatterWithProvider<app::FormatterTimeOneValue>;
/// "1d 02h": the largest unit that the span fills, at least minutes, and the next one.
using FormatterTimerTwoValues = FormatterWithProvider<app::FormatterTimerTwoValues>;

/// "3h 04m 05s": hours, minutes and seconds; from one day on, days, hours and minutes.
class FormatterTimerThreeValue final : public ITimeFormatter {
public:
    explicit FormatterTimerThreeValue(const IProviderTextTime& providerTextTime)
        : _formatter(" ", &providerTextTime) {}

    std::string FormatTime(TimeSpan timeSpan) const override { return _formatter.FormatTime(timeSpan); }

private:
    app::FormatterTimerThreeValue _formatter;
};

/// "25h 03m", or the minutes alone below an hour: "45m".
class FormatterTimerHourMinutes final : public ITimeFormatter {
public:
    explicit FormatterTimerHourMinutes(const IProviderTextTime& providerTextTime)
        : _values(providerTextTime) {}

    std::string FormatTime(TimeSpan timeSpan) const override;

private:
    TimeSpanValueFormatter _values;
};

class IServiceTime {
public:
    virtual ~IServiceTime() = default;
    /// The local time zone's offset from UTC now, summer time included.
    virtual TimeSpan GetUtcOffset() const = 0;
};

class ServiceTime final : public IServiceTime {
public:
    TimeSpan GetUtcOffset() const override;
};

/// Calls an action once after a delay, or every delay, in seconds of scaled game time: a held game holds it.
/// What the action throws ends the timer and is logged.
class TimerAction final : public ITimerAction, public Owner {
public:
    /// Throws std::invalid_argument for an empty action. The name is for a debugger and is not kept.
    TimerAction(std::function<void()> executeAction, float delay, bool isLoop, std::string_view name = {});

    /// Starts from zero, also when it runs.
    void Start() override;
    void Stop() override;
    bool IsRunning() const override { return _isTimerRunning; }

private:
    Task<> Run(CancellationToken token);
    void OnAction();

    std::function<void()> _executeAction;
    float _delay;
    bool _isLoop;
    bool _isTimerRunning = false;
    std::optional<CancellationSource> _timerCancellationToken;
};

}  // namespace jigsaw::inline services::collector
