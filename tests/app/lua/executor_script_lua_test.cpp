#include "app/lua/executor_script_lua.hpp"

#include <fmt/format.h>

#include "engine/di/container.hpp"
#include "engine/reflect/json.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

struct Progress {
    Vector2Int size{6, 8};
    std::map<int, int> completed{{36, 2}};

    bool operator==(const Progress&) const = default;
};

LuaValue ToLua(const Progress& progress) {
    return LuaTable(progress)
        .Set("size", progress.size)
        .Set("completed", progress.completed)
        .Method("Equals", [progress](LuaArguments other) { return other[0].As<Progress>() == progress; });
}

class Lua : public RuntimeTest {
protected:
    bool Holds(const std::string& condition, const LuaVariables& variables = {},
               const std::string& name = "A Lua expression") {
        return lua.ExecuteExpression<bool>(condition, variables, name);
    }

    /// A name of its own for each case, since the log hears of each name's fault once.
    static std::string Case(int index) { return fmt::format("The condition {} of vq_test, event 3", index); }

    ExecutorScriptLua lua;
};

TEST_F(Lua, ConditionsReadRecordsMapsAndVariables) {
    lua.SetGlobalVariable("state", Progress{});
    const LuaVariables variables{{"returned", 2},
                                 {"variant", Json::Parse(R"({"ids": ["daily_12"], "usd": 0.5})")},
                                 {"same", Progress{}},
                                 {"other", Progress{.size{1, 1}}}};
    for (const char* condition : {
             "state.size.x * state.size.y == 48",
             "state.completed[36] >= returned and math.type(returned) == 'integer'",
             "state.completed:ContainsKey(36) and not state.completed.ContainsKey(100)",
             "local found, count = state.completed:TryGetValue(36) return found and count == 2, 'ignored'",
             "state.completed.Count == 1 and state.completed.Keys[1] == 36",
             "state:Equals(same) and not state:Equals(other)",
             "variant.usd == 0.5 and variant.ids[1]:match('^%a+_(%d+)$') == '12'",
         }) {
        EXPECT_TRUE(Holds(condition, variables)) << condition;
        lua.CollectGarbage();
    }
    EXPECT_TRUE(Holds("state ~= nil and returned == nil"));
}

TEST_F(Lua, AFailedRunIsLoggedIsFalseAndKeepsItsVariables) {
    int index = 0;
    for (const char* condition : {"1 +", "missing.member", "state:Equals(5)", "error({}) return"}) {
        EXPECT_FALSE(Holds(condition, {{"state", Progress{}}, {"count", 3}}, Case(++index))) << condition;
        EXPECT_THAT(log.TakeErrors(), SizeIs(1)) << condition;
        EXPECT_TRUE(Holds("state.size.x == 6 and count == 3")) << condition;
        EXPECT_TRUE(Holds("count == 3", {{"count", 3}}));
        EXPECT_TRUE(Holds("state ~= nil and count == nil"));
        lua.SetGlobalVariable("state", {});
    }
}

TEST_F(Lua, AFailureIsLoggedOnceByTheExpressionsNameAndKindAndNeverQuotesIt) {
    int index = 0;
    for (const auto& [expression, kind] : {
             std::pair{"MARKER ==", "a syntax error on line 1"},
             {"local x = 1\n\nreturn x + \"MARKER\" ..", "a syntax error on line 3"},
             {"local x = 1\nreturn MARKER.member", "a run-time error on line 2"},
             {"error('MARKER')", "a run-time error on line 1"},
             {"error({MARKER = 1}) return", "a run-time error on line 1"},
             // Raised in a library function, whose message tells no line, under a metered wrapper.
             {"\n\n('MARKER'):rep({}) == ''", "a run-time error on line 3"},
             // A tail call leaves no frame of the chunk to tell the line.
             {"('MARKER'):rep({})", "a run-time error"},
             {"local function f()\n  error('MARKER', 0)\nend\nreturn f()", "a run-time error on line 2"},
             // Raised by a method of the game, whose message holds its argument.
             {"state:Equals('MARKER')", "a run-time error on line 1"},
             {"while true do end return 'MARKER'", "too long"},
             {"local s = 'MARKER' while true do s = s .. s end return true", "more memory"},
             {"\x1bLua MARKER return", "a binary chunk"},
         }) {
        const std::string name = Case(++index);
        EXPECT_FALSE(Holds(expression, {{"state", Progress{}}}, name)) << expression;
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(AllOf(StartsWith(name + ": "), HasSubstr(kind), Not(HasSubstr("MARKER")))))
            << expression;
        EXPECT_FALSE(Holds(expression, {{"state", Progress{}}}, name)) << expression;
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << "told twice: " << expression;
        lua.SetGlobalVariable("state", {});
    }
    // A result of another type reaches the caller, named too.
    const std::string name = Case(1);
    for (const char* expression : {"'MARKER'", "{MARKER = 1}", "nil"}) {
        try {
            lua.ExecuteExpression<bool>(expression, {}, name);
            ADD_FAILURE() << expression;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), AllOf(StartsWith(name + ": a result of"), Not(HasSubstr("MARKER"))));
        }
    }
}

TEST_F(Lua, AResultIsNeverConverted) {
    EXPECT_FALSE(Holds(""));
    EXPECT_FALSE(Holds("return"));
    EXPECT_THROW(Holds("1"), LuaCastError);
    EXPECT_THROW(Holds("{}"), LuaCastError);
    EXPECT_THROW(Holds("nil"), NullError);
    EXPECT_EQ(lua.ExecuteExpression<std::string>("'a' .. 1"), "a1");
}

TEST_F(Lua, AConditionCannotReachTheMachine) {
    for (const char* name : {"io", "os", "require", "package", "debug", "dofile", "loadfile", "load",
                             "coroutine", "string.dump", "pcall", "xpcall", "setmetatable"}) {
        EXPECT_TRUE(Holds(std::string(name) + " == nil")) << name;
    }
    EXPECT_FALSE(Holds("\x1bLua return"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("binary chunk")));
}

TEST_F(Lua, AConditionCannotRunForEverOrFillTheMemory) {
    int index = 0;
    for (const auto& [condition, error] : {
             std::pair{"while true do end return true", "too long"},
             {"local function f() return f() end return f()", "too long"},
             {"(''):rep(1 << 62) == ''", "too long"},
             {"('a'):rep(5000):find('.-.-.-.-.-b') == nil", "too long"},
             {"table.move({}, 1, 1 << 62, 2) ~= nil", "too long"},
             {"local s = 'x' while true do s = s .. s end return true", "memory"},
         }) {
        EXPECT_FALSE(Holds(condition, {}, Case(++index))) << condition;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(error))) << condition;
        EXPECT_TRUE(Holds("local sum = 0 for i = 1, 10000 do sum = sum + i end return sum > 0"));
    }
}

TEST_F(Lua, BoundInitializersPrepareTheEnvironment) {
    struct Initializer : IInitializerLuaEnv {
        void Init(IExecutorScriptLua& environment) override { environment.SetGlobalVariable("answer", 42); }
    };
    Container container;
    InstallerLua::Install(container);
    container.Bind<Initializer>().As<IInitializerLuaEnv>();
    EXPECT_EQ(container.Resolve<IExecutorScriptLua>().ExecuteExpression<int>("answer"), 42);
}

}  // namespace
}  // namespace jigsaw
