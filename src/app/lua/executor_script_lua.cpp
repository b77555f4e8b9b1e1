#include "app/lua/executor_script_lua.hpp"

#include <fmt/format.h>
#include <lua.hpp>
#include <re2/re2.h>

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"

namespace jigsaw::inline app {
namespace {

using Table = LuaValue::Table;

// A table that came from the game has a box with its `LuaTable` in its metatable, which expressions cannot
// reach. The box keeps the record and the methods alive.
constexpr const char* BoxType = "jigsaw.box";
constexpr const char* BoxField = "box";

void Push(lua_State* state, const LuaValue& value);

LuaValue Read(lua_State* state, int index) {
    switch (lua_type(state, index)) {
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return lua_toboolean(state, index) != 0;
        case LUA_TSTRING: return std::string_view(lua_tostring(state, index), lua_rawlen(state, index));
        case LUA_TNUMBER:
            return lua_isinteger(state, index) ? LuaValue(lua_tointeger(state, index))
                                               : LuaValue(lua_tonumber(state, index));
    }
    if (luaL_getmetafield(state, index, BoxField) == LUA_TNIL) return LuaTable();
    const Table table = *static_cast<Table*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return LuaTable(table->record);
}

/// Its upvalues are the table and the function.
int CallMethod(lua_State* state) {
    const auto& method = *static_cast<const LuaTable::Function*>(lua_touserdata(state, lua_upvalueindex(2)));
    const bool hasSelf = lua_rawequal(state, 1, lua_upvalueindex(1));
    try {
        LuaArguments arguments;
        for (int i = hasSelf ? 2 : 1; i <= lua_gettop(state); ++i) arguments.values.push_back(Read(state, i));
        const LuaTable::Results results = method(std::move(arguments));
        for (const LuaValue& result : results) Push(state, result);
        return static_cast<int>(results.size());
    } catch (const std::exception& error) {
        return luaL_error(state, "%s", error.what());
    }
}

void PushBox(lua_State* state, const Table& table) {
    if (luaL_newmetatable(state, BoxType)) {
        lua_pushcfunction(state, [](lua_State* state) {
            std::destroy_at(static_cast<Table*>(lua_touserdata(state, 1)));
            return 0;
        });
        lua_setfield(state, -2, "__gc");
    }
    new (lua_newuserdatauv(state, sizeof(Table), 0)) Table(table);
    lua_insert(state, -2);
    lua_setmetatable(state, -2);
}

void PushTable(lua_State* state, const Table& table) {
    lua_newtable(state);
    lua_newtable(state);
    PushBox(state, table);
    lua_setfield(state, -2, BoxField);
    lua_setmetatable(state, -2);

    for (const auto& [key, value] : table->entries) {
        if (key.IsNil()) continue;
        Push(state, key);
        Push(state, value);
        lua_rawset(state, -3);
    }
    for (const auto& [name, method] : table->methods) {
        lua_pushvalue(state, -1);
        lua_pushlightuserdata(state, const_cast<LuaTable::Function*>(&method));
        lua_pushcclosure(state, CallMethod, 2);
        lua_setfield(state, -2, name.c_str());
    }
}

void Push(lua_State* state, const LuaValue& value) {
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

std::string PrepareExpression(const std::string& expression) {
    static const RE2 returnStatement(R"(\breturn\b)");
    return RE2::PartialMatch(expression, returnStatement) ? expression : "return " + expression;
}

}  // namespace

void IExecutorScriptLua::RethrowNamed(const std::string& name) {
    try {
        throw;
    } catch (const NullError&) {
        throw NullError(fmt::format("{}: a result of nil, where a value is wanted", name));
    } catch (const LuaCastError&) {
        throw LuaCastError(fmt::format("{}: a result of another type than the one wanted", name));
    }
}

ExecutorScriptLua::ExecutorScriptLua(std::vector<IInitializerLuaEnv*> initializers) {
    for (IInitializerLuaEnv* initializer : initializers) initializer->Init(*this);
}

void ExecutorScriptLua::SetGlobalVariable(const std::string& key, const LuaValue& value) {
    Push(_sandbox.State(), value);
    lua_setglobal(_sandbox.State(), key.c_str());
}

void ExecutorScriptLua::CollectGarbage() {
    lua_gc(_sandbox.State(), LUA_GCCOLLECT);
}

std::optional<LuaValue> ExecutorScriptLua::Execute(const std::string& expression,
                                                   const LuaVariables& variables, const std::string& name) {
    if (expression.empty()) return std::nullopt;

    std::optional<LuaValue> result;
    // A run that fails leaves the variables that it was given, as the failure found them.
    try {
        for (const auto& [key, value] : variables) SetGlobalVariable(key, value);
        std::optional<LuaValue> first;
        if (_sandbox.Run(PrepareExpression(expression), name) > 0) {
            lua_settop(_sandbox.State(), 1);
            first = Read(_sandbox.State(), 1);
        }
        lua_settop(_sandbox.State(), 0);
        for (const auto& [key, value] : variables) SetGlobalVariable(key, {});
        result = std::move(first);
    } catch (...) {
        // A condition that fails fails again at each of its triggers: the log hears of each fault once.
        if (!_sandbox.WasCutShort() && _reported.insert(MessageOf(std::current_exception())).second)
            Log::Exception(std::current_exception());
    }
    lua_settop(_sandbox.State(), 0);
    return result;
}

void InstallerLua::Install(Container& container) {
    container.Bind<ExecutorScriptLua>().As<IExecutorScriptLua>();
}

}  // namespace jigsaw::inline app
