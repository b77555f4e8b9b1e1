/*
 * Keeps a Lua state that runs text chunks under an allowance of instructions, bytes and time. The
 * constructor opens four libraries, runs the Lua code in `Restrictions` and only then sets the
 * counting hook. Run resets the allowance, loads and calls the chunk, and throws what Fault words
 * when it fails. Meanwhile the hook and the metered library functions lead to Charge, while Lua's
 * heap is counted in Allocate. The static callbacks find the sandbox through the state's allocator
 * data and so share its counters.
 */
#include "app/lua/lua_sandbox.hpp"

#include <fmt/format.h>
#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace jigsaw::inline app {
namespace {

// A double, since metered functions charge fractions and may charge amounts that no integer could
// hold.
constexpr double MaxInstructions = 1'000'000;
constexpr int InstructionsPerCheck = 100;
constexpr std::size_t MaxBytes = 8 << 20;

/// A backstop for few instructions that each work on a huge string.
constexpr std::chrono::seconds MaxDuration{1};

// Run once, with the charging function as its argument. The originals of len and gsub are kept
// before metering, so that `matching` neither charges nor calls itself. A text of 1000 characters
// against "a*b" has one repeat: 4 * 1001 * 1002 / 2 = 2,006,004 steps, charged as about 100,300
// instructions.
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

/// The line that Lua puts after the chunk's name at the start of a syntax error, or 0. Lua shortens a long
/// name to `LUA_IDSIZE - 1` characters there.
int LineAfterName(std::string_view message, std::size_t nameLength) {
    std::size_t at = std::min<std::size_t>(nameLength, LUA_IDSIZE - 1);
    if (at >= message.size() || message[at] != ':') return 0;
    int line = 0;
    // For the name "key" and the message "key:12: ..." this reads 12. The cap keeps the sum within
    // an int: a number of eight digits stops at its last digit, finds no colon there and gives 0.
    while (++at < message.size() && std::isdigit(static_cast<unsigned char>(message[at])) && line < 1'000'000)
        line = line * 10 + (message[at] - '0');
    return at < message.size() && message[at] == ':' ? line : 0;
}

std::string OnLine(int line) {
    return line > 0 ? fmt::format(" on line {}", line) : "";
}

class ClockSteady final : public IClockLuaRuns {
public:
    std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
};

ClockSteady clockSteady;

}  // namespace

// `_state` is declared last in the class, so the counters that Allocate uses are initialised
// before lua_newstate calls it.
LuaSandbox::LuaSandbox(IClockLuaRuns* clock)
    : _clock(clock ? *clock : clockSteady), _state(lua_newstate(Allocate, this)) {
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
    // The hook comes after the set-up: the allowance is still 0 here, so a check while
    // `Restrictions` runs would raise an error with nothing to catch it.
    lua_sethook(
        _state, [](lua_State* state, lua_Debug*) { Of(state).Charge(InstructionsPerCheck); }, LUA_MASKCOUNT,
        InstructionsPerCheck);
}

LuaSandbox::~LuaSandbox() {
    lua_close(_state);
}

int LuaSandbox::Run(const std::string& chunk, const std::string& name) {
    // Stack positions count from here: the handler sits at base + 1 and the chunk's results follow
    // it, so the caller's values below stay as they were.
    const int base = lua_gettop(_state);
    _instructionsLeft = MaxInstructions;
    _deadline = _clock.Now() + MaxDuration;
    if (_bound && *_bound < _deadline) _deadline = *_bound;
    _cutShort = false;
    _exhausted = false;
    _copiedBytes = 0;
    _overdrawn = false;
    _faultLine = 0;
    // The message handler finds the line of the chunk at which an error was raised, also one raised by a
    // library function, whose message tells no line.
    lua_pushcfunction(_state, [](lua_State* state) {
        lua_Debug frame;
        // Level 0 is this handler itself. C functions report no line, so the walk goes up to the
        // nearest frame of the chunk.
        for (int level = 1; lua_getstack(state, level, &frame); ++level) {
            lua_getinfo(state, "Sl", &frame);
            if (frame.currentline > 0 && Of(state)._source == frame.source) {
                Of(state)._faultLine = frame.currentline;
                break;
            }
        }
        return 1;
    });
    _source = "=" + name;
    _isRunning = true;
    int status = luaL_loadbufferx(_state, chunk.data(), chunk.size(), _source.c_str(), "t");
    if (status == LUA_OK) status = lua_pcall(_state, 0, LUA_MULTRET, base + 1);
    _isRunning = false;
    if (status == LUA_OK) {
        lua_remove(_state, base + 1);
        return lua_gettop(_state) - base;
    }
    std::string fault = Fault(status, chunk, name);
    lua_settop(_state, base);
    throw std::runtime_error(std::move(fault));
}

std::string LuaSandbox::Fault(int status, const std::string& chunk, const std::string& name) const {
    std::string kind;
    // The flags are asked before the status, since an error raised by Charge arrives as an
    // ordinary run-time error.
    if (status == LUA_ERRMEM || _overdrawn) {
        kind = "more memory than a run may have";
    } else if (_exhausted) {
        kind = "a run that takes too long";
    } else if (status == LUA_ERRSYNTAX && chunk.starts_with(LUA_SIGNATURE[0])) {
        kind = "a binary chunk, where only text is run";
    } else if (status == LUA_ERRSYNTAX) {
        const char* message = lua_tostring(_state, -1);
        kind = "a syntax error" + OnLine(message ? LineAfterName(message, name.size()) : 0);
    } else {
        kind = "a run-time error" + OnLine(_faultLine);
    }
    return fmt::format("{}: {}", name, kind);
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
    if (self._isRunning && newSize > oldSize &&
        self._bytes + self._heldBytes + (newSize - oldSize) > MaxBytes)
        return nullptr;

    // Unsigned wrap-around lets a shrink subtract: going from 100 to 40 bytes lowers the count by
    // 60.
    self._bytes += newSize - oldSize;
    if (newSize > 0) return std::realloc(block, newSize);
    std::free(block);
    return nullptr;
}

void LuaSandbox::ChargeCopy(lua_State* state, std::size_t bytes) {
    LuaSandbox& self = Of(state);
    if (!self._isRunning) return;
    self._copiedBytes += bytes;
    if (self._bytes + self._heldBytes + self._copiedBytes > MaxBytes) {
        self._overdrawn = true;
        throw std::length_error("The run hands out more text than it may hold");
    }
}

void LuaSandbox::ChargeHeld(lua_State* state, std::size_t before, std::size_t after) {
    LuaSandbox& self = Of(state);
    // The new size is counted even when the check below throws, so the next call for this value
    // must pass this `after` as its `before`.
    self._heldBytes = self._heldBytes - before + after;
    if (after > before && self._isRunning && self._bytes + self._heldBytes + self._copiedBytes > MaxBytes) {
        self._overdrawn = true;
        throw std::length_error("The run holds more than it may");
    }
}

void LuaSandbox::Charge(double instructions) {
    // A negative or NaN charge, as from string.rep with a count of -1, is ignored, so that it
    // gives no allowance back.
    if (instructions > 0) _instructionsLeft -= instructions;
    if (_instructionsLeft < 0 || _clock.Now() > _deadline) {
        // Settled before luaL_error, which does not return. A run that used up its instructions is
        // not cut short, even if the bound has passed as well.
        _cutShort = _instructionsLeft >= 0 && _bound && *_bound == _deadline;
        _exhausted = true;
        luaL_error(_state, "the expression takes too long");
    }
}

}  // namespace jigsaw::inline app
