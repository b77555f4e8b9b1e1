/*
 * Implements the values that pass between the game and Lua, with the bindings of the map and of
 * the integer vector. DescribeMap and DescribeVector fill a binding with functions over the
 * record; Lazily makes it on first use and keeps it, and MapMembers and LuaTypeVector2Int hand it
 * out. Keys of entries, map items and accessors are compared by LuaEqual, so 1 and 1.0 name the
 * same one. Vector arithmetic is done in 64 bits and narrowed by Component, which throws for a
 * result outside an int.
 */
#include "app/lua/lua_value.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/errors.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline app {
namespace {

/// More than any record of the game holds; a map made in an expression stops there.
constexpr std::size_t MaxMapItems = 100'000;

/// As in Lua, 1 equals 1.0.
LuaValue::Variant Normalized(const LuaValue& value) {
    // Only integers are converted. Other kinds keep their alternative of the variant, so the text
    // "1" does not equal the number 1.
    const auto* integer = std::get_if<std::int64_t>(&value.Get());
    return integer ? LuaValue::Variant(static_cast<double>(*integer)) : value.Get();
}

void CheckSize(std::size_t size) {
    // Callers pass the size that the map is about to have, before it grows: 100,000 passes and
    // 100,001 throws.
    if (size > MaxMapItems) throw std::length_error(fmt::format("A map holds at most {} items", MaxMapItems));
}

/// The component of a vector's result, which must stay in the range of an integer.
int Component(std::int64_t value) {
    // Callers work in 64 bits and check only the result, so 2147483647 + 1 arrives here as
    // 2147483648 and throws instead of wrapping.
    if (!std::in_range<int>(value)) throw std::out_of_range("A component of the vector is out of range");
    return static_cast<int>(value);
}

// Takes 64 bits because the difference of two int components may not fit an int. A vector of (3,
// 4) gives 5.
double Length(std::int64_t x, std::int64_t y) {
    return std::hypot(static_cast<double>(x), static_cast<double>(y));
}

Vector2Int Vector(std::int64_t x, std::int64_t y) {
    return {Component(x), Component(y)};
}

Vector2Int Scaled(Vector2Int a, Vector2Int b) {
    // One factor is widened first; a product of two ints is at most 2^62 in size, so it fits. (2,
    // 3) by (4, 5) gives (8, 15).
    return Vector(std::int64_t{a.x} * b.x, std::int64_t{a.y} * b.y);
}

/// A vector, or an integer that scales one.
LuaValue Times(const LuaValue& a, const LuaValue& b) {
    // Puts the vector first, so 3 * (2, 5) becomes (2, 5) * 3 and gives (6, 15). At least one
    // operand must be a table, or the swap would repeat without end; Lua calls `__mul` only when
    // an operand has it.
    if (!a.AsTable()) return Times(b, a);
    const Vector2Int vector = a.As<Vector2Int>();
    if (b.AsTable()) return Scaled(vector, b.As<Vector2Int>());
    // Read as an int but kept in 64 bits, so that the products below are computed in 64 bits as
    // well.
    const std::int64_t scale = b.As<int>();
    return Vector(vector.x * scale, vector.y * scale);
}

/// Truncated towards zero, as the vector's own division.
Vector2Int Divided(Vector2Int vector, int divisor) {
    if (divisor == 0) throw std::domain_error("A vector divided by zero");
    // (-7, 7) by 2 gives (-3, 3). The widening matters for -2147483648 by -1, whose result of
    // 2147483648 is then refused by Component rather than overflowing in the division.
    return Vector(std::int64_t{vector.x} / divisor, std::int64_t{vector.y} / divisor);
}

/// The x and y of a table that stands for a vector of floating points.
Vector2 RealVector(const LuaValue& value) {
    const LuaTable* table = value.AsTable();
    if (!table) throw LuaCastError("A vector of floating points is a table of x and y");
    Vector2 vector;
    // Keys other than x and y are passed over, and an axis that the table lacks keeps the value
    // that Vector2 starts with. If a key occurs twice, the later entry counts.
    for (const auto& [key, component] : table->entries) {
        if (LuaEqual(key, "x")) vector.x = component.As<float>();
        if (LuaEqual(key, "y")) vector.y = component.As<float>();
    }
    return vector;
}

}  // namespace

bool LuaEqual(const LuaValue& a, const LuaValue& b) {
    return Normalized(a) == Normalized(b);
}

// The table is const once it is held here, so its entries, methods and accessors must be set
// before it becomes a value.
LuaValue::LuaValue(LuaTable table) : _value(std::make_shared<const LuaTable>(std::move(table))) {}

const LuaTable* LuaValue::AsTable() const {
    const Table* table = std::get_if<Table>(&_value);
    return table ? table->get() : nullptr;
}

const std::any* LuaValue::Record() const {
    const LuaTable* table = AsTable();
    // Null means that the value is no table. A table without a record gives a pointer to an empty
    // std::any, so a caller has to check both.
    return table ? &table->record : nullptr;
}

void LuaValue::ThrowMismatch() const {
    // Nil gets an exception type of its own, so that a caller can tell an absent value from one of
    // the wrong type.
    if (IsNil()) throw NullError("The Lua value is nil");
    throw LuaCastError("The Lua value is not of the expected type");
}

LuaTable& LuaTable::Set(LuaValue key, LuaValue value) {
    // Appends without looking for the key, so setting one twice leaves two entries in the order
    // they were set.
    entries.emplace_back(std::move(key), std::move(value));
    return *this;
}

const LuaValue* LuaMap::Find(const LuaValue& key) const {
    // Searches the items one by one. The pointer returned leads into `items`, so it must not be
    // used after an item is added or removed.
    const auto found =
        std::ranges::find_if(items, [&key](const auto& item) { return LuaEqual(item.first, key); });
    return found == items.end() ? nullptr : &found->second;
}

std::size_t LuaMap::HeldBytes() const {
    // Counts the capacity rather than the size, since reserved but empty slots take memory too: 2
    // items in a capacity of 8 count as 8. The sizeof does not evaluate front(), so an empty map
    // is fine here.
    std::size_t bytes = sizeof(LuaMap) + items.capacity() * sizeof(items.front());
    for (const auto& [key, value] : items) {
        for (const LuaValue* part : {&key, &value})
            if (const auto* text = std::get_if<std::string>(&part->Get())) bytes += text->size();
    }
    return bytes;
}

// Every check comes before the change, so a call that throws leaves the map as it was.
// `mayReplace` is what separates Set, which overwrites a key's value, from Add, which refuses a
// key that is already there.
void LuaMap::Put(const LuaValue& key, const LuaValue& value, bool mayReplace) {
    if (key.IsNil()) throw NullError("A map's key is nil");
    if (checkKey) checkKey(key);
    if (checkValue) checkValue(value);
    const auto found =
        std::ranges::find_if(items, [&key](const auto& item) { return LuaEqual(item.first, key); });
    if (found == items.end()) {
        // Checked only for a new key, so a full map still lets the values of its keys be replaced.
        CheckSize(items.size() + 1);
        items.emplace_back(key, value);
    } else if (mayReplace) {
        found->second = value;
    } else {
        throw std::invalid_argument("The map already holds the key");
    }
}

namespace {

void DescribeMap(LuaRecord<LuaMap>& binding) {
    using Map = LuaMap;
    binding.HeldBytes([](const Map& map) { return map.HeldBytes(); })
        .Property("Count", [](const Map& map) { return map.items.size(); })
        .Property("Keys",
                  [](const Map& map) {
                      // A new list at each read, in the order of the items, so an expression that
                      // walks it may change the map meanwhile.
                      std::vector<LuaValue> keys;
                      for (const auto& [key, value] : map.items) keys.push_back(key);
                      return keys;
                  })
        .Property("Values",
                  [](const Map& map) {
                      std::vector<LuaValue> values;
                      for (const auto& [key, value] : map.items) values.push_back(value);
                      return values;
                  })
        .Property("Comparer",
                  [](const Map&) {
                      return LuaTable()
                          .Method("Equals", [](LuaArguments pair) { return LuaEqual(pair[0], pair[1]); })
                          .Method("GetHashCode", [](LuaArguments value) {
                              // Hashes the normalized value, so that 1 and 1.0, which Equals calls
                              // equal, also give the same code.
                              return static_cast<std::int64_t>(
                                  std::hash<LuaValue::Variant>{}(Normalized(value[0])));
                          });
                  })
        .Method("Get",
                [](const Map& map, LuaArguments key) {
                    // Gives nil both for a missing key and for a key whose value is nil;
                    // TryGetValue tells them apart by its first result.
                    const LuaValue* value = map.Find(key[0]);
                    return value ? *value : LuaValue();
                })
        .Method("TryGetValue",
                [](const Map& map, LuaArguments key) {
                    const LuaValue* value = map.Find(key[0]);
                    return LuaTable::Results{value != nullptr, value ? *value : LuaValue()};
                })
        .Method("ContainsKey", [](const Map& map, LuaArguments key) { return map.Find(key[0]) != nullptr; })
        .Method("ContainsValue",
                [](const Map& map, LuaArguments value) {
                    return std::ranges::any_of(
                        map.items, [&value](const auto& item) { return LuaEqual(item.second, value[0]); });
                })
        .Method("Set", [](Map& map, LuaArguments item) { map.Put(item[0], item[1], true); })
        .Method("Add", [](Map& map, LuaArguments item) { map.Put(item[0], item[1], false); })
        .Method("Remove",
                [](Map& map, LuaArguments key) {
                    return std::erase_if(map.items, [&key](const auto& item) {
                               return LuaEqual(item.first, key[0]);
                           }) > 0;
                })
        .Method("Clear", [](Map& map, LuaArguments) { map.items.clear(); })
        .Method("EnsureCapacity",
                [](Map& map, LuaArguments capacity) {
                    const std::size_t wanted = capacity[0].As<std::size_t>();
                    // Checked before reserving, so that a huge wish fails without allocating. A
                    // wish below the present capacity changes nothing, and the result may be more
                    // than was asked for.
                    CheckSize(wanted);
                    map.items.reserve(wanted);
                    return map.items.capacity();
                })
        .Method("TrimExcess", [](Map& map, LuaArguments) { map.items.shrink_to_fit(); })
        // The hooks through which a serializer writes and finishes a map. An expression can hand the first
        // no record of a serializer, and a map made whole needs nothing more.
        .Method("GetObjectData",
                [](const Map&, LuaArguments) -> LuaTable::Results {
                    throw std::invalid_argument("A map is written only into a serializer's record");
                })
        .Method("OnDeserialization", [](const Map&, LuaArguments) {});
}

void DescribeVector(LuaRecord<Vector2Int>& binding) {
    using V = Vector2Int;
    const auto axis = [](int index) {
        // The index is captured by value, since the setter outlives the call to `axis`.
        return [index](V& vector, const LuaValue& value) { vector[index] = value.As<int>(); };
    };
    binding.Field("x", &V::x)
        .Field("y", &V::y)
        .Property(
            0, [](const V& vector) { return vector.x; }, axis(0))
        .Property(
            1, [](const V& vector) { return vector.y; }, axis(1))
        .Property("magnitude", [](const V& vector) { return Length(vector.x, vector.y); })
        .Property("sqrMagnitude",
                  [](const V& vector) {
                      // Each square is at most 2^62, so the sum overflows only when both
                      // components are -2147483648: it is then 2^63, one more than the largest
                      // 64-bit integer.
                      std::int64_t sum = 0;
                      if (__builtin_add_overflow(std::int64_t{vector.x} * vector.x,
                                                 std::int64_t{vector.y} * vector.y, &sum))
                          throw std::out_of_range("The square of the vector's length is out of range");
                      return sum;
                  })
        .Method("Set", [](V& vector, LuaArguments xy) { vector = {xy[0].As<int>(), xy[1].As<int>()}; })
        .Method("Scale", [](V& vector, LuaArguments scale) { vector = Scaled(vector, scale[0].As<V>()); })
        .Method("Clamp",
                [](V& vector, LuaArguments bounds) {
                    const V min = bounds[0].As<V>();
                    const V max = bounds[1].As<V>();
                    // The lower bound is applied first, so the upper one wins if they cross: 9
                    // within 0 and 5 gives 5, and any x within 5 and 3 gives 3. std::clamp would
                    // be undefined for crossed bounds.
                    vector = {std::min(std::max(vector.x, min.x), max.x),
                              std::min(std::max(vector.y, min.y), max.y)};
                })
        .Method("Equals", [](const V& vector, LuaArguments other) { return other[0].As<V>() == vector; })
        .Method("GetHashCode",
                [](const V& vector, LuaArguments) {
                    // x fills the upper half and y the lower, so different vectors have different
                    // codes. The cast keeps a negative y from being extended into x's half: (1,
                    // -1) gives 4294967296 + 4294967295 = 8589934591.
                    return (std::int64_t{vector.x} << 32) ^ static_cast<std::uint32_t>(vector.y);
                })
        .Method("ToString",
                [](const V& vector, LuaArguments) { return fmt::format("({}, {})", vector.x, vector.y); })
        .Operator("__tostring",
                  [](LuaArguments self) {
                      const V vector = self[0].As<V>();
                      return fmt::format("({}, {})", vector.x, vector.y);
                  })
        .Operator("__unm",
                  [](LuaArguments self) {
                      const V vector = self[0].As<V>();
                      // Widened before the minus, since the negative of -2147483648 does not fit
                      // an int; Component then throws for it.
                      return Vector(-std::int64_t{vector.x}, -std::int64_t{vector.y});
                  })
        .Operator("__add",
                  [](LuaArguments pair) {
                      const V a = pair[0].As<V>(), b = pair[1].As<V>();
                      return Vector(std::int64_t{a.x} + b.x, std::int64_t{a.y} + b.y);
                  })
        .Operator("__sub",
                  [](LuaArguments pair) {
                      const V a = pair[0].As<V>(), b = pair[1].As<V>();
                      return Vector(std::int64_t{a.x} - b.x, std::int64_t{a.y} - b.y);
                  })
        .Operator("__mul", [](LuaArguments pair) { return Times(pair[0], pair[1]); })
        .Operator("__div", [](LuaArguments pair) { return Divided(pair[0].As<V>(), pair[1].As<int>()); })
        .Operator("__eq", [](LuaArguments pair) { return pair[0].As<V>() == pair[1].As<V>(); });
}

}  // namespace

LuaValue::LuaValue(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: return;
        case Json::Kind::Bool: _value = json.AsBool(); return;
        case Json::Kind::Integer: _value = json.AsInteger(); return;
        case Json::Kind::Float: _value = json.AsDouble(); return;
        case Json::Kind::String: _value = json.AsString(); return;
        case Json::Kind::Array: *this = LuaValue(json.Items()); return;
        case Json::Kind::Object: break;
    }
    LuaTable table;
    // Each member is converted by this same constructor, so an object within an object becomes a
    // table within a table.
    for (const auto& [name, member] : json.Members()) table.Set(name, member);
    *this = std::move(table);
}

LuaType LuaTypeVector2Int() {
    using V = Vector2Int;
    // Static, so that every call hands out the same binding, which is made when the members are
    // first asked for.
    static const LuaType::Members members = lua_detail::Lazily([] {
        LuaRecord<V> binding;
        DescribeVector(binding);
        LuaTable table = std::move(binding);
        return table;
    });
    return {"Vector2Int",
            [] {
                const auto pair = [](LuaArguments pair) {
                    return std::pair{pair[0].As<V>(), pair[1].As<V>()};
                };
                // The constants are made at each read, so that no expression changes them for the next.
                LuaRecord type{std::monostate()};
                for (const auto& [name, vector] : {std::pair{"zero", V{0, 0}},
                                                   {"one", V{1, 1}},
                                                   {"up", V{0, 1}},
                                                   {"down", V{0, -1}},
                                                   {"left", V{-1, 0}},
                                                   {"right", V{1, 0}}}) {
                    type.Property(name, [vector](std::monostate) { return vector; });
                }
                type.Method("Distance", [pair](LuaArguments vectors) {
                    const auto [a, b] = pair(vectors);
                    // Widened before subtracting, as the two ends of an int's range lie 4294967295
                    // apart.
                    return Length(std::int64_t{a.x} - b.x, std::int64_t{a.y} - b.y);
                });
                type.Method("Min", [pair](LuaArguments vectors) {
                    const auto [a, b] = pair(vectors);
                    return V{std::min(a.x, b.x), std::min(a.y, b.y)};
                });
                type.Method("Max", [pair](LuaArguments vectors) {
                    const auto [a, b] = pair(vectors);
                    return V{std::max(a.x, b.x), std::max(a.y, b.y)};
                });
                type.Method("Scale", [pair](LuaArguments vectors) {
                    const auto [a, b] = pair(vectors);
                    return Scaled(a, b);
                });
                // These three take a plain table of x and y rather than a vector, whose components
                // could not carry the fractions to be rounded.
                type.Method("FloorToInt", [](LuaArguments real) { return FloorToInt(RealVector(real[0])); });
                type.Method("CeilToInt", [](LuaArguments real) { return CeilToInt(RealVector(real[0])); });
                type.Method("RoundToInt", [](LuaArguments real) { return RoundToInt(RealVector(real[0])); });
                type.Operator("__call", [](LuaArguments xy) {
                    // The first is the type itself.
                    return V{xy[1].IsNil() ? 0 : xy[1].As<int>(), xy[2].IsNil() ? 0 : xy[2].As<int>()};
                });
                return LuaValue(std::move(type));
            },
            typeid(V), members};
}

namespace lua_detail {

LuaType::Members Lazily(std::function<LuaTable()> make) {
    // The holder is shared, so copies of the returned function find the same table and `make` runs
    // for the first of them only. If `make` throws, the holder stays empty and the next call tries
    // again.
    auto made = std::make_shared<LuaValue::Table>();
    return [made, make = std::move(make)] {
        if (!*made) *made = std::make_shared<const LuaTable>(make());
        return *made;
    };
}

LuaType::Members MapMembers() {
    static const LuaType::Members members = Lazily([] {
        LuaRecord<LuaMap> binding;
        DescribeMap(binding);
        LuaTable table = std::move(binding);
        return table;
    });
    return members;
}

// Works on its own copy of the record, so if a later field is refused, those already assigned are
// dropped with it. Nil in place of the fields gives the record unchanged. Fields are assigned in
// the order of the entries.
std::any Construct(std::any record, const LuaTable& table, const LuaValue& fields) {
    if (fields.IsNil()) return record;
    const LuaTable* given = fields.AsTable();
    if (!given) throw LuaCastError("A record is constructed from a table of its fields");
    for (const auto& [key, value] : given->entries) {
        const auto accessor = std::ranges::find_if(
            table.accessors,
            [&key](const LuaTable::Accessor& accessor) { return LuaEqual(accessor.key, key); });
        // A field without a setter is refused just like an unknown one, so a misspelt or read-only
        // name is reported instead of being ignored.
        if (accessor == table.accessors.end() || !accessor->set)
            throw std::invalid_argument("The record has no such field to assign");
        accessor->set(record, value);
    }
    return record;
}

}  // namespace lua_detail

}  // namespace jigsaw::inline app
