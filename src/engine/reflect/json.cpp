/*
 * Turns JSON text into Json values and back, and gives checked access to what a value holds.
 * Parsing drives Builder with the tokens of nlohmann's SAX parser: open containers wait on a
 * stack, and each one moves into its parent when it closes. Writing runs the other way, with
 * Writer descending through a value and appending to one string. The accessors throw JsonError on
 * a wrong kind, and codecs put member names in front of such messages, which JsonError::Members
 * later reads back out.
 */
#include "engine/reflect/json.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace jigsaw::inline engine {
namespace {

// Texts come from servers too, and everything that walks a value is recursive.
constexpr std::size_t MaxDepth = 64;

/// Receives the parser's tokens.
class Builder {
public:
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(std::int64_t value) { return Put(value); }
    bool number_float(double value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool start_object(std::size_t) { return Open(Json::Object()); }
    bool end_array() { return Close(); }

    // Integers are held as signed 64-bit, so a larger one becomes a float: 9223372036854775807
    // stays an integer, while 9223372036854775808 is stored as a double.
    bool number_unsigned(std::uint64_t value) {
        return std::in_range<std::int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }

    // Adds the member with a null value at once and remembers its index, where Put stores the
    // value that follows. In {"a":1,"b":2,"a":3} the second "a" finds index 0 again, so the result
    // is a=3, b=2, in the order of first appearance and with no name twice.
    bool key(std::string& name) {
        Level& level = _open.back();
        auto& members = level.value.Members();
        const auto [entry, isNew] = level.positions.try_emplace(name, members.size());
        if (isNew) members.emplace_back(std::move(name), nullptr);
        level.position = entry->second;
        return true;
    }

    bool end_object() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const std::exception& error) {
        // The parser ends its reason with what it last read, which is a piece of the text: a save's text is
        // the player's own and no log line may quote it, so the reason stops at where and why it broke.
        std::string_view text = error.what();
        // Drops the bracketed exception id that nlohmann puts in front of its messages.
        text.remove_prefix(std::min(text.size(), text.find("] ") + 2));
        text = text.substr(0, text.find("; last read"));
        throw JsonError(std::string(text));
    }

    Json result;

private:
    // A container whose end has not been read yet. The position belongs to the level, not to the
    // Builder, so it survives while a nested container is read.
    struct Level {
        Json value;
        std::unordered_map<std::string, std::size_t> positions;  // Of two members of one name the later wins.
        std::size_t position = 0;
    };

    // Hands a finished value to the innermost open container, or makes it the result when none is
    // open. In an object, key must have run first, since it made the slot that is filled here.
    bool Put(Json value) {
        if (_open.empty()) {
            result = std::move(value);
        } else if (Level& level = _open.back(); level.value.IsArray()) {
            level.value.Add(std::move(value));
        } else {
            level.value.Members()[level.position].second = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        // 64 open containers are allowed and the 65th throws, which bounds the recursion of
        // whatever walks the value later.
        if (_open.size() == MaxDepth) throw JsonError(fmt::format("nested deeper than {} levels", MaxDepth));
        _open.push_back({std::move(container)});
        return true;
    }

    // The container must leave the stack before Put runs, because Put stores into the top level,
    // which then has to be the parent. For [[1]] the inner array is popped and added to the outer
    // one.
    bool Close() {
        Json container = std::move(_open.back().value);
        _open.pop_back();
        return Put(std::move(container));
    }

    std::vector<Level> _open;
};

class Writer {
public:
    Writer(bool indented, JsonStyle style) : _indented(indented), _style(style) {}

    void Write(const Json& value) {
        switch (value.GetKind()) {
            case Json::Kind::Null: text += "null"; break;
            case Json::Kind::Bool: text += value.AsBool() ? "true" : "false"; break;
            case Json::Kind::Integer: text += fmt::format_int(value.AsInteger()).c_str(); break;
            case Json::Kind::Float: WriteFloat(value.AsDouble()); break;
            case Json::Kind::String: WriteString(value.AsString()); break;
            case Json::Kind::Array: WriteAll('[', value.Items(), ']'); break;
            case Json::Kind::Object: WriteAll('{', value.Members(), '}'); break;
        }
    }

    std::string text;

private:
    // WriteAll reaches this overload for an object's elements and the public one for an array's.
    void Write(const Json::Member& member) {
        WriteString(member.first);
        text += _indented ? ": " : ":";
        Write(member.second);
    }

    void WriteAll(char open, const auto& elements, char close) {
        text += open;
        ++_depth;
        for (const auto& element : elements) {
            // Comparing addresses finds the first element, so a comma goes before every element
            // but that one.
            if (&element != elements.data()) text += ',';
            BreakLine();
            Write(element);
        }
        // The depth falls before the last line break, so the closing bracket lines up with the
        // line that opened it. An empty container gets no break and stays [] or {}.
        --_depth;
        if (!elements.empty()) BreakLine();
        text += close;
    }

    void BreakLine() {
        if (_indented) text.append("\n").append(2 * _depth, ' ');
    }

    void WriteFloat(double value) {
        // JSON has no number for these, so they are written as texts and parse back as strings,
        // not floats.
        if (std::isnan(value)) return WriteString("NaN");
        if (std::isinf(value)) return WriteString(value > 0 ? "Infinity" : "-Infinity");
        if (_style.plainFloats) return WritePlainFloat(value);
        std::string digits = fmt::to_string(value);
        // Without a point the number could read back as an integer. The ".0" goes before an
        // exponent if there is one: 2 becomes 2.0 and 1e+20 becomes 1.0e+20.
        if (digits.find('.') == std::string::npos)
            digits.insert(std::min(digits.find('e'), digits.size()), ".0");
        text += digits;
    }

    /// The shortest digits that read back to the same value.
    void WritePlainFloat(double value) {
        std::array<char, 64> digits{};
        char* end =
            std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::scientific)
                .ptr;
        const std::string_view scientific(digits.data(), end);
        const std::size_t e = scientific.find('e');
        int exponent = 0;
        // from_chars accepts a minus but no plus, so a plus is skipped: "1.5e+03" gives 3 and
        // "2e-05" gives -5.
        std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), end, exponent);
        if (value != 0 && (exponent >= 15 || exponent < -4)) {
            text += scientific.substr(0, e);
            // The exponent has at least two digits: 2.5e-7 is written 2.5E-07.
            text += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
            return;
        }
        // Only exponents from -4 to 14 get here, which keeps the fixed form short enough for the
        // buffer; 1e300 would need 301 digits.
        end =
            std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed).ptr;
        text.append(digits.data(), end);
    }

    void WriteString(const std::string& value) {
        // Control characters, quotes, backslashes and all bytes above '~' take the slower path
        // through nlohmann, which escapes them.
        const auto isPlain = [](unsigned char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
        if (std::ranges::all_of(value, isPlain)) {
            text.append("\"").append(value).append("\"");
        } else {
            // Broken UTF-8 is replaced, or the whole document could not be read back.
            text += nlohmann::json(value).dump(-1, ' ', _style.asciiOnly,
                                               nlohmann::json::error_handler_t::replace);
        }
    }

    bool _indented;
    JsonStyle _style;
    std::size_t _depth = 0;
};

// Goes through the float's shortest decimal digits: 0.1f gives "0.1" and so the double 0.1, where
// a plain cast would give 0.10000000149011612.
double WidenByDigits(float value) {
    char digits[32];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    double wide = value;
    std::from_chars(digits, end, wide);
    return wide;
}

}  // namespace

Json::Json(std::nullptr_t) {}
Json::Json(float value) : _value(WidenByDigits(value)), _single(true) {}
Json::Json(double value) : _value(value) {}
Json::Json(std::string value) : _value(std::move(value)) {}
Json::Json(std::string_view value) : _value(std::string(value)) {}
Json::Json(const char* value) : _value(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// The parameter is a separate value by the time the old content goes, so a value may be assigned
// one of its own items or members.
Json& Json::operator=(Json other) noexcept {
    _value = std::move(other._value);
    _single = other._single;
    return *this;
}

Json Json::Array(std::vector<Json> items) {
    Json array;
    array._value = std::move(items);
    return array;
}

// The names are not compared here. With a repeated name, Find would reach only the first member
// while Dump would write both.
Json Json::Object(std::vector<Member> members) {
    Json object;
    object._value = std::move(members);
    return object;
}

Json Json::Parse(std::string_view text) {
    Builder builder;
    // The result needs no check, because Builder reports a parse error by throwing through this
    // call. Strict mode refuses text after the value, and comments are skipped.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                              /*ignore_comments=*/true);
    return std::move(builder.result);
}

std::string Json::Dump(JsonStyle style) const {
    Writer writer(false, style);
    writer.Write(*this);
    return std::move(writer.text);
}

std::string Json::DumpIndented() const {
    Writer writer(true, {});
    writer.Write(*this);
    return std::move(writer.text);
}

bool Json::AsBool() const {
    if (!IsBool()) FailExpecting("a boolean");
    return std::get<bool>(_value);
}

std::int64_t Json::AsInteger() const {
    if (!IsInteger()) FailExpecting("an integer");
    return std::get<std::int64_t>(_value);
}

double Json::AsDouble() const {
    if (!IsNumber()) FailExpecting("a number");
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    return IsFloat() ? std::get<double>(_value) : static_cast<double>(AsInteger());
}

const std::string& Json::AsString() const {
    if (!IsString()) FailExpecting("a text");
    return std::get<std::string>(_value);
}

const std::vector<Json>& Json::Items() const {
    if (!IsArray()) FailExpecting("an array");
    return std::get<std::vector<Json>>(_value);
}

std::vector<Json>& Json::Items() {
    return const_cast<std::vector<Json>&>(std::as_const(*this).Items());
}

const std::vector<Json::Member>& Json::Members() const {
    if (!IsObject()) FailExpecting("an object");
    return std::get<std::vector<Member>>(_value);
}

std::vector<Json::Member>& Json::Members() {
    return const_cast<std::vector<Member>&>(std::as_const(*this).Members());
}

// The pointer leads into the member vector, so adding or removing members can invalidate it.
const Json* Json::Find(std::string_view name) const {
    if (!IsObject()) return nullptr;
    const auto member = std::ranges::find(Members(), name, &Member::first);
    return member == Members().end() ? nullptr : &member->second;
}

// A value that is neither null nor an object makes Members throw. The returned reference holds
// only until the vector changes, so do not keep it while adding other members.
Json& Json::operator[](std::string_view name) {
    if (IsNull()) *this = Object();
    if (const Json* member = Find(name)) return const_cast<Json&>(*member);
    return Members().emplace_back(name, nullptr).second;
}

// A value that is no object is reported as missing the member too, since Find returns null for
// both.
const Json& Json::At(std::string_view name) const {
    if (const Json* member = Find(name)) return *member;
    throw JsonError(fmt::format("the member '{}' is missing", name));
}

// Throws for a value that is no object, unlike Find. Returns whether anything was removed.
bool Json::Remove(std::string_view name) {
    return std::erase_if(Members(), [name](const Member& member) { return member.first == name; }) > 0;
}

void Json::Add(Json item) {
    if (IsNull()) *this = Array();
    Items().push_back(std::move(item));
}

void Json::FailExpecting(std::string_view what) const {
    // Indexed by the variant's active alternative, so this list, the Kind enum and the variant's
    // types must keep the same order.
    constexpr std::string_view Kinds[] = {"null",   "a boolean", "an integer", "a float",
                                          "a text", "an array",  "an object"};
    throw JsonError(fmt::format("expected {}, found {}", what, Kinds[_value.index()]));
}

// The kinds must match, so 1 and 1.0 differ. The order of an object's members counts, and NaN is
// unequal to itself.
bool Json::operator==(const Json& other) const {
    return _value == other._value;
}

// Collects the leading parts that end in ": " and consist only of letters, digits and underscores.
// "stats: hp: expected a number, found a text" gives ", at stats.hp"; the rest has no further ": "
// and is left out. The first part with any other character ends the search.
std::string JsonError::Members() const {
    const std::string_view message = what();
    std::string members;
    for (std::size_t begin = 0, end; (end = message.find(": ", begin)) != std::string_view::npos;
         begin = end + 2) {
        const std::string_view member = message.substr(begin, end - begin);
        if (member.empty() || !std::ranges::all_of(member, [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            }))
            break;
        members.append(members.empty() ? ", at " : ".").append(member);
    }
    return members;
}

}  // namespace jigsaw::inline engine
