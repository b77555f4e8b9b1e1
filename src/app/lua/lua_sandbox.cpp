#include "app/lua/lua_sandbox.hpp"

#include <lua.hpp>

#include <cstdlib>
#include <stdexcept>

namespace jigsaw::inline app {
namespace {

constexpr double MaxInstructions = 1'000'000;
constexpr int InstructionsPerCheck = 100;
constexpr std::size_t MaxBytes = 8 << 20;

/// A backstop for few instructions that each work on a huge string.
constexpr std::chrono::seconds MaxDuration{1};

constexpr const char* Restrictions = R"lua(
local charge = ...

-- Files, code loading and output; and the ways to catch the end of the allowance or to run where it is not
-- checked (finalisers and message handlers).
for _, name in ipairs{"dofile", "loadfile", "load", "print", "warn", "collectgarbage",
                      "pcall", "xpcall", "setmetatable", "getmetatable"} do
    _G[name] = nil
end
string.dump = nil

-- A library function counts as one instruction however long it loops, so those that can loop for long pay
-- for their steps in advance.
local function meter(library, name, steps)
    local original = library[name]
    library[name] = function(...)
        charge(steps(...) / 20)
        return original(...)
    end
end

local len, gsub = string.len, string.gsub

-- At worst, matching tries every way to divide the text among the start and the repeating items.
local function matching(text, pattern)
    local _, repeats = gsub(pattern, "[*+?-]", "")
    local _, balances = gsub(pattern, "%%b", "")
    local steps = len(pattern) + 1
    for item = 1, repeats + balances + 1 do steps = steps * (len(text) + item) / item end
    return steps
end

local function length(list) return #list end

for _, name in ipairs{"find", "match", "gmatch", "gsub"} do meter(string, name, matching) end
for _, name in ipairs{"insert", "remove", "sort"} do meter(table, name, length) end
meter(string, "rep", function(_, count) return count end)
meter(table, "move", function(_, first, last) return 1.0 * last - first end)
)lua";

}  // namespace

LuaSandbox::LuaSandbox() : _state(lua_newstate(Allocate, this)) {
    for (const auto& [name, open] : {luaL_Reg{LUA_GNAME, luaopen_base},
                                     {LUA_STRLIBNAME, luaopen_string},
                                     {LUA_TABLIBNAME, luaopen_table},
                                     {LUA_MATHLIBNAME, luaopen_math}}) {
        luaL_requiref(_state, name, open, /*glb=*/1);
        lua_pop(_state, 1);
    }
    luaL_loadstring(_state, Restrictions);
    lua_pushcfunction(_state, [](lua_State* state) {
        Of(state).Charge(luaL_checknumber(state, 1));
        return 0;
    });
    lua_call(_state, 1, 0);
    lua_sethook(
        _state, [](lua_State* state, lua_Debug*) { Of(state).Charge(InstructionsPerCheck); }, LUA_MASKCOUNT,
        InstructionsPerCheck);
}

LuaSandbox::~LuaSandbox() {
    lua_close(_state);
}

int LuaSandbox::Run(const std::string& chunk) {
    const int base = lua_gettop(_state);
    _instructionsLeft = MaxInstructions;
    _deadline = std::chrono::steady_clock::now() + MaxDuration;
    if (_bound && *_bound < _deadline) _deadline = *_bound;
    _cutShort = false;
    _isRunning = true;
    const bool succeeded =
        luaL_loadbufferx(_state, chunk.data(), chunk.size(), chunk.c_str(), "t") == LUA_OK &&
        lua_pcall(_state, 0, LUA_MULTRET, 0) == LUA_OK;
    _isRunning = false;
    if (succeeded) return lua_gettop(_state) - base;

    const std::string message = luaL_tolstring(_state, -1, nullptr);
    lua_settop(_state, base);
    throw std::runtime_error(message);
}

LuaSandbox& LuaSandbox::Of(lua_State* state) {
    void* sandbox = nullptr;
    lua_getallocf(state, &sandbox);
    return *static_cast<LuaSandbox*>(sandbox);
}

void* LuaSandbox::Allocate(void* sandbox, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& self = *static_cast<LuaSandbox*>(sandbox);
    if (!block) oldSize = 0;  // Lua passes a type tag there.
    // Only a run is refused: outside one there is nothing to catch the error.
    if (self._isRunning && newSize > oldSize && self._bytes + (newSize - oldSize) > MaxBytes) return nullptr;

    self._bytes += newSize - oldSize;
    if (newSize > 0) return std::realloc(block, newSize);
    std::free(block);
    return nullptr;
}

void LuaSandbox::Charge(double instructions) {
    if (instructions > 0) _instructionsLeft -= instructions;
    if (_instructionsLeft < 0 || std::chrono::steady_clock::now() > _deadline) {
        _cutShort = _instructionsLeft >= 0 && _bound && *_bound == _deadline;
        luaL_error(_state, "the expression takes too long");
    }
}

}  // namespace jigsaw::inline app
