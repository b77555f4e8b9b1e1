#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lua/lua_bridge.hpp"
#include "app/lua/lua_sandbox.hpp"
#include "app/lua/lua_value.hpp"
#include "engine/di/container.hpp"
#include "engine/di/lifecycle.hpp"

namespace jigsaw::inline app {

/// Evaluates the Lua expressions of the configuration, in one environment that keeps its globals.
class IExecutorScriptLua : public IDisposable {
public:
    /// The first result, or a default `T` when there is none or the run fails, which is logged at each run. A
    /// result of another type throws, as `LuaValue::As` does. The variables are globals during the run and
    /// nil after it, unless it fails. The log and what is thrown know the expression by `name`, which says
    /// where it came from and never holds its text: an expression comes from outside.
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
    virtual void CollectGarbadge() = 0;
    /// Ends every run once `within` has passed from now, until it is given nullopt. A run ended so is not
    /// logged: the caller who set the bound reports it.
    virtual void BoundRuns(std::optional<std::chrono::steady_clock::duration> within) = 0;
    /// Whether the bound has passed.
    virtual bool IsPastBound() const = 0;
    /// Whether the last run since the bound was set was ended by it.
    virtual bool WasCutShort() const = 0;

protected:
    /// Throws the NullError or LuaCastError being handled again, of its own type, naming the expression.
    [[noreturn]] static void RethrowNamed(const std::string& name);

    virtual std::optional<LuaValue> Execute(const std::string& expression, const LuaVariables& variables,
                                            const std::string& name) = 0;
};

/// How the game's types reach an environment.
class ILuaTranslator {
public:
    virtual ~ILuaTranslator() = default;
    /// Makes the type a global, built the first time that an expression names it, and registers the binding
    /// of its values, loaded the first time that one of them enters the environment.
    virtual void BindType(LuaType type) = 0;
};

/// Prepares a new environment, for instance with the types that its expressions may use.
class IInitializerLuaEnv {
public:
    virtual ~IInitializerLuaEnv() = default;
    virtual void Init(IExecutorScriptLua& environment, ILuaTranslator& translator) = 0;
};

/// A table that lives in an environment. Once the environment is disposed, using it throws.
class LuaTableRef {
public:
    explicit LuaTableRef(const std::shared_ptr<LuaSandbox>& environment);
    LuaTableRef(const LuaTableRef&) = delete;
    ~LuaTableRef();

    void Set(const LuaValue& key, const LuaValue& value);
    LuaValue Get(const LuaValue& key) const;

private:
    LuaSandbox& Environment() const;

    std::weak_ptr<LuaSandbox> _environment;
    int _reference;
};

class ExecutorScriptLua final : public IExecutorScriptLua, private ILuaTranslator {
public:
    /// Without a clock, the runs are bounded by the machine's.
    explicit ExecutorScriptLua(std::vector<IInitializerLuaEnv*> initializers = {},
                               IClockLuaRuns* clock = nullptr);
    ExecutorScriptLua(const ExecutorScriptLua&) = delete;

    void SetGlobalVariable(const std::string& key, const LuaValue& value) override;
    void CollectGarbadge() override;
    void BoundRuns(std::optional<std::chrono::steady_clock::duration> within) override {
        Environment().BoundRuns(within);
    }
    bool IsPastBound() const override { return Environment().IsPastBound(); }
    bool WasCutShort() const override { return Environment().WasCutShort(); }
    /// Closes the environment; what uses it after throws std::logic_error.
    void Dispose() override { _luaEnv.reset(); }

    /// A new empty table in the environment.
    std::unique_ptr<LuaTableRef> NewTable() { return std::make_unique<LuaTableRef>(_luaEnv); }

private:
    std::optional<LuaValue> Execute(const std::string& expression, const LuaVariables& variables,
                                    const std::string& name) override;
    /// Runs the prepared text with the variables as globals, and clears them after a run that ends well.
    /// A failure is logged and gives nothing.
    std::optional<LuaValue> DoString(const std::string& prepared, const LuaVariables& variables,
                                     const std::string& name);
    void BindType(LuaType type) override;
    LuaSandbox& Environment() const;
    /// `__index` of the globals, which builds a bound type the first time it is read.
    static int ReadUnsetGlobal(lua_State* state);

    std::vector<IInitializerLuaEnv*> _initializers;
    std::shared_ptr<LuaSandbox> _luaEnv;
    std::map<std::string, std::function<LuaValue()>, std::less<>> _types;
    LuaBindings _bindings;
};

/// Holds the initializers of an environment.
struct FactoryExecutorLua {
    explicit FactoryExecutorLua(std::vector<IInitializerLuaEnv*> initializers)
        : initializers(std::move(initializers)) {}

    const std::vector<IInitializerLuaEnv*> initializers;
};

/// One new empty table in an environment.
class ProxyTableLua {
public:
    explicit ProxyTableLua(ExecutorScriptLua& environment) : _table(environment.NewTable()) {}

    LuaTableRef& Table() const { return *_table; }

private:
    std::unique_ptr<LuaTableRef> _table;
};

struct DiExtensionsLua {
    /// The initializer and the executor, one of each.
    template <class TInitializer>
    static void BindLua(Container& container) {
        container.Bind<TInitializer>().template As<IInitializerLuaEnv>();
        container.Bind<ExecutorScriptLua>().template As<IExecutorScriptLua>();
    }
};

}  // namespace jigsaw::inline app
