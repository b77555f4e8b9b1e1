// The game's types that Lua expressions may name.
#pragma once

#include <vector>

#include "app/lua/executor_script_lua.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline game {

struct AssemblyRegistrationLua {
    /// Each type's table, with its constructor, constants and statics, and the binding of its values.
    static const std::vector<LuaType> TypesToBack;
};

/// Binds every type of `AssemblyRegistrationLua`: its table is built the first time that an expression names
/// it, and the binding of its values is loaded the first time that one of them enters the environment.
class InitializerLuaEnv final : public IInitializerLuaEnv {
public:
    void Init(IExecutorScriptLua& environment, ILuaTranslator& translator) override;
};

struct InstallerLua : FeatureInstaller<InstallerLua> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline game
