/*
 * Runs Lua conditions and checks their results, the errors logged and the limits on time and
 * memory. Types binds vectors, maps and the Progress record for the fixture's environment; Holds
 * then runs a text with variables of its own and gives its boolean. A failing run is logged and
 * counts as false, while a result of the wrong type is thrown to the caller. Globals, and the
 * variables of a failed run, stay for later runs, so tests that loop over failing cases with a
 * record clear it each time.
 */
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

// The game-side record that conditions read. Its defaults are what the expected values rest on: 6
// times 8 is 48, and key 36 holds 2.
struct Progress {
    Vector2Int size{6, 8};
    std::map<int, int> completed{{36, 2}};

    bool operator==(const Progress&) const = default;
};

// Gives the names by which Lua sees the record. Equals turns its argument back into a Progress, so
// a value of another type, such as 5, fails the run instead of comparing unequal.
void DescribeLua(LuaRecord<Progress>& binding) {
    binding.Field("size", &Progress::size)
        .Field("completed", &Progress::completed)
        .Method("Equals", [](const Progress& progress, LuaArguments other) {
            return other[0].As<Progress>() == progress;
        });
}

struct Types : IInitializerLuaEnv {
    void Init(IExecutorScriptLua&, ILuaTranslator& translator) override {
        // The loop variable is a copy because the elements of a braced list are const; the copy
        // can then be moved. The names given to the maps are the globals that conditions call to
        // make one.
        for (LuaType type : {LuaTypeVector2Int(), LuaTypeMap<int, int>("MapIntegerInteger"),
                             LuaTypeMap<std::string, double>("MapTextDouble"),
                             LuaTypeRecord<Progress>("Progress", DescribeLua)})
            translator.BindType(std::move(type));
    }
};

class Lua : public RuntimeTest {
protected:
    // A run that fails or returns nothing gives false, so the result alone does not tell a failure
    // from a condition that does not hold. Tests that expect a failure look at the log too.
    bool Holds(const std::string& condition, const LuaVariables& variables = {},
               const std::string& name = "A Lua expression") {
        return lua.ExecuteExpression<bool>(condition, variables, name);
    }

    /// A name of its own for each case, since the log hears of each name's fault once.
    static std::string Case(int index) { return fmt::format("The condition {} of vq_test, event 3", index); }

    // Declared before lua, which is given its address: members are built in this order and
    // destroyed in reverse, so the initializer outlives the environment.
    Types types;
    ExecutorScriptLua lua{{&types}};
};

TEST_F(Lua, ConditionsReadRecordsMapsAndVariables) {
    lua.SetGlobalVariable("state", Progress{});
    // These enter with each run and are gone once it succeeds. They cover a plain number, parsed
    // JSON, which Lua reads as nested tables, and records, of which other differs from state in
    // size alone.
    const LuaVariables variables{{"wanted", 2},
                                 {"variant", Json::Parse(R"({"ids": ["daily_12"], "usd": 0.5})")},
                                 {"same", Progress{}},
                                 {"other", Progress{.size{1, 1}}}};
    // Vectors are indexed from 0, so size[1] is y, 8. Keys, Values and JSON lists count from 1:
    // after 36 and then 16 went in, Keys[2] is 16 and Values[1] is the 2 stored under 36.
    for (const char* condition : {
             "state.size.x * state.size.y == 48",
             "state.completed[36] >= wanted and math.type(wanted) == 'integer'",
             "state.completed:ContainsKey(36) and not state.completed.ContainsKey(100)",
             "local found, count = state.completed:TryGetValue(36) return found and count == 2, 'ignored'",
             "state.completed.Count == 1 and state.completed.Keys[1] == 36",
             "state:Equals(same) and not state:Equals(other)",
             "variant.usd == 0.5 and variant.ids[1]:match('^%a+_(%d+)$') == '12'",
             // Vectors: constants, operators, methods and statics.
             "(state.size + state.size).x == 12 and (state.size - Vector2Int.one) == Vector2Int(5, 7)",
             "(-state.size).y == -8 and (state.size * 2).y == 16 and (2 * state.size).x == 12",
             "(state.size * Vector2Int(2, 3)).y == 24 and (state.size / 4).y == 2 and state.size[1] == 8",
             "Vector2Int.zero.x == 0 and Vector2Int.up.y == 1 and Vector2Int.left.x == -1 and "
             "Vector2Int.down == -Vector2Int.up and Vector2Int.right[0] == 1 and Vector2Int() == "
             "Vector2Int.zero",
             "Vector2Int(3, 4).magnitude == 5 and Vector2Int(3, 4).sqrMagnitude == 25 and "
             "Vector2Int.Distance(Vector2Int.zero, Vector2Int(3, 4)) == 5",
             "Vector2Int.Min(Vector2Int(1, 9), Vector2Int(5, 2)) == Vector2Int(1, 2) and "
             "Vector2Int.Max(Vector2Int(1, 9), Vector2Int(5, 2)) == Vector2Int(5, 9) and "
             "Vector2Int.Scale(Vector2Int(2, 3), Vector2Int(4, 5)) == Vector2Int(8, 15)",
             "Vector2Int.FloorToInt({x = 1.5, y = -1.5}) == Vector2Int(1, -2) and "
             "Vector2Int.CeilToInt({x = 1.5, y = -1.5}) == Vector2Int(2, -1) and "
             "Vector2Int.RoundToInt({x = 1.25, y = 2.75}) == Vector2Int(1, 3)",
             "local v = Vector2Int(1, 2) v:Set(7, 9) v:Scale(Vector2Int(2, 1)) "
             "return v.x == 14 and v[1] == 9 and tostring(v) == '(14, 9)' and v:ToString() == '(14, 9)'",
             "local v = Vector2Int(-5, 50) v:Clamp(Vector2Int.zero, Vector2Int(10, 10)) "
             "return v == Vector2Int(0, 10) and v:Equals(Vector2Int(0, 10)) and "
             "v:GetHashCode() == Vector2Int(0, 10):GetHashCode() and v:GetHashCode() ~= Vector2Int(10, "
             "0):GetHashCode()",
             // What an expression assigns is what the game reads of the table, and a constant stays one.
             "local v = Vector2Int(3, 0) v.y = 4 v[0] = 0 return v.magnitude == 4 and (v + v).y == 8",
             "local one = Vector2Int.one one.x = 5 return Vector2Int.one.x == 1",
             "same.size = Vector2Int(1, 1) return same:Equals(other) and not state:Equals(other)",
             "Progress{size = Vector2Int(1, 1)}:Equals(other) and Progress():Equals(state)",
             "local p = Progress{size = Vector2Int(1, 1)} p.completed[100] = 1 local differs = not "
             "p:Equals(other) "
             "p.completed:Remove(100) return differs and p:Equals(other)",
             // Maps: brackets for integer keys, Get and Set for text keys.
             "local m = MapIntegerInteger() m:Add(36, 2) m[16] = 1 "
             "return m.Count == 2 and m[16] == 1 and m.Keys[2] == 16 and m.Values[1] == 2",
             "local m = MapIntegerInteger() m:Add(1, 1) m:Add(2, 4) m:Remove(1) local seen = {} "
             "for k, v in pairs(m) do seen[#seen + 1] = k * 10 + v end "
             "return #seen == 1 and seen[1] == 24 and not m:ContainsKey(1) and m:ContainsValue(4)",
             "local m = MapTextDouble() m:Set('usd', 0.5) m:Set('usd', 0.25) m.Count2 = 1 "
             "m:OnDeserialization(nil) "
             "return m:Get('usd') == 0.25 and m.usd == nil and m.Count == 1 and m:EnsureCapacity(8) >= 8",
             "same.completed:Clear() return same.completed.Count == 0 and same.completed.Comparer:Equals(1, "
             "1.0)",
         }) {
        EXPECT_TRUE(Holds(condition, variables)) << condition;
        // The next case runs after a collection, which state and the bound types therefore have to
        // survive.
        lua.CollectGarbadge();
    }
    EXPECT_TRUE(Holds("state ~= nil and wanted == nil"));
    // A name that holds "return" makes the text a chunk of its own: no condition, whatever it compares.
    EXPECT_FALSE(Holds("returned == 2", {{"returned", 2}}));
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));
    // As a chunk this compiles but returns nothing, which is false; the explicit return below
    // hands the comparison back.
    EXPECT_FALSE(Holds("local holds = returned == 2", {{"returned", 2}}));
    EXPECT_TRUE(Holds("return returned == 2", {{"returned", 2}}));
}

TEST_F(Lua, AFailedRunIsLoggedIsFalseAndKeepsItsVariables) {
    int index = 0;
    // Four ways to fail: text that does not parse, a member of nil, an argument of the wrong type,
    // and an error whose value is a table instead of a message.
    for (const char* condition : {"1 +", "missing.member", "state:Equals(5)", "error({}) return"}) {
        EXPECT_FALSE(Holds(condition, {{"state", Progress{}}, {"count", 3}}, Case(++index))) << condition;
        EXPECT_THAT(log.TakeErrors(), SizeIs(1)) << condition;
        // The failed run leaves its variables in place, so this run, given none, still finds state
        // and count.
        EXPECT_TRUE(Holds("state.size.x == 6 and count == 3")) << condition;
        // A run that succeeds takes its own variables away again: count goes, while state, not
        // passed here, stays until it is cleared below.
        EXPECT_TRUE(Holds("count == 3", {{"count", 3}}));
        EXPECT_TRUE(Holds("state ~= nil and count == nil"));
        lua.SetGlobalVariable("state", {});
    }
}

TEST_F(Lua, AFailureIsLoggedAtEachRunByTheExpressionsNameAndKindAndNeverQuotesIt) {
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
        const std::vector<std::string> told = log.TakeErrors();
        EXPECT_THAT(told,
                    ElementsAre(AllOf(StartsWith(name + ": "), HasSubstr(kind), Not(HasSubstr("MARKER")))))
            << expression;
        EXPECT_FALSE(Holds(expression, {{"state", Progress{}}}, name)) << expression;
        EXPECT_EQ(log.TakeErrors(), told) << "the second run is told as the first: " << expression;
        lua.SetGlobalVariable("state", {});
    }
    // A result of another type reaches the caller, named too.
    const std::string name = Case(1);
    // These run without a fault, so the mismatch is thrown to the caller and not turned into
    // false. ADD_FAILURE is reached when no exception comes.
    for (const char* expression : {"'MARKER'", "{MARKER = 1}", "nil"}) {
        try {
            lua.ExecuteExpression<bool>(expression, {}, name);
            ADD_FAILURE() << expression;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), AllOf(StartsWith(name + ": a result of"), Not(HasSubstr("MARKER"))));
        }
    }
}

TEST_F(Lua, AMisusedTypeIsARunTimeError) {
    int index = 0;
    // The arithmetic cases leave the range of a 32-bit int: 2147483647 + 1 does not fit, and the
    // squares of -2147483648 add up to 2 to the power 63. They must fail instead of wrapping
    // round. Among the others are a division by zero, a fraction for a whole number, a key added
    // twice and a field that Progress lacks.
    for (const char* condition : {
             "(Vector2Int(2147483647, 0) + Vector2Int.one).x > 0",
             "(Vector2Int.one / 0).x == 0",
             "Vector2Int(-2147483648, -2147483648).sqrMagnitude > 0",
             "Vector2Int(1.5, 0).x == 1",
             "local v = Vector2Int.one v.magnitude = 3 return true",
             "local v = Vector2Int.one v.x = 'far' return (v + v).x > 0",
             "local m = MapIntegerInteger() m:Add(1, 1) m:Add(1, 2) return true",
             "local m = MapIntegerInteger() m[1] = 'one' return true",
             "MapIntegerInteger():EnsureCapacity(1 << 40) > 0",
             "MapIntegerInteger():GetObjectData({}, nil) == nil",
             "Progress{nothing = 1} ~= nil",
             "local p = Progress() p.size = p return p:Equals(p)",
         }) {
        EXPECT_FALSE(Holds(condition, {}, Case(++index))) << condition;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("a run-time error"))) << condition;
    }
}

TEST_F(Lua, AResultIsNeverConverted) {
    // Returning nothing is false, but returning nil is a value that is no bool and throws
    // NullError. 1 and a table are refused too, though Lua itself would treat them as true.
    EXPECT_FALSE(Holds(""));
    EXPECT_FALSE(Holds("return"));
    EXPECT_THROW(Holds("1"), LuaCastError);
    EXPECT_THROW(Holds("{}"), LuaCastError);
    EXPECT_THROW(Holds("nil"), NullError);
    EXPECT_EQ(lua.ExecuteExpression<std::string>("'a' .. 1"), "a1");
}

TEST_F(Lua, AConditionCannotReachTheMachine) {
    // Each name is written into a condition, so string.dump is looked up inside the string table,
    // which has to be there or the run would fail.
    for (const char* name : {"io", "os", "require", "package", "debug", "dofile", "loadfile", "load",
                             "coroutine", "string.dump", "pcall", "xpcall", "setmetatable"}) {
        EXPECT_TRUE(Holds(std::string(name) + " == nil")) << name;
    }
    EXPECT_FALSE(Holds("\x1bLua return"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("binary chunk")));
}

TEST_F(Lua, AConditionCannotRunForEverOrFillTheMemory) {
    int index = 0;
    // Several cases spend their time inside one library call: repeating an empty text 1 << 62
    // times makes no text but a very long loop, and the pattern backtracks over 5000 letters. A
    // limit that counted Lua instructions alone would miss them. The 64 maps would each hold a
    // copy of a 1 MiB text, 64 MiB in all, while Lua's heap has it once.
    for (const auto& [condition, error] : {
             std::pair{"while true do end return true", "too long"},
             {"local function f() return f() end return f()", "too long"},
             {"(''):rep(1 << 62) == ''", "too long"},
             {"('a'):rep(5000):find('.-.-.-.-.-b') == nil", "too long"},
             {"table.move({}, 1, 1 << 62, 2) ~= nil", "too long"},
             {"local s = 'x' while true do s = s .. s end return true", "memory"},
             // Text handed to the game is held outside Lua's heap, and counts all the same.
             {"local s = ('a'):rep(1 << 20) local ms = {} "
              "for i = 1, 64 do local m = MapTextDouble() m:Set(s, 1) ms[i] = m end return true",
              "memory"},
             // So do the maps of records that an expression makes, and their copies.
             {"local m = MapIntegerInteger() for i = 1, 500 do m[i] = i end "
              "local t = {} for i = 1, 200 do t[i] = Progress{completed = m} end return true",
              "memory"},
         }) {
        EXPECT_FALSE(Holds(condition, {}, Case(++index))) << condition;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(error))) << condition;
        // An ordinary loop after each stopped run shows that the allowance starts afresh and that
        // the environment still works.
        EXPECT_TRUE(Holds("local sum = 0 for i = 1, 10000 do sum = sum + i end return sum > 0"));
    }
}

TEST_F(Lua, AMapKeptAcrossRunsHoldsNoMoreThanARunMayUntilItIsCollected) {
    // Each run adds a megabyte of text to a map that a global keeps.
    const auto fill = [this](const char* global, int run) {
        // Position 0 is the global's name and 1 the run number. The number ends the key, so each
        // run adds a new key and Count equals run: the third run expects 3.
        return Holds(fmt::format("{0} = {0} or MapTextDouble() {0}:Set(('a'):rep(1 << 20) .. {1}, 1) "
                                 "return {0}.Count == {1}",
                                 global, run),
                     {}, fmt::format("Filling {}", global));
    };
    // The loop ends at the first run that fails, and the bound of 16 ends it if none does. runs
    // counts those that fitted, so the limit must fall after two to seven megabytes of kept text.
    int runs = 0;
    while (runs < 16 && fill("kept", runs + 1)) ++runs;
    EXPECT_GE(runs, 2);
    EXPECT_LT(runs, 8);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Filling kept: more memory than a run may have"));

    // Dropped and collected, it gives its bytes back: another fills as far.
    EXPECT_TRUE(Holds("kept = nil return true"));
    // Setting the global to nil only drops the reference; the collection is what frees the map.
    lua.CollectGarbadge();
    for (int run = 1; run <= runs; ++run) EXPECT_TRUE(fill("again", run)) << run;
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Lua, ARecordKeptAcrossRunsCountsAllThatItHolds) {
    // Each run keeps a record whose table no longer shows its map, though the record still holds it.
    EXPECT_TRUE(Holds("m = MapIntegerInteger() for i = 1, 500 do m[i] = i end kept = {} return true"));
    int runs = 0;
    // The global kept holds each record, so none can be collected. 512 bounds the loop, and the
    // limit has to stop it before 384 records of 500 entries each.
    while (runs < 512 && Holds("local p = Progress{completed = m} p.completed = nil kept[#kept + 1] = p "
                               "return true",
                               {}, "Keeping")) {
        ++runs;
        // With the garbage gone after each run, what adds up is the kept records.
        lua.CollectGarbadge();
    }
    EXPECT_GE(runs, 2);
    EXPECT_LT(runs, 384);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Keeping: more memory than a run may have"));
}

struct Level {
    int pieces = 0;
};

TEST_F(Lua, BoundInitializersPrepareTheEnvironmentAndATypeIsBuiltWhenFirstNamed) {
    // Static because the member functions of a local class cannot use the test's automatic
    // variables. They are set to zero so that a repeated run of the test counts from the start.
    static int builds, loads;
    builds = loads = 0;
    struct Initializer : IInitializerLuaEnv {
        void Init(IExecutorScriptLua& environment, ILuaTranslator& translator) override {
            environment.SetGlobalVariable("answer", 42);
            translator.BindType({"Built", [] { return LuaValue(++builds); }});
            translator.BindType(LuaTypeRecord<Level>("Level", [](LuaRecord<Level>& binding) {
                ++loads;
                binding.Field("pieces", &Level::pieces);
            }));
        }
    };
    Container container;
    DiExtensionsLua::BindLua<Initializer>(container);
    auto& environment = container.Resolve<IExecutorScriptLua>();
    EXPECT_EQ(environment.ExecuteExpression<int>("answer"), 42);
    EXPECT_EQ(builds, 0);
    // Both names find the value built once: 1 + 1 is 2, where building at each use would give 1 +
    // 2.
    EXPECT_EQ(environment.ExecuteExpression<int>("Built + Built"), 2);
    // Clearing the global has the type built again when it is next named, so the value becomes 2.
    environment.SetGlobalVariable("Built", {});
    EXPECT_EQ(environment.ExecuteExpression<int>("Built"), 2);

    // A type's binding is loaded when the first of its values enters, and once.
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(environment.ExecuteExpression<int>("level.pieces", {{"level", Level{36}}}), 36);
    EXPECT_EQ(
        environment.ExecuteExpression<int>("level.pieces + Level{pieces = 1}.pieces", {{"level", Level{48}}}),
        49);
    EXPECT_EQ(loads, 1);

    // Where no binding was registered, the value cannot enter: the run fails.
    EXPECT_FALSE(Holds("level ~= nil", {{"level", Level{36}}}, "Unbound"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("has no binding")));
    EXPECT_THROW(lua.SetGlobalVariable("level", Level{36}), std::runtime_error);
}

TEST_F(Lua, ADisposedEnvironmentAndItsTablesRefuseUse) {
    // Two proxies on one environment have separate tables, so a value set in one is nil in the
    // other.
    ProxyTableLua first(lua), second(lua);
    first.Table().Set("answer", 42);
    EXPECT_EQ(first.Table().Get("answer").As<int>(), 42);
    EXPECT_TRUE(second.Table().Get("answer").IsNil());
    lua.Dispose();
    // Use after Dispose is the caller's mistake, so even a condition throws here instead of being
    // logged as false. The two proxies are destroyed later still, when the test ends.
    EXPECT_THROW(first.Table().Get("answer"), std::logic_error);
    EXPECT_THROW(Holds("true"), std::logic_error);
    EXPECT_THROW(lua.SetGlobalVariable("answer", 1), std::logic_error);
}

}  // namespace
}  // namespace jigsaw
