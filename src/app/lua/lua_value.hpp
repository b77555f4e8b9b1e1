// What passes between the game and a Lua expression. A record is shown as a table of copies of its members,
// by a `ToLua` beside the record:
//
//     LuaValue ToLua(const StateWallet& state) {
//         return LuaTable(state)
//             .Set("coins", state.coins)
//             .Method("CanAfford", [state](LuaArguments price) { return state.coins >= price[0].As<int>();
//             });
//     }
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline engine {
class Json;
}

namespace jigsaw::inline app {

class LuaTable;

/// A Lua value was of another type than was asked for.
class LuaCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LuaValue {
public:
    using Table = std::shared_ptr<const LuaTable>;
    using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string, Table>;

    /// nil.
    LuaValue() = default;
    LuaValue(LuaTable table);

    /// From a boolean, number, enumeration, text, optional, map or list, or whatever has a `ToLua`.
    template <class T>
        requires(!std::same_as<T, LuaValue> && !std::same_as<T, LuaTable>)
    LuaValue(const T& value);

    const Variant& Get() const { return _value; }
    bool IsNil() const { return _value.index() == 0; }

    /// A boolean, integer, double or text, or the record behind a table. Nothing is converted: another type
    /// throws LuaCastError, and nil NullError unless a text is wanted.
    template <class T>
    T As() const;

private:
    [[noreturn]] void ThrowMismatch() const;

    Variant _value;
};

using LuaVariables = OrderedMap<std::string, LuaValue>;

/// The arguments of a call. Those left out read as nil.
struct LuaArguments {
    std::vector<LuaValue> values;

    LuaValue operator[](std::size_t index) const {
        return index < values.size() ? values[index] : LuaValue();
    }
};

class LuaTable {
public:
    using Results = std::vector<LuaValue>;
    using Function = std::function<Results(LuaArguments)>;

    LuaTable() = default;

    /// Stands for a record, which `As` gives back when an expression passes the table to a method.
    explicit LuaTable(std::any record) : record(std::move(record)) {}

    LuaTable& Set(LuaValue key, LuaValue value);

    /// Called with ':' or '.'. It returns one value, several as `Results`, or nothing; what it throws becomes
    /// a Lua error.
    template <std::invocable<LuaArguments> Body>
    LuaTable& Method(std::string name, Body body) {
        using Result = std::invoke_result_t<Body, LuaArguments>;
        methods.emplace_back(std::move(name), [body](LuaArguments arguments) -> Results {
            if constexpr (std::is_void_v<Result>) {
                body(std::move(arguments));
                return {};
            } else if constexpr (std::same_as<Result, Results>) {
                return body(std::move(arguments));
            } else {
                return {LuaValue(body(std::move(arguments)))};
            }
        });
        return *this;
    }

    /// Turns the entries so far into a map, with Count, Keys, Values, ContainsKey, ContainsValue, TryGetValue
    /// and Get.
    LuaTable& AsMap();

    std::any record;
    std::vector<std::pair<LuaValue, LuaValue>> entries;
    std::vector<std::pair<std::string, Function>> methods;
};

LuaValue ToLua(const Json& json);
LuaValue ToLua(const Vector2Int& vector);

template <class T>
    requires(!std::same_as<T, LuaValue> && !std::same_as<T, LuaTable>)
LuaValue::LuaValue(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        _value = value;
    } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
        _value = static_cast<std::int64_t>(value);
    } else if constexpr (std::floating_point<T>) {
        _value = static_cast<double>(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        _value = std::string(value);
    } else if constexpr (requires { value.has_value(); }) {
        if (value) *this = LuaValue(*value);
    } else if constexpr (requires { typename T::mapped_type; }) {
        LuaTable map;
        for (const auto& [key, item] : value) map.Set(key, item);
        *this = std::move(map.AsMap());
    } else if constexpr (requires { value.begin(); }) {
        LuaTable list;
        for (const auto& item : value) list.Set(list.entries.size() + 1, item);
        *this = std::move(list.Set("Count", list.entries.size()));
    } else {
        *this = ToLua(value);
    }
}

template <class T>
T LuaValue::As() const {
    if constexpr (std::same_as<T, std::string>) {
        if (IsNil()) return {};
    }
    if constexpr (std::same_as<T, bool> || std::same_as<T, double> || std::same_as<T, std::string>) {
        if (const T* value = std::get_if<T>(&_value)) return *value;
    } else if constexpr (std::integral<T>) {
        const auto* value = std::get_if<std::int64_t>(&_value);
        if (value && std::in_range<T>(*value)) return static_cast<T>(*value);
    } else if (const Table* table = std::get_if<Table>(&_value)) {
        if (const T* record = std::any_cast<T>(&(*table)->record)) return *record;
    }
    ThrowMismatch();
}

}  // namespace jigsaw::inline app
