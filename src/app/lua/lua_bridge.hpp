// How values cross between the game and a Lua state.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

struct lua_State;

namespace jigsaw::inline app {

class LuaTable;
class LuaValue;

/// The bindings of the types whose records may enter a state: each gives the members of its type's values,
/// and is loaded the first time that one of them enters.
class LuaBindings {
public:
    using Load = std::function<std::shared_ptr<const LuaTable>()>;

    void Register(std::type_index type, Load load) { _loads.insert_or_assign(type, std::move(load)); }
    /// Null for a type that has none.
    std::shared_ptr<const LuaTable> Find(std::type_index type) const;

    /// Those of the state, which must outlive its use.
    static void Use(lua_State* state, const LuaBindings* bindings);

private:
    std::unordered_map<std::type_index, Load> _loads;
};

/// Pushes the value. A table of the game gets its record, methods, members and operators: those of its own,
/// or else those of its record's binding. Throws for a record whose type the state has no binding for.
void PushLua(lua_State* state, const LuaValue& value);

/// The value at `index`. A table of the game gives its record as the expression holds it, with the fields
/// that it assigned; another table gives a copy of its plain entries.
LuaValue ReadLua(lua_State* state, int index);

}  // namespace jigsaw::inline app
