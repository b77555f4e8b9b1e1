// The text forms of DateTime.

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/culture.hpp"
#include "engine/core/date_time.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time_pattern.hpp"

namespace jigsaw::inline engine {
namespace {

using namespace time_pattern;

// Other characters, such as the T and Z in the standard forms, stand for themselves.
constexpr std::string_view FieldLetters = "yMdHhmsfFtzK";

// Writing uses the skeleton when the culture is not invariant; parsing uses the invariant pattern.
struct StandardForm {
    char letter;
    std::string_view invariantPattern;
    std::string_view
        skeleton;  ///< The fields that a culture arranges its own way. Empty: the same everywhere.
};

// In the skeletons, "j" asks ICU for the hour in the culture's own 12 or 24 hour cycle.
constexpr StandardForm StandardForms[] = {
    {'d', "MM/dd/yyyy", "yMd"},
    {'D', "dddd, dd MMMM yyyy", "yMMMMEEEEd"},
    {'t', "HH:mm", "jm"},
    {'T', "HH:mm:ss", "jms"},
    {'g', "MM/dd/yyyy HH:mm", "yMdjm"},
    {'G', "MM/dd/yyyy HH:mm:ss", "yMdjms"},
    {'f', "dddd, dd MMMM yyyy HH:mm", "yMMMMEEEEdjm"},
    {'F', "dddd, dd MMMM yyyy HH:mm:ss", "yMMMMEEEEdjms"},
    {'o', "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {'O', "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {'s', "yyyy-MM-ddTHH:mm:ss"},
    {'u', "yyyy-MM-dd HH:mm:ssZ"},
};

StandardForm Resolve(std::string_view pattern) {
    // A custom pattern comes back without a skeleton, so that ToString writes it token by token.
    // The view still points at the caller's text.
    if (pattern.size() > 1) return {.invariantPattern = pattern};
    for (const StandardForm& form : StandardForms) {
        if (form.letter == (pattern.empty() ? 'G' : pattern.front())) return form;
    }
    throw std::invalid_argument(fmt::format("Unknown date form '{}'", pattern));
}

/// The text of a field that is spelled out: MMM, MMMM, ddd, dddd or tt.
std::string Spell(DateTime time, const Token& token, const Culture& culture) {
    if (token.letter == 't') return culture.FormatDate(time, "a");
    // ICU's letter for the weekday is E, as its d is the day number. Five letters would ask for
    // the narrow form, hence the limit of 4.
    return culture.FormatDate(time, std::string(std::min(token.width, 4), token.letter == 'M' ? 'M' : 'E'));
}

// Writing and reading share this test so that they treat a field alike: "MM" is a number, "MMM" a
// name.
bool IsSpelled(const Token& token) {
    return token.letter == 't' || ((token.letter == 'M' || token.letter == 'd') && token.width > 2);
}

void AppendOffset(std::string& text, TimeSpan offset, int width) {
    // Two hours give +2, +02 or +02:00 for widths 1, 2 and above; zero gets a plus.
    text += offset < TimeSpan::Zero ? '-' : '+';
    text += offset.ToString(width == 1 ? "%h" : width == 2 ? "hh" : "hh:mm");
}

// Expects a token that IsSpelled has turned down, which leaves f and F for the default case.
void AppendField(std::string& text, DateTime time, const Token& token) {
    const int width = token.width;
    switch (token.letter) {
        case 0: text += token.literal; break;
        case 'y': AppendPadded(text, width <= 2 ? time.Year() % 100 : time.Year(), width); break;
        case 'M': AppendPadded(text, time.Month(), width); break;
        case 'd': AppendPadded(text, time.Day(), width); break;
        case 'H': AppendPadded(text, time.Hour(), width); break;
        // Hours 0 and 12 both become 12, and 13 becomes 1.
        case 'h': AppendPadded(text, (time.Hour() + 11) % 12 + 1, width); break;
        case 'm': AppendPadded(text, time.Minute(), width); break;
        case 's': AppendPadded(text, time.Second(), width); break;
        case 'z': AppendOffset(text, time.UtcOffset(), width); break;
        case 'K':
            if (time.Kind() == DateTimeKind::Utc) text += 'Z';
            if (time.Kind() == DateTimeKind::Local) AppendOffset(text, time.UtcOffset(), 3);
            break;
        default: AppendFraction(text, token, time.Ticks() % TimeSpan::TicksPerSecond);
    }
}

/// Gathers the fields of one text.
class DateReader {
public:
    explicit DateReader(std::string_view text) : _reader(text) {}

    // A mismatch is remembered by the reader, so the caller can go on through all tokens and leave
    // the verdict to Result().
    void Read(const Token& token) {
        if (IsSpelled(token)) return ReadSpelled(token);
        switch (token.letter) {
            case 0: _reader.Expect(token.literal); break;
            case 'y': ReadYear(token.width); break;
            case 'M': _month = _reader.Number(token.width, 2); break;
            case 'd': _day = _reader.Number(token.width, 2); break;
            case 'H':
            case 'h': _hour = _reader.Number(token.width, 2); break;
            case 'm': _minute = _reader.Number(token.width, 2); break;
            case 's': _second = _reader.Number(token.width, 2); break;
            case 'z':
            case 'K': ReadZone(token.letter == 'K'); break;
            default: _fraction = _reader.Fraction(token);
        }
    }

    std::optional<DateTime> Result() const {
        if (!_reader.Matched()) return std::nullopt;
        // With a half of the day read, 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15. Without
        // one the hour stands as read.
        const int hour = _afternoon ? _hour % 12 + (*_afternoon ? 12 : 0) : _hour;
        // Day and time are checked against each other only here, by the constructor: 30 February
        // throws and becomes an empty result.
        try {
            const DateTime time =
                DateTime(_year, _month, _day, hour, _minute, _second, _kind) + TimeSpan(_fraction);
            if (_kind != DateTimeKind::Local) return time;
            // Already in our zone: converting could only cross the ends of the range.
            if (time.UtcOffset() == _offset) return time;
            // 12:00+05:00 becomes 07:00 UTC. The kind has to change first, because ToLocalTime
            // returns a local value untouched.
            return (time - _offset).WithKind(DateTimeKind::Utc).ToLocalTime();
        } catch (const std::out_of_range&) {
            return std::nullopt;
        }
    }

private:
    void ReadYear(int width) {
        _year = _reader.Number(width, width <= 2 ? 2 : 4);
        // 29 means 2029, and 30 means 1930.
        if (width <= 2) _year += _year < 30 ? 2000 : 1900;
    }

    void ReadSpelled(const Token& token) {
        // Between them these samples show every month, every weekday and both halves of the day.
        for (int month = 1; month <= 12; ++month) {
            // The hours run 1, 3, 5 up to 23, so months 1 to 6 are mornings and 7 to 12
            // afternoons. The first days of January to September 2001 already fall on all seven
            // weekdays.
            const DateTime sample(2001, month, 1, month * 2 - 1);
            if (!_reader.Accept(Spell(sample, token, Culture::Invariant()))) continue;
            // A weekday is consumed but not stored; the date comes from the other fields.
            if (token.letter == 'M') _month = month;
            if (token.letter == 't') _afternoon = sample.Hour() >= 12;
            return;
        }
        _reader.Require(false);
    }

    void ReadZone(bool optional) {
        if (_reader.Accept("Z")) {
            _kind = DateTimeKind::Utc;
            return;
        }
        const int sign = _reader.Accept("+") ? 1 : _reader.Accept("-") ? -1 : 0;
        // For K the zone may be missing, which leaves the kind unspecified; for z it may not.
        if (sign == 0) return _reader.Require(optional);
        const int hours = _reader.Number(1, 2);
        // After a colon two digits are needed. Without one the minutes may follow directly or be
        // absent, as in +0530 and +5.
        const int minutes = _reader.Number(_reader.Accept(":") ? 2 : 0, 2);
        _reader.Require(hours <= 14 && minutes < 60);
        // Until Result() converts the value, Local just marks that an offset was read.
        _kind = DateTimeKind::Local;
        // The sign goes on both parts: -03:30 is -3 hours and -30 minutes.
        _offset = TimeSpan(sign * hours, sign * minutes, 0);
    }

    Reader _reader;
    int _year = 1, _month = 1, _day = 1;
    int _hour = 0, _minute = 0, _second = 0, _fraction = 0;
    std::optional<bool> _afternoon;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    TimeSpan _offset;
};

}  // namespace

std::string DateTime::ToString(std::string_view pattern) const {
    return ToString(pattern, Culture::Invariant());
}

std::string DateTime::ToString(std::string_view pattern, const Culture& culture) const {
    const StandardForm form = Resolve(pattern);
    // A custom pattern has no skeleton, so it keeps its order and separators in every culture and
    // takes just the spelled-out names from it.
    if (!form.skeleton.empty() && !culture.IsInvariant()) return culture.FormatDate(*this, form.skeleton);

    std::string text;
    for (const Token& token : Tokenize(form.invariantPattern, FieldLetters)) {
        if (IsSpelled(token)) {
            text += Spell(*this, token, culture);
        } else {
            AppendField(text, *this, token);
        }
    }
    return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    for (const std::string_view pattern :
         {"yyyy-M-dTH:m:s.FFFFFFFFFK", "yyyy-M-d H:m:s.FFFFFFFFFK", "yyyy-M-dTH:mK", "yyyy-M-d H:mK",
          "yyyy-M-d", "M/d/yyyy H:m:s", "M/d/yyyy H:m", "M/d/yyyy"}) {
        // The first pattern that matches wins. With slashes the month comes first: 5/1/2024 is 1
        // May.
        if (const auto time = TryParseExact(Trim(text), pattern)) return time;
    }
    return std::nullopt;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    DateReader reader(text);
    // A standard letter reads its invariant pattern. An unknown one throws from Resolve, even
    // though a text that does not match gives an empty result.
    for (const Token& token : Tokenize(Resolve(pattern).invariantPattern, FieldLetters)) reader.Read(token);
    return reader.Result();
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    if (const auto time = TryParseExact(text, pattern)) return *time;
    // The text may come from outside, and is never quoted.
    throw std::invalid_argument(fmt::format("a text is not a date of the form '{}'", pattern));
}

}  // namespace jigsaw::inline engine
