// The game's types that Lua expressions may name.
#pragma once

#include <vector>

#include "app/lua/executor_script_lua.hpp"

namespace jigsaw::inline game {

struct AssemblyRegistrationLua {
    /// Each type's table: its constructor, and its constants and statics.
    static const std::vector<LuaType> TypesToBack;
};

/// Binds every type of `AssemblyRegistrationLua`, each built the first time that an expression names it.
class InitializerLuaEnv final : public IInitializerLuaEnv {
public:
    void Init(IExecutorScriptLua& environment, ILuaTranslator& translator) override;
};

struct InstallerLua {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline game
