// Durations as short texts for labels.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/time_span.hpp"

namespace jigsaw::inline app {

enum class KeyTimeMeasures { Days, Hours, Minutes, Seconds };

class IProviderTextTime {
public:
    virtual ~IProviderTextTime() = default;

    /// The suffix of a unit, such as "h".
    virtual std::string TextMeasure(KeyTimeMeasures keyTimeMeasures) const = 0;
};

struct TextValueTime {
    int Value = 0;
    std::string TimeSuffix;
    KeyTimeMeasures Measures = KeyTimeMeasures::Days;

    std::string ToString() const;
    std::string ToTwoDigitString() const;
};

/// Reads one unit off a span. Without a provider the suffixes are empty.
class TimeSpanValueFormatter {
public:
    explicit TimeSpanValueFormatter(const IProviderTextTime* providerTextTime = nullptr)
        : _providerTextTime(providerTextTime) {}

    /// The unit's component, or with `totalValue` the whole span in that unit, truncated.
    static int GetValueFromSpan(TimeSpan timeSpan, KeyTimeMeasures keyTimeMeasures, bool totalValue);

    TextValueTime GetTextValueTime(TimeSpan timeSpan, KeyTimeMeasures keyTimeMeasures,
                                   bool totalValue = false) const;

private:
    const IProviderTextTime* _providerTextTime;
};

class ITimeFormatter {
public:
    virtual ~ITimeFormatter() = default;
    virtual std::string FormatTime(TimeSpan timeSpan) const = 0;
};

/// One number, of a fixed unit.
class FormatterOneValueType final : public ITimeFormatter {
public:
    FormatterOneValueType(const IProviderTextTime* providerTextTime, KeyTimeMeasures measures,
                          bool isTotal = false)
        : _measures(measures), _isTotal(isTotal), _textValueTimeSpan(providerTextTime) {}

    std::string FormatTime(TimeSpan timeSpan) const override;

private:
    KeyTimeMeasures _measures;
    bool _isTotal;
    TimeSpanValueFormatter _textValueTimeSpan;
};

/// One number, of the largest unit that the span fills.
class FormatterTimeOneValue final : public ITimeFormatter {
public:
    explicit FormatterTimeOneValue(const IProviderTextTime* providerTextTime, bool totalTimeValue = false)
        : _totalTimeValue(totalTimeValue), _textValueTimeSpan(providerTextTime) {}

    std::string FormatTime(TimeSpan timeSpan) const override;

private:
    bool _totalTimeValue;
    TimeSpanValueFormatter _textValueTimeSpan;
};

/// "1 05": the largest unit that the span fills, at least minutes, and the next one.
class FormatterTimerTwoValues final : public ITimeFormatter {
public:
    explicit FormatterTimerTwoValues(const IProviderTextTime* providerTextTime)
        : _textValueTimeSpan(providerTextTime) {}

    std::string FormatTime(TimeSpan timeSpan) const override;

private:
    TextValueTime GetTextValue(TimeSpan timeSpan, KeyTimeMeasures unit, bool isTotal = false) const;
    static std::string FormattedValues(const TextValueTime& first, const TextValueTime& second);

    TimeSpanValueFormatter _textValueTimeSpan;
};

/// Numbers with a separator between them, ":" unless another is given.
class FormatterTimer : public ITimeFormatter {
public:
    explicit FormatterTimer(std::optional<std::string> separator = {},
                            const IProviderTextTime* providerTextTime = nullptr)
        : _separator(separator.value_or(":")), _textValueTimeSpan(providerTextTime) {}

protected:
    TextValueTime GetTextValue(TimeSpan timeSpan, KeyTimeMeasures unit, bool isTotal = false) const;

    /// The first as it is written, then each of the others in two digits after a separator.
    std::string FormattedValues(std::string first, std::initializer_list<TextValueTime> others) const;

private:
    std::string _separator;
    TimeSpanValueFormatter _textValueTimeSpan;
};

/// "25:01".
class FormatterTimerHourMinutes final : public FormatterTimer {
public:
    using FormatterTimer::FormatterTimer;
    std::string FormatTime(TimeSpan timeSpan) const override;
};

/// "61:01".
class FormatterTimerMinutesSeconds final : public FormatterTimer {
public:
    using FormatterTimer::FormatterTimer;
    std::string FormatTime(TimeSpan timeSpan) const override;
};

/// "0:05:09": hours, minutes and seconds; from one day on, days, hours and minutes.
class FormatterTimerThreeValue final : public FormatterTimer {
public:
    using FormatterTimer::FormatterTimer;
    std::string FormatTime(TimeSpan timeSpan) const override;
};

/// Writes milliseconds as seconds.
class IFormatterMs {
public:
    virtual ~IFormatterMs() = default;
    virtual std::string Format(std::int64_t milliseconds) const = 0;
};

/// Whole seconds.
class FormatterMsBase final : public IFormatterMs {
public:
    std::string Format(std::int64_t milliseconds) const override;
};

/// Seconds with their fraction, through a template whose pattern applies to them: "{0:0.0}" by default.
class FormatterMsRoundSec final : public IFormatterMs {
public:
    explicit FormatterMsRoundSec(std::optional<std::string> text = {})
        : _template(text.value_or("{0:0.0}")) {}

    std::string Format(std::int64_t milliseconds) const override;

private:
    std::string _template;
};

/// Whole seconds, moved toward zero to a multiple of a positive value.
class FormatterMsRoundWithValue final : public IFormatterMs {
public:
    explicit FormatterMsRoundWithValue(int roundValue);

    std::string Format(std::int64_t milliseconds) const override;

private:
    int _roundValue;
};

}  // namespace jigsaw::inline app
