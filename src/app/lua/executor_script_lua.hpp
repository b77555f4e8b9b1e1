#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/lua/lua_sandbox.hpp"
#include "app/lua/lua_value.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline app {

/// Evaluates the Lua expressions of the configuration, in one environment that keeps its globals.
class IExecutorScriptLua {
public:
    virtual ~IExecutorScriptLua() = default;

    /// The first result, or a default `T` when there is none or the run fails, which is logged once for each
    /// name and kind of fault. A result of another type throws, as `LuaValue::As` does. The variables are
    /// globals during the run and nil after it, unless it fails. The log and what is thrown know the
    /// expression by `name`, which says where it came from and never holds its text: an expression comes from
    /// outside.
    template <class T>
    T ExecuteExpression(const std::string& expression, const LuaVariables& variables = {},
                        const std::string& name = "A Lua expression") {
        const std::optional<LuaValue> result = Execute(expression, variables, name);
        if (!result) return T();
        try {
            return result->As<T>();
        } catch (...) {
            RethrowNamed(name);
        }
    }

    /// `{}` clears it.
    virtual void SetGlobalVariable(const std::string& key, const LuaValue& value) = 0;
    /// Ends every run at `until` at the latest, until it is given nullopt. A run ended so is not logged: the
    /// caller who set the bound reports it.
    virtual void BoundRuns(std::optional<std::chrono::steady_clock::time_point> until) = 0;
    virtual void CollectGarbage() = 0;

protected:
    /// Throws the NullError or LuaCastError being handled again, of its own type, naming the expression.
    [[noreturn]] static void RethrowNamed(const std::string& name);

    virtual std::optional<LuaValue> Execute(const std::string& expression, const LuaVariables& variables,
                                            const std::string& name) = 0;
};

/// Prepares a new environment, for instance with globals that every expression may use.
class IInitializerLuaEnv {
public:
    virtual ~IInitializerLuaEnv() = default;
    virtual void Init(IExecutorScriptLua& environment) = 0;
};

class ExecutorScriptLua final : public IExecutorScriptLua {
public:
    explicit ExecutorScriptLua(std::vector<IInitializerLuaEnv*> initializers = {});

    void SetGlobalVariable(const std::string& key, const LuaValue& value) override;
    void BoundRuns(std::optional<std::chrono::steady_clock::time_point> until) override {
        _sandbox.BoundRuns(until);
    }
    void CollectGarbage() override;

private:
    std::optional<LuaValue> Execute(const std::string& expression, const LuaVariables& variables,
                                    const std::string& name) override;

    LuaSandbox _sandbox;
    /// The faults logged so far, by name and kind.
    std::set<std::string> _reported;
};

struct InstallerLua {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline app
