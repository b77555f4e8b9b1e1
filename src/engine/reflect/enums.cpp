/*
 * Turns enumerators into text and back, using the template arguments that the compiler prints in a
 * function's signature. The constructor walks that text and the candidate numbers in step and
 * keeps a sorted table of the arguments that are names. `Name` and `Parse` then work from the
 * table, with `IsNamed` deciding which bare numbers `Parse` accepts. The names are views into the
 * signature, which must outlive the table.
 */
#include "engine/reflect/enums.hpp"

#include <algorithm>
#include <bit>
#include <cctype>

#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"

namespace jigsaw::inline engine {
namespace {

/// Cuts the first of the comma-separated template arguments off `list`.
std::string_view TakeArgument(std::string_view& list) {
    int depth = 0;
    std::size_t end = 0;
    for (; end < list.size(); ++end) {
        const char c = list[end];
        // Tested before the depth changes, so a `>` at depth 0 ends the list, while the comma in
        // `Box<int, 2>::Kind::A` does not split it.
        if (depth == 0 && (c == ',' || c == '>')) break;
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
    }
    const std::string_view argument = list.substr(0, end);
    list.remove_prefix(std::min(end + 2, list.size()));
    return argument;
}

}  // namespace

// The signature ends like "[Candidates = <(jigsaw::Ease)-1, jigsaw::Ease::Linear>]".
EnumTable::EnumTable(std::string_view signature, std::initializer_list<std::int64_t> candidates) {
    std::string_view list = signature.substr(signature.find("= <") + 3);
    for (const std::int64_t value : candidates) {
        const std::string_view argument = TakeArgument(list);
        const std::string_view name = argument.substr(argument.find_last_of(":)") + 1);
        // A candidate without an enumerator is printed as a cast: `(jigsaw::Ease)-1` leaves `-1`
        // here and is skipped.
        const bool isNumber = name.front() == '-' || name.front() == '\'' || std::isdigit(name.front());
        if (!isNumber && std::ranges::count(_entries, value, &Entry::value) == 0)
            _entries.push_back({name, value});
    }
    std::ranges::sort(_entries, {}, &Entry::value);
    _counts = true;
    // Needs the sorted order. Values 0, 1, 2 count; 1, 2, 4 do not, as the first already differs
    // from its index 0.
    for (std::size_t i = 0; i < _entries.size(); ++i)
        _counts &= _entries[i].value == static_cast<std::int64_t>(i);
}

std::string EnumTable::Name(std::int64_t value) const {
    std::string flags;
    std::int64_t rest = value;
    bool allAreBits = true;
    for (const Entry& entry : _entries) {
        if (entry.value == value) return std::string(entry.name);
        // With A = 1, B = 2 and C = 4, the value 5 gives "A, C", but 8 leaves a rest and gives
        // "8". A single enumerator of several bits rules out the list of flags altogether.
        if (std::popcount(static_cast<std::uint64_t>(entry.value)) > 1) {
            allAreBits = false;
        } else if (rest & entry.value) {
            flags.append(flags.empty() ? "" : ", ").append(entry.name);
            rest &= ~entry.value;
        }
    }
    return allAreBits && rest == 0 && !flags.empty() ? flags : std::to_string(value);
}

std::optional<std::int64_t> EnumTable::Parse(std::string_view text) const {
    const std::size_t separator = text.find_first_of(",|");
    const auto first = ParseOne(text.substr(0, separator));
    if (!first || separator == std::string_view::npos) return first;
    const auto others = Parse(text.substr(separator + 1));
    return others ? std::optional(*first | *others) : std::nullopt;
}

std::optional<std::int64_t> EnumTable::ParseOne(std::string_view text) const {
    text = Trim(text);
    // An exact match goes first, so that names differing only in case stay apart.
    auto entry = std::ranges::find(_entries, text, &Entry::name);
    if (entry == _entries.end()) {
        entry =
            std::ranges::find_if(_entries, [text](const Entry& e) { return EqualsIgnoreCase(e.name, text); });
    }
    if (entry != _entries.end()) return entry->value;
    const std::optional<std::int64_t> number = TryParseInt64(text);
    return number && IsNamed(*number) ? number : std::nullopt;
}

bool EnumTable::IsNamed(std::int64_t value) const {
    std::int64_t rest = value;
    for (const Entry& entry : _entries) {
        if (entry.value == value) return true;
        if (std::popcount(static_cast<std::uint64_t>(entry.value)) == 1) rest &= ~entry.value;
    }
    // No flags at all is a sum too, and also the value of an enumeration that was never set.
    return !_counts && rest == 0;
}

}  // namespace jigsaw::inline engine
