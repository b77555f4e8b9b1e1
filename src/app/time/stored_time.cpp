/*
 * Writes dates and spans to configuration as text, reads them back leniently, and keeps the two
 * ends of a range in order after an edit.
 */
#include "app/time/stored_time.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {
namespace {

template <class Stored>
void DescribeAsText(Fields<Stored>& fields, std::string_view name, const char* pattern) {
    using Value = decltype(Stored::value);
    fields(
        name, [pattern](const Stored& stored) { return std::optional(stored.value.ToString(pattern)); },
        [](Stored& stored, const std::optional<std::string>& text) {
            // Text that does not parse gives Value(), so a date becomes the earliest one and not
            // the Unix epoch that a new StoredDateTime holds.
            stored.value = Value::TryParse(text.value_or("")).value_or(Value());
        });
}

}  // namespace

void StoredDateTime::Describe(Fields<StoredDateTime>& fields) {
    DescribeAsText(fields, "_DateTime", "o");
}
void StoredTimeSpan::Describe(Fields<StoredTimeSpan>& fields) {
    DescribeAsText(fields, "_TimeSpan", "c");
}

void StoredTimeSpanRange::Describe(Fields<StoredTimeSpanRange>& fields) {
    fields("tss", &StoredTimeSpanRange::Start);
    fields("tse", &StoredTimeSpanRange::End);
}

void StoredTimeSpanRange::OnStartChanged() {
    // A Start moved to 8 h past an End of 5 h takes End along to 8 h, which leaves a range of zero
    // length.
    End = std::max(Start, End);
}
void StoredTimeSpanRange::OnEndChanged() {
    Start = std::min(Start, End);
}

}  // namespace jigsaw::inline app
