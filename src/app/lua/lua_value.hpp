// What passes between the game and a Lua expression. A record reaches an expression as a table of copies of
// its members, which the binding of its type lists. An initializer of the environment registers the binding,
// and the environment makes its table of members the first time that a value of the type enters Lua:
//
//     void DescribeLua(LuaRecord<StateWallet>& binding) {
//         binding.Field("coins", &StateWallet::coins)
//             .Method("CanAfford", [](const StateWallet& state, LuaArguments price) {
//                 return state.coins >= price[0].As<int>();
//             });
//     }
//     translator.BindType(LuaTypeRecord<StateWallet>("StateWallet", DescribeLua));
//
// An expression may assign a field, and the game then reads the record so changed when the table comes back
// to it: as an argument, as a result, or to a method of the table itself. The record the game holds never
// changes: the table is the expression's copy. A record of a type that the environment has no binding for
// cannot enter it.
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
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
struct LuaMap;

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

    /// From a boolean, number, enumeration, text, optional, map or list; any other value is a record, whose
    /// members come from the binding of its type.
    template <class T>
        requires(!std::same_as<T, LuaValue> && !std::derived_from<T, LuaTable> && !std::same_as<T, Json>)
    LuaValue(const T& value);
    /// An object is a plain table of its members, an array one of its items from 1.
    LuaValue(const Json& json);

    const Variant& Get() const { return _value; }
    bool IsNil() const { return _value.index() == 0; }
    /// The table, or null.
    const LuaTable* AsTable() const;

    /// A boolean, integer, double or text, an optional or map of them, or the record behind a table. Nothing
    /// is converted but an integer to a floating point: another type throws LuaCastError, and nil NullError
    /// unless a text or an optional is wanted.
    template <class T>
    T As() const;

private:
    [[noreturn]] void ThrowMismatch() const;
    const std::any* Record() const;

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
    /// Given the record as the expression holds it at the call; what it changes there stays in the table.
    using RecordFunction = std::function<Results(std::any& record, LuaArguments)>;

    struct BoundMethod {
        std::string name;
        RecordFunction call;
        bool changesRecord = false;
    };

    /// A member read from the record and written into it. A stored one is a plain field of the table, which
    /// the record is read back from; any other is worked out at each read.
    struct Accessor {
        LuaValue key;
        std::function<LuaValue(const std::any&)> get;
        /// Empty for a member that is only read.
        std::function<void(std::any&, const LuaValue&)> set;
        bool stored = false;
    };

    LuaTable() = default;

    /// Stands for a record, which `As` gives back when an expression passes the table to the game. With no
    /// members of its own, it has those of the binding of the record's type.
    explicit LuaTable(std::any record) : record(std::move(record)) {}

    /// Whether its members are those of its record's binding.
    bool IsBare() const {
        return record.has_value() && entries.empty() && methods.empty() && accessors.empty() &&
               operators.empty() && !heldBytes;
    }

    LuaTable& Set(LuaValue key, LuaValue value);

    /// Called with ':' or '.'. It returns one value, several as `Results`, or nothing; what it throws becomes
    /// a Lua error.
    template <std::invocable<LuaArguments> Body>
    LuaTable& Method(std::string name, Body body) {
        methods.push_back({std::move(name), [body](std::any&, LuaArguments arguments) {
                               return ResultsOf(body, std::move(arguments));
                           }});
        return *this;
    }

    /// A metamethod such as "__add", "__eq", "__tostring" or "__call", given every operand.
    template <std::invocable<LuaArguments> Body>
    LuaTable& Operator(std::string name, Body body) {
        operators.emplace_back(std::move(name), [body](LuaArguments arguments) {
            return ResultsOf(body, std::move(arguments));
        });
        return *this;
    }

    template <class Body, class... Arguments>
    static Results ResultsOf(Body& body, Arguments&&... arguments) {
        using Result = std::invoke_result_t<Body&, Arguments...>;
        if constexpr (std::is_void_v<Result>) {
            body(std::forward<Arguments>(arguments)...);
            return {};
        } else if constexpr (std::same_as<Result, Results>) {
            return body(std::forward<Arguments>(arguments)...);
        } else {
            return {LuaValue(body(std::forward<Arguments>(arguments)...))};
        }
    }

    std::any record;
    std::vector<std::pair<LuaValue, LuaValue>> entries;
    std::vector<BoundMethod> methods;
    std::vector<Accessor> accessors;
    std::vector<std::pair<std::string, Function>> operators;
    /// The bytes that a copy of the record holds, which the environment is charged for while an expression
    /// keeps the table. Empty for a table without a record.
    std::function<std::size_t(const std::any&)> heldBytes;
};

namespace lua_detail {
/// A member that holds more than its own size.
template <class V>
concept HoldsBeyond = std::convertible_to<const V&, std::string_view> ||
                      requires(const V& value) { value.begin(); } || requires(const V& value) {
                          value.has_value();
                          *value;
                      };

/// What a value holds beyond its own size: the characters of a text, the items of a map or a list and what
/// they hold in turn. A record within counts as its own size.
template <class V>
std::size_t HeldBeyond(const V& value) {
    if constexpr (std::convertible_to<const V&, std::string_view>) {
        return std::string_view(value).size();
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value ? HeldBeyond(*value) : 0;
    } else if constexpr (requires { value.begin(); }) {
        // An item of a map or a list sits in a node of its own, beside a few pointers.
        std::size_t bytes = 0;
        for (const auto& item : value) bytes += sizeof(item) + 4 * sizeof(void*) + HeldBeyond(item);
        return bytes;
    } else if constexpr (requires {
                             value.first;
                             value.second;
                         }) {
        return HeldBeyond(value.first) + HeldBeyond(value.second);
    } else {
        return 0;
    }
}
}  // namespace lua_detail

/// The members of the records of type `T`, whose methods and members are given the record: the binding of
/// the type, or the table of one record.
template <class T>
class LuaRecord : public LuaTable {
public:
    LuaRecord() {
        heldBytes = [](const std::any&) { return sizeof(T); };
    }
    explicit LuaRecord(const T& record) : LuaRecord() { this->record = record; }

    LuaRecord& Set(LuaValue key, LuaValue value) {
        LuaTable::Set(std::move(key), std::move(value));
        return *this;
    }

    /// Read and assigned as a plain field.
    template <class Member, class Owner>
        requires std::derived_from<T, Owner>
    LuaRecord& Field(std::string name, Member Owner::* member) {
        accessors.push_back(
            {std::move(name), [member](const std::any& record) { return LuaValue(Of(record).*member); },
             [member](std::any& record, const LuaValue& value) { Of(record).*member = value.As<Member>(); },
             /*stored=*/true});
        if constexpr (lua_detail::HoldsBeyond<Member>) {
            heldBytes = [held = std::move(heldBytes), member](const std::any& record) {
                return held(record) + lua_detail::HeldBeyond(Of(record).*member);
            };
        }
        return *this;
    }

    /// Worked out at each read: `get(const T&)`, and `set(T&, LuaValue)` where it can be assigned.
    template <std::invocable<const T&> Get>
    LuaRecord& Property(LuaValue key, Get get, std::function<void(T&, const LuaValue&)> set = {}) {
        std::function<void(std::any&, const LuaValue&)> setAny;
        if (set) setAny = [set](std::any& record, const LuaValue& value) { set(Of(record), value); };
        accessors.push_back({std::move(key),
                             [get](const std::any& record) { return LuaValue(get(Of(record))); },
                             std::move(setAny)});
        return *this;
    }

    /// For a record that holds more than its own size, such as texts or items: `bytes(const T&)`.
    template <std::invocable<const T&> Bytes>
    LuaRecord& HeldBytes(Bytes bytes) {
        heldBytes = [bytes](const std::any& record) { return static_cast<std::size_t>(bytes(Of(record))); };
        return *this;
    }

    /// A method that does without the record.
    using LuaTable::Method;

    /// `body(const T&, LuaArguments)`, or `body(T&, LuaArguments)` for one that changes the record.
    template <class Body>
        requires(std::invocable<Body, T&, LuaArguments> && !std::invocable<Body, LuaArguments>)
    LuaRecord& Method(std::string name, Body body) {
        const bool changes = !std::invocable<Body, const T&, LuaArguments>;
        methods.push_back({std::move(name),
                           [body](std::any& record, LuaArguments arguments) mutable {
                               return ResultsOf(body, Of(record), std::move(arguments));
                           },
                           changes});
        return *this;
    }

    template <class Body>
        requires std::invocable<Body, LuaArguments>
    LuaRecord& Operator(std::string name, Body body) {
        LuaTable::Operator(std::move(name), std::move(body));
        return *this;
    }

private:
    static T& Of(std::any& record) { return std::any_cast<T&>(record); }
    static const T& Of(const std::any& record) { return std::any_cast<const T&>(record); }
};

/// The record behind the table of a map: its elements in order, each of a type that `check` accepts.
struct LuaMap {
    std::vector<std::pair<LuaValue, LuaValue>> items;
    /// Throw for a key or a value of a type that the map does not hold.
    std::function<void(const LuaValue&)> checkKey, checkValue;
    /// Whether brackets read and write the elements; elements keyed by text are read and written through
    /// `Get` and `Set`, so that no key hides a member.
    bool indexesElements = true;

    const LuaValue* Find(const LuaValue& key) const;
    /// What the map and its items hold, texts included.
    std::size_t HeldBytes() const;
    /// Adds the item, or replaces the value of its key where `mayReplace`; anything else throws.
    void Put(const LuaValue& key, const LuaValue& value, bool mayReplace);
};

/// As in Lua, 1 equals 1.0.
bool LuaEqual(const LuaValue& a, const LuaValue& b);

/// A type that expressions may name, and the binding of its values.
struct LuaType {
    using Members = std::function<LuaValue::Table()>;

    std::string name;
    /// The global that names it: its constants and statics, and calling it constructs a value.
    std::function<LuaValue()> binding;
    /// The type of its values as they are held, and their members: made at the first call, then the same.
    std::type_index valueType = typeid(void);
    Members members;
};

/// Vectors with their constants, methods and operators, and the statics on the type.
LuaType LuaTypeVector2Int();

/// A map whose keys and values are of the given types, with Count, Keys, Values and Comparer, and Add, Set,
/// Get, TryGetValue, ContainsKey, ContainsValue, Remove, Clear, EnsureCapacity and TrimExcess; `pairs` walks
/// it in order. `Map()` constructs an empty one. Every map has the same binding.
template <class Key, class Value>
LuaType LuaTypeMap(std::string name);

/// `T()` is a default record, and `T{field = value, ...}` one with those fields assigned. `describe` gives
/// the binding its members.
template <class T>
LuaType LuaTypeRecord(std::string name, void (*describe)(LuaRecord<T>& binding));

namespace lua_detail {
/// `record` with `fields` (a table's entries) assigned through the accessors of its binding.
std::any Construct(std::any record, const LuaTable& binding, const LuaValue& fields);

/// Made at the first call, then the same.
LuaType::Members Lazily(std::function<LuaTable()> make);

/// The members of every map.
LuaType::Members MapMembers();

template <class Key, class Value>
LuaMap MapOf() {
    LuaMap map;
    map.checkKey = [](const LuaValue& key) { (void)key.As<Key>(); };
    map.checkValue = [](const LuaValue& value) { (void)value.As<Value>(); };
    map.indexesElements = !std::convertible_to<Key, std::string_view>;
    return map;
}
}  // namespace lua_detail

template <class T>
    requires(!std::same_as<T, LuaValue> && !std::derived_from<T, LuaTable> && !std::same_as<T, Json>)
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
        LuaMap map = lua_detail::MapOf<typename T::key_type, typename T::mapped_type>();
        for (const auto& [key, item] : value) map.items.emplace_back(key, item);
        *this = LuaTable(std::any(std::move(map)));
    } else if constexpr (requires { value.begin(); }) {
        LuaTable list;
        for (const auto& item : value) list.Set(list.entries.size() + 1, item);
        *this = std::move(list.Set("Count", list.entries.size()));
    } else {
        *this = LuaTable(std::any(value));
    }
}

template <class T>
T LuaValue::As() const {
    if constexpr (std::same_as<T, std::string>) {
        if (IsNil()) return {};
    }
    if constexpr (requires(T value) { value.has_value(); } && !std::same_as<T, std::any>) {
        if (IsNil()) return std::nullopt;
        return As<typename T::value_type>();
    } else if constexpr (std::same_as<T, bool> || std::same_as<T, std::string>) {
        if (const T* value = std::get_if<T>(&_value)) return *value;
    } else if constexpr (std::floating_point<T>) {
        if (const auto* value = std::get_if<double>(&_value)) return static_cast<T>(*value);
        if (const auto* value = std::get_if<std::int64_t>(&_value)) return static_cast<T>(*value);
    } else if constexpr (std::integral<T>) {
        const auto* value = std::get_if<std::int64_t>(&_value);
        if (value && std::in_range<T>(*value)) return static_cast<T>(*value);
    } else if constexpr (requires { typename T::mapped_type; }) {
        if (const std::any* record = Record(); record && std::any_cast<LuaMap>(record)) {
            T map;
            for (const auto& [key, item] : std::any_cast<const LuaMap&>(*record).items)
                map.insert_or_assign(key.As<typename T::key_type>(), item.As<typename T::mapped_type>());
            return map;
        }
    } else if (const std::any* record = Record()) {
        if (const T* found = std::any_cast<T>(record)) return *found;
    }
    ThrowMismatch();
}

template <class Key, class Value>
LuaType LuaTypeMap(std::string name) {
    return {std::move(name),
            [] {
                return LuaValue(LuaTable().Operator("__call", [](LuaArguments) {
                    return LuaValue(LuaTable(std::any(lua_detail::MapOf<Key, Value>())));
                }));
            },
            typeid(LuaMap), lua_detail::MapMembers()};
}

template <class T>
LuaType LuaTypeRecord(std::string name, void (*describe)(LuaRecord<T>& binding)) {
    LuaType::Members members = lua_detail::Lazily([describe] {
        LuaRecord<T> binding;
        describe(binding);
        return LuaTable(std::move(binding));
    });
    return {std::move(name),
            [members] {
                return LuaValue(LuaTable().Operator("__call", [members](LuaArguments arguments) {
                    const std::any record = lua_detail::Construct(T{}, *members(), arguments[1]);
                    return LuaValue(std::any_cast<const T&>(record));
                }));
            },
            typeid(T), std::move(members)};
}

}  // namespace jigsaw::inline app
