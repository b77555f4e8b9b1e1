/*
 * Runs Lua expressions in one environment and gives access to tables inside it. The constructor
 * installs the bindings and the fallback for unset globals before the initializers run, as these
 * may bind types. Execute completes the text and passes it to DoString, which sets the variables,
 * runs the chunk, copies out its first result and empties the Lua stack. LuaTableRef holds the
 * environment weakly, so it does not keep a disposed one alive.
 */
#include "app/lua/executor_script_lua.hpp"

#include <fmt/format.h>
#include <lua.hpp>

#include "app/lua/lua_bridge.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline app {
namespace {

/// A text that holds "return" anywhere, also inside a longer name, is taken as a chunk of its own: one that
/// returns nothing then holds no condition.
std::string PrepareExpression(const std::string& expression) {
    // "level > 3" becomes "return level > 3", while "local x = 2 return x" stays as it is.
    return expression.find("return") != std::string::npos ? expression : "return " + expression;
}

}  // namespace

void IExecutorScriptLua::RethrowNamed(const std::string& name) {
    try {
        // Needs an exception in flight: a bare throw outside a handler ends the program.
        // Exceptions of other types pass through unchanged.
        throw;
    } catch (const NullError&) {
        throw NullError(fmt::format("{}: a result of nil, where a value is wanted", name));
    } catch (const LuaCastError&) {
        throw LuaCastError(fmt::format("{}: a result of another type than the one wanted", name));
    }
}

ExecutorScriptLua::ExecutorScriptLua(std::vector<IInitializerLuaEnv*> initializers, IClockLuaRuns* clock)
    : _initializers(std::move(initializers)), _luaEnv(std::make_shared<LuaSandbox>(clock)) {
    lua_State* state = _luaEnv->State();
    LuaBindings::Use(state, &_bindings);
    lua_pushglobaltable(state);
    lua_newtable(state);
    // The closure keeps this object's address, so the executor must stay where it was built.
    lua_pushlightuserdata(state, this);
    lua_pushcclosure(state, ReadUnsetGlobal, 1);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
    lua_pop(state, 1);
    for (IInitializerLuaEnv* initializer : _initializers) initializer->Init(*this, *this);
}

int ExecutorScriptLua::ReadUnsetGlobal(lua_State* state) {
    const auto& self = *static_cast<const ExecutorScriptLua*>(lua_touserdata(state, lua_upvalueindex(1)));
    // Returning no results makes the global read as nil.
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    const auto type = self._types.find(std::string_view(lua_tostring(state, 2), lua_rawlen(state, 2)));
    if (type == self._types.end()) return 0;
    try {
        PushLua(state, type->second());
    } catch (const std::exception& error) {
        return luaL_error(state, "%s", error.what());
    }
    // The key and the value are copied because lua_rawset pops both; the original value stays on
    // top as the result. Once stored, the global no longer reaches this function, unless it is set
    // to nil, after which the next read builds it again.
    lua_pushvalue(state, 2);
    lua_pushvalue(state, -2);
    lua_rawset(state, 1);
    return 1;
}

void ExecutorScriptLua::BindType(LuaType type) {
    if (type.members) _bindings.Register(type.valueType, std::move(type.members));
    // Binding a name again replaces its builder, but a global already built from the old one
    // stays.
    _types.insert_or_assign(std::move(type.name), std::move(type.binding));
}

LuaSandbox& ExecutorScriptLua::Environment() const {
    if (!_luaEnv) throw std::logic_error("The Lua environment has been disposed");
    return *_luaEnv;
}

void ExecutorScriptLua::SetGlobalVariable(const std::string& key, const LuaValue& value) {
    lua_State* state = Environment().State();
    PushLua(state, value);
    lua_setglobal(state, key.c_str());
}

void ExecutorScriptLua::CollectGarbadge() {
    lua_gc(Environment().State(), LUA_GCCOLLECT);
}

std::optional<LuaValue> ExecutorScriptLua::Execute(const std::string& expression,
                                                   const LuaVariables& variables, const std::string& name) {
    if (expression.empty()) return std::nullopt;
    return DoString(PrepareExpression(expression), variables, name);
}

std::optional<LuaValue> ExecutorScriptLua::DoString(const std::string& prepared,
                                                    const LuaVariables& variables, const std::string& name) {
    LuaSandbox& sandbox = Environment();
    std::optional<LuaValue> result;
    // A run that fails leaves the variables that it was given, as the failure found them.
    try {
        for (const auto& [key, value] : variables) SetGlobalVariable(key, value);
        std::optional<LuaValue> first;
        if (sandbox.Run(prepared, name) > 0) {
            // Further results are dropped: "return 1, 2" gives 1.
            lua_settop(sandbox.State(), 1);
            first = ReadLua(sandbox.State(), 1);
        }
        lua_settop(sandbox.State(), 0);
        // Clearing does not restore: a global that shared a variable's name is nil afterwards.
        for (const auto& [key, value] : variables) SetGlobalVariable(key, {});
        // Assigned last, so that a failure while clearing also gives no result.
        result = std::move(first);
    } catch (...) {
        if (!sandbox.WasCutShort()) RirEreruv::Exception(std::current_exception());
    }
    // A failed run may leave values behind, and the next one expects its first result at index 1.
    lua_settop(sandbox.State(), 0);
    return result;
}

LuaTableRef::LuaTableRef(const std::shared_ptr<LuaSandbox>& environment) : _environment(environment) {
    lua_State* state = Environment().State();
    lua_newtable(state);
    // The registry entry keeps the table from being collected until the destructor releases it.
    _reference = luaL_ref(state, LUA_REGISTRYINDEX);
}

LuaTableRef::~LuaTableRef() {
    if (const std::shared_ptr<LuaSandbox> environment = _environment.lock())
        luaL_unref(environment->State(), LUA_REGISTRYINDEX, _reference);
}

LuaSandbox& LuaTableRef::Environment() const {
    const std::shared_ptr<LuaSandbox> environment = _environment.lock();
    if (!environment) throw std::logic_error("The Lua environment of the table has been disposed");
    return *environment;
}

void LuaTableRef::Set(const LuaValue& key, const LuaValue& value) {
    // Lua raises an error for a nil key, so it is refused before anything is pushed.
    if (key.IsNil()) throw NullError("A Lua table's key is nil");
    lua_State* state = Environment().State();
    lua_rawgeti(state, LUA_REGISTRYINDEX, _reference);
    PushLua(state, key);
    PushLua(state, value);
    // The table lies beneath key and value, at -3; the call pops those two and leaves the table to
    // the next line.
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

LuaValue LuaTableRef::Get(const LuaValue& key) const {
    lua_State* state = Environment().State();
    lua_rawgeti(state, LUA_REGISTRYINDEX, _reference);
    PushLua(state, key);
    lua_rawget(state, -2);
    LuaValue value = ReadLua(state, -1);
    // The value has taken the key's place, so it and the table are what remains to pop.
    lua_pop(state, 2);
    return value;
}

}  // namespace jigsaw::inline app
