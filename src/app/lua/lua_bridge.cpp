#include "app/lua/lua_bridge.hpp"

#include <lua.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/lua/lua_sandbox.hpp"
#include "app/lua/lua_value.hpp"

namespace jigsaw::inline app {
namespace {

using Table = LuaValue::Table;

// A table that came from the game has a box in its metatable, which expressions cannot reach. The box keeps
// the table's methods alive, and the record as the expression has changed it.
constexpr const char* BoxType = "jigsaw.box";
constexpr const char* BoxField = "box";
/// The key of the state's bindings in its registry.
constexpr const char* BindingsKey = "jigsaw.bindings";

/// Reads of a value and all that it holds, so that a table that holds itself ends.
constexpr int MaxReads = 10'000;
constexpr std::size_t MaxPlainEntries = 1024;
/// Records within records, deeper than any of the game's.
constexpr int MaxDepth = 16;

struct Box {
    Table table;
    std::any record;
    /// What the environment has been charged for the record, the table's own copy of it included.
    std::size_t charged = 0;
    /// What the table's copy of the record holds: it lives as long as the box.
    std::size_t tableHeld = 0;

    /// Charges the environment for what the record holds now; throws, as `LuaSandbox::ChargeHeld` does, once
    /// that is more than a run may hold.
    void Recharge(lua_State* state) {
        const std::size_t held = table->heldBytes ? tableHeld + table->heldBytes(record) : 0;
        LuaSandbox::ChargeHeld(state, std::exchange(charged, held), held);
    }

    bool HasStoredFields() const {
        return std::ranges::any_of(table->accessors, [](const auto& accessor) { return accessor.stored; });
    }
};

/// What throws here becomes a Lua error.
template <class Body>
int Guarded(lua_State* state, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        return luaL_error(state, "%s", error.what());
    }
}

Box* BoxOf(lua_State* state, int index) {
    if (luaL_getmetafield(state, index, BoxField) == LUA_TNIL) return nullptr;
    auto* box = static_cast<Box*>(luaL_testudata(state, -1, BoxType));
    lua_pop(state, 1);
    return box;
}

class Reader {
public:
    explicit Reader(lua_State* state) : _state(state) {}

    LuaValue Read(int index, bool nested = false) {
        index = lua_absindex(_state, index);
        switch (lua_type(_state, index)) {
            case LUA_TNIL: return {};
            case LUA_TBOOLEAN: return lua_toboolean(_state, index) != 0;
            case LUA_TSTRING: {
                const std::size_t length = lua_rawlen(_state, index);
                LuaSandbox::ChargeCopy(_state, length);
                return std::string_view(lua_tostring(_state, index), length);
            }
            case LUA_TNUMBER:
                return lua_isinteger(_state, index) ? LuaValue(lua_tointeger(_state, index))
                                                    : LuaValue(lua_tonumber(_state, index));
        }
        if (--_readsLeft < 0) throw std::runtime_error("The value holds too much to be read");
        if (const Box* box = BoxOf(_state, index)) return LuaTable(Record(index, *box));
        // A plain table is read one level deep: one that it holds is read as empty.
        if (!lua_istable(_state, index) || nested) return LuaTable();
        if (!lua_checkstack(_state, 3)) throw std::runtime_error("The value is nested too deeply for Lua");
        LuaTable copy;
        lua_pushnil(_state);
        while (lua_next(_state, index)) {
            if (copy.entries.size() == MaxPlainEntries) throw std::runtime_error("The table is too large");
            LuaValue value = Read(-1, true);
            copy.Set(Read(-2, true), std::move(value));
            lua_pop(_state, 1);
        }
        return copy;
    }

    /// The box's record with the stored fields that the table at `index` holds now.
    std::any Record(int index, const Box& box) {
        if (++_depth > MaxDepth) throw std::runtime_error("The value holds records too deeply");
        index = lua_absindex(_state, index);
        std::any record = box.record;
        for (const LuaTable::Accessor& accessor : box.table->accessors) {
            if (!accessor.stored || !accessor.set) continue;
            PushLua(_state, accessor.key);
            lua_rawget(_state, index);
            const LuaValue value = Read(-1);
            lua_pop(_state, 1);
            accessor.set(record, value);
        }
        --_depth;
        return record;
    }

private:
    lua_State* _state;
    int _readsLeft = MaxReads;
    int _depth = 0;
};

/// Writes the box's record into the stored fields of the table at `index`.
void Store(lua_State* state, int index, const Box& box) {
    index = lua_absindex(state, index);
    for (const LuaTable::Accessor& accessor : box.table->accessors) {
        if (!accessor.stored) continue;
        PushLua(state, accessor.key);
        PushLua(state, accessor.get(box.record));
        lua_rawset(state, index);
    }
}

/// Calls `use` with the record of the table at `index` as the expression holds it, and keeps what it
/// changes there when `changes`.
template <class Use>
auto WithRecord(lua_State* state, int index, Box& box, bool changes, Use use) {
    if (!box.HasStoredFields()) return use(box.record);
    std::any record = Reader(state).Record(index, box);
    auto result = use(record);
    if (changes) {
        box.record = std::move(record);
        Store(state, index, box);
    }
    return result;
}

LuaArguments ArgumentsFrom(lua_State* state, int first) {
    Reader reader(state);
    LuaArguments arguments;
    for (int i = first; i <= lua_gettop(state); ++i) arguments.values.push_back(reader.Read(i));
    return arguments;
}

int PushResults(lua_State* state, const LuaTable::Results& results) {
    if (!lua_checkstack(state, static_cast<int>(results.size()) + LUA_MINSTACK))
        throw std::runtime_error("Too many results for Lua");
    for (const LuaValue& result : results) PushLua(state, result);
    return static_cast<int>(results.size());
}

/// Its upvalues are the table and the method.
int CallMethod(lua_State* state) {
    return Guarded(state, [state] {
        const auto& method =
            *static_cast<const LuaTable::BoundMethod*>(lua_touserdata(state, lua_upvalueindex(2)));
        const bool hasSelf = lua_rawequal(state, 1, lua_upvalueindex(1));
        const LuaArguments arguments = ArgumentsFrom(state, hasSelf ? 2 : 1);
        Box& box = *BoxOf(state, lua_upvalueindex(1));
        const LuaTable::Results results =
            WithRecord(state, lua_upvalueindex(1), box, method.changesRecord,
                       [&](std::any& record) { return method.call(record, arguments); });
        if (method.changesRecord) box.Recharge(state);
        return PushResults(state, results);
    });
}

/// Its upvalue is the operator.
int CallOperator(lua_State* state) {
    return Guarded(state, [state] {
        const auto& function =
            *static_cast<const LuaTable::Function*>(lua_touserdata(state, lua_upvalueindex(1)));
        return PushResults(state, function(ArgumentsFrom(state, 1)));
    });
}

const LuaTable::Accessor* FindComputed(const LuaTable& table, const LuaValue& key) {
    const auto found = std::ranges::find_if(table.accessors, [&key](const LuaTable::Accessor& accessor) {
        return !accessor.stored && LuaEqual(accessor.key, key);
    });
    return found == table.accessors.end() ? nullptr : &*found;
}

LuaMap* ElementsOf(Box& box) {
    LuaMap* map = std::any_cast<LuaMap>(&box.record);
    return map && map->indexesElements ? map : nullptr;
}

/// The members of a table: its own, or else those of its record's binding.
Table MembersOf(lua_State* state, const Table& table) {
    if (!table->IsBare()) return table;
    lua_getfield(state, LUA_REGISTRYINDEX, BindingsKey);
    const auto* bindings = static_cast<const LuaBindings*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    Table members = bindings ? bindings->Find(table->record.type()) : nullptr;
    if (!members) throw std::runtime_error("A value of a type that has no binding cannot enter Lua");
    return members;
}

/// `__index`: a method, a member worked out from the record, or an element.
int Index(lua_State* state) {
    return Guarded(state, [state] {
        Box& box = *BoxOf(state, 1);
        if (lua_type(state, 2) == LUA_TSTRING) {
            const std::string_view name(lua_tostring(state, 2), lua_rawlen(state, 2));
            for (const LuaTable::BoundMethod& method : box.table->methods) {
                if (method.name != name) continue;
                lua_pushvalue(state, 1);
                lua_pushlightuserdata(state, const_cast<LuaTable::BoundMethod*>(&method));
                lua_pushcclosure(state, CallMethod, 2);
                return 1;
            }
        }
        const LuaValue key = Reader(state).Read(2, true);
        if (const LuaTable::Accessor* accessor = FindComputed(*box.table, key)) {
            PushLua(state, WithRecord(state, 1, box, false,
                                      [accessor](const std::any& record) { return accessor->get(record); }));
        } else if (const LuaMap* map = ElementsOf(box); map && map->Find(key)) {
            PushLua(state, *map->Find(key));
        } else {
            lua_pushnil(state);
        }
        return 1;
    });
}

/// `__newindex`: a member worked out from the record, an element, or else a new field of the table.
int NewIndex(lua_State* state) {
    return Guarded(state, [state] {
        Box& box = *BoxOf(state, 1);
        Reader reader(state);
        const LuaValue key = reader.Read(2, true);
        if (const LuaTable::Accessor* accessor = FindComputed(*box.table, key)) {
            if (!accessor->set) throw std::runtime_error("The member is only read");
            const LuaValue value = reader.Read(3);
            WithRecord(state, 1, box, true, [&](std::any& record) {
                accessor->set(record, value);
                return 0;
            });
            box.Recharge(state);
        } else if (LuaMap* map = ElementsOf(box)) {
            map->Put(key, reader.Read(3), true);
            box.Recharge(state);
        } else {
            lua_settop(state, 3);
            lua_rawset(state, 1);
        }
        return 0;
    });
}

/// `__pairs` of a map, which walks its items in order. The walk's upvalues are the map and the next place.
int Pairs(lua_State* state) {
    lua_settop(state, 1);
    lua_pushinteger(state, 0);
    lua_pushcclosure(
        state,
        [](lua_State* state) {
            return Guarded(state, [state] {
                const auto& map = std::any_cast<const LuaMap&>(BoxOf(state, lua_upvalueindex(1))->record);
                const lua_Integer place = lua_tointeger(state, lua_upvalueindex(2));
                if (place >= static_cast<lua_Integer>(map.items.size())) return 0;
                lua_pushinteger(state, place + 1);
                lua_replace(state, lua_upvalueindex(2));
                PushLua(state, map.items[place].first);
                PushLua(state, map.items[place].second);
                return 2;
            });
        },
        2);
    lua_pushnil(state);
    lua_pushnil(state);
    return 3;
}

void PushTable(lua_State* state, const Table& value) {
    const Table table = MembersOf(state, value);
    const std::any& record = value->record;
    lua_newtable(state);
    const int self = lua_gettop(state);
    lua_newtable(state);
    const int meta = lua_gettop(state);

    auto* box = new (lua_newuserdatauv(state, sizeof(Box), 0))
        Box{table, record, 0, table->heldBytes ? table->heldBytes(record) : 0};
    if (luaL_newmetatable(state, BoxType)) {
        lua_pushcfunction(state, [](lua_State* state) {
            auto* box = static_cast<Box*>(lua_touserdata(state, 1));
            LuaSandbox::ChargeHeld(state, box->charged, 0);
            std::destroy_at(box);
            return 0;
        });
        lua_setfield(state, -2, "__gc");
    }
    lua_setmetatable(state, -2);
    lua_setfield(state, meta, BoxField);
    box->Recharge(state);

    lua_pushcfunction(state, Index);
    lua_setfield(state, meta, "__index");
    lua_pushcfunction(state, NewIndex);
    lua_setfield(state, meta, "__newindex");
    for (const auto& [name, function] : table->operators) {
        lua_pushlightuserdata(state, const_cast<LuaTable::Function*>(&function));
        lua_pushcclosure(state, CallOperator, 1);
        lua_setfield(state, meta, name.c_str());
    }
    if (std::any_cast<LuaMap>(&record)) {
        lua_pushcfunction(state, Pairs);
        lua_setfield(state, meta, "__pairs");
    }
    lua_setmetatable(state, self);

    for (const auto& [key, value] : table->entries) {
        if (key.IsNil()) continue;
        PushLua(state, key);
        PushLua(state, value);
        lua_rawset(state, self);
    }
    for (const LuaTable::Accessor& accessor : table->accessors) {
        if (!accessor.stored) continue;
        PushLua(state, accessor.key);
        PushLua(state, accessor.get(record));
        lua_rawset(state, self);
    }
}

}  // namespace

void PushLua(lua_State* state, const LuaValue& value) {
    if (!lua_checkstack(state, LUA_MINSTACK))
        throw std::runtime_error("The value is nested too deeply for Lua");
    struct {
        lua_State* state;
        void operator()(std::monostate) const { lua_pushnil(state); }
        void operator()(bool flag) const { lua_pushboolean(state, flag); }
        void operator()(std::int64_t integer) const { lua_pushinteger(state, integer); }
        void operator()(double number) const { lua_pushnumber(state, number); }
        void operator()(const std::string& text) const { lua_pushlstring(state, text.data(), text.size()); }
        void operator()(const Table& table) const { PushTable(state, table); }
    } const push{state};
    std::visit(push, value.Get());
}

LuaValue ReadLua(lua_State* state, int index) {
    return Reader(state).Read(index);
}

std::shared_ptr<const LuaTable> LuaBindings::Find(std::type_index type) const {
    const auto load = _loads.find(type);
    return load != _loads.end() ? load->second() : nullptr;
}

void LuaBindings::Use(lua_State* state, const LuaBindings* bindings) {
    lua_pushlightuserdata(state, const_cast<LuaBindings*>(bindings));
    lua_setfield(state, LUA_REGISTRYINDEX, BindingsKey);
}

}  // namespace jigsaw::inline app
