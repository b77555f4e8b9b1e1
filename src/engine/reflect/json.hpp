#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace jigsaw::inline engine {

/// Malformed JSON, or a value of another kind than was asked for.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// The members that lead to the fault, as the codecs name them before their message, such as ", at a.b",
    /// or nothing: the message itself may quote the value, and a value read from the player's files is never
    /// written to the log.
    std::string Members() const;
};

/// How `Dump` writes. The default reads back to the same kinds: a whole float keeps its ".0".
struct JsonStyle {
    /// Escapes every character outside printable ASCII as `\u` and its UTF-16 units.
    bool asciiOnly = false;
    /// A float as a plain decimal number, 2 and not 2.0, with an exponent ("1E+20", "1E-05") only from
    /// 1E+15 up and below 1E-04, for readers that take numbers in no other form.
    bool plainFloats = false;
};

/// A JSON value. Members keep their order, and 1.0 stays apart from 1.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    Json(std::nullptr_t = nullptr);
    template <std::integral T>
    Json(T value) : Json() {
        _value.emplace<std::conditional_t<std::same_as<T, bool>, bool, std::int64_t>>(value);
    }
    /// Keeps the float's own shortest digits: 0.1f is written 0.1. It equals the double of those digits.
    Json(float value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array(std::vector<Json> items = {});
    /// The names must differ.
    static Json Object(std::vector<Member> members = {});

    /// Throws JsonError, also for an empty text and for anything after the first value.
    static Json Parse(std::string_view text);
    /// Without any white space.
    std::string Dump(JsonStyle style = {}) const;
    /// A member or item to a line, indented by two spaces.
    std::string DumpIndented() const;

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsFloat() const { return GetKind() == Kind::Float; }
    /// A float made from a 32-bit one; a parsed number never is. Services that take only 64-bit floats leave
    /// such a value out.
    bool IsSingleFloat() const { return _single; }
    bool IsNumber() const { return IsInteger() || IsFloat(); }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // These throw JsonError for a value of another kind; `AsDouble` also takes an integer.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();

    /// Null when there is no such member, or this is no object. Takes linear time.
    const Json* Find(std::string_view name) const;
    /// The member, added if absent. A null value becomes an object first.
    Json& operator[](std::string_view name);
    /// The member; throws JsonError if absent.
    const Json& At(std::string_view name) const;
    bool Remove(std::string_view name);
    /// Appends an item. A null value becomes an array first.
    void Add(Json item);

    /// Throws JsonError: "expected <what>, found <this kind>".
    [[noreturn]] void FailExpecting(std::string_view what) const;

    /// By value: a float made from a 32-bit one equals the same number made from a 64-bit one.
    bool operator==(const Json& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::vector<Json>,
                 std::vector<Member>>
        _value;
    bool _single = false;
};

}  // namespace jigsaw::inline engine
