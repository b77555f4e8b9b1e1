#include "app/lua/lua_value.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline app {
namespace {

/// As in Lua, 1 equals 1.0.
bool AreEqual(const LuaValue& a, const LuaValue& b) {
    const auto normalized = [](const LuaValue& value) {
        const auto* integer = std::get_if<std::int64_t>(&value.Get());
        return integer ? LuaValue::Variant(static_cast<double>(*integer)) : value.Get();
    };
    return normalized(a) == normalized(b);
}

}  // namespace

LuaValue::LuaValue(LuaTable table) : _value(std::make_shared<const LuaTable>(std::move(table))) {}

void LuaValue::ThrowMismatch() const {
    if (IsNil()) throw NullError("The Lua value is nil");
    throw LuaCastError("The Lua value is not of the expected type");
}

LuaTable& LuaTable::Set(LuaValue key, LuaValue value) {
    entries.emplace_back(std::move(key), std::move(value));
    return *this;
}

LuaTable& LuaTable::AsMap() {
    std::vector<LuaValue> keys;
    std::vector<LuaValue> values;
    for (const auto& [key, value] : entries) {
        keys.push_back(key);
        values.push_back(value);
    }
    const auto find = [keys, values](const LuaArguments& key) {
        const auto found = std::ranges::find_if(keys, std::bind_front(AreEqual, key[0]));
        return found == keys.end() ? LuaValue() : values[found - keys.begin()];
    };

    Set("Count", keys.size()).Set("Keys", keys).Set("Values", values);
    Method("Get", find);
    Method("ContainsKey", [find](LuaArguments key) { return !find(key).IsNil(); });
    Method("TryGetValue", [find](LuaArguments key) { return Results{!find(key).IsNil(), find(key)}; });
    return Method("ContainsValue", [values](LuaArguments value) {
        return std::ranges::any_of(values, std::bind_front(AreEqual, value[0]));
    });
}

LuaValue ToLua(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: return {};
        case Json::Kind::Bool: return json.AsBool();
        case Json::Kind::Integer: return json.AsInteger();
        case Json::Kind::Float: return json.AsDouble();
        case Json::Kind::String: return json.AsString();
        case Json::Kind::Array: return json.Items();
        case Json::Kind::Object: break;
    }
    LuaTable table;
    for (const auto& [name, member] : json.Members()) table.Set(name, member);
    return table;
}

LuaValue ToLua(const Vector2Int& vector) {
    const Vector2 real = vector;
    return LuaTable(vector)
        .Set("x", vector.x)
        .Set("y", vector.y)
        .Set(0, vector.x)
        .Set(1, vector.y)
        .Set("magnitude", real.Magnitude())
        .Set("sqrMagnitude", real.SqrMagnitude())
        .Method("Equals", [vector](LuaArguments other) { return other[0].As<Vector2Int>() == vector; });
}

}  // namespace jigsaw::inline app
