// How values cross between the game and a Lua state.
#pragma once

struct lua_State;

namespace jigsaw::inline app {

class LuaValue;

/// Pushes the value. A table of the game gets its record, methods, members and operators.
void PushLua(lua_State* state, const LuaValue& value);

/// The value at `index`. A table of the game gives its record as the expression holds it, with the fields
/// that it assigned; another table gives a copy of its plain entries.
LuaValue ReadLua(lua_State* state, int index);

}  // namespace jigsaw::inline app
