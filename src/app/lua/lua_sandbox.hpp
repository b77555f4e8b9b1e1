#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

struct lua_State;

namespace jigsaw::inline app {

/// Where the runs' bounds in time are read. The game reads the machine's steady clock. A test of the bounds
/// moves one of its own, so that where a bound falls follows from what was run, however busy the machine.
class IClockLuaRuns {
public:
    virtual ~IClockLuaRuns() = default;
    virtual std::chrono::steady_clock::time_point Now() = 0;
};

/// A Lua state fit for code from outside. It has the harmless parts of the base, string, table and math
/// libraries, and a run is bounded in instructions, memory and time.
class LuaSandbox {
public:
    /// Without a clock, the machine's.
    explicit LuaSandbox(IClockLuaRuns* clock = nullptr);
    LuaSandbox(const LuaSandbox&) = delete;
    ~LuaSandbox();

    lua_State* State() const { return _state; }

    /// Runs a chunk of source text, leaves its results on the stack and counts them. The chunk is known by
    /// `name`, which says where it came from, such as the key of a remote value, and never holds its text.
    /// Throws std::runtime_error of the name, the kind of fault and its line: never Lua's own message, which
    /// quotes the chunk and what it raised, both from outside.
    int Run(const std::string& chunk, const std::string& name);

    /// Ends every run once `within` has passed from now, until it is given nullopt: for a caller that runs
    /// many in one frame.
    void BoundRuns(std::optional<std::chrono::steady_clock::duration> within) {
        _bound = within ? std::optional(_clock.Now() + *within) : std::nullopt;
        _cutShort = false;
    }
    /// Whether the bound has passed, so that a run now would be ended at once.
    bool IsPastBound() const { return _bound && _clock.Now() >= *_bound; }
    /// Whether the last run since the bound was set was ended by it rather than by its own allowance.
    bool WasCutShort() const { return _cutShort; }

    /// Counts `bytes` of text that a run hands out of Lua against the run's memory: the copy is held outside
    /// Lua's heap, so the allocator never sees it. Throws std::length_error once the run holds more than it
    /// may; the run then fails as for memory. Outside a run it counts nothing.
    static void ChargeCopy(lua_State* state, std::size_t bytes);
    /// Counts what a value of Lua holds outside Lua's heap, such as the items of a map that an expression
    /// fills, against every run for as long as Lua keeps the value: it held `before` bytes so far and `after`
    /// now. A value that Lua collects gives back what it held with `after` 0. Throws std::length_error in a
    /// run that so comes to hold more than it may; the run then fails as for memory.
    static void ChargeHeld(lua_State* state, std::size_t before, std::size_t after);

private:
    static LuaSandbox& Of(lua_State* state);
    static void* Allocate(void* sandbox, void* block, std::size_t oldSize, std::size_t newSize);

    /// Raises a Lua error once the run has used up its allowance.
    void Charge(double instructions);
    /// What went wrong in a run that failed with `status`, leaving its message on the stack.
    std::string Fault(int status, const std::string& chunk, const std::string& name) const;

    IClockLuaRuns& _clock;
    std::size_t _bytes = 0;
    /// The bytes held outside Lua's heap by values that Lua keeps, across runs.
    std::size_t _heldBytes = 0;
    /// The bytes of text that the current run has handed out of Lua.
    std::size_t _copiedBytes = 0;
    bool _overdrawn = false;
    bool _isRunning = false;
    double _instructionsLeft = 0;
    std::chrono::steady_clock::time_point _deadline;
    std::optional<std::chrono::steady_clock::time_point> _bound;
    bool _cutShort = false;
    bool _exhausted = false;
    /// The running chunk's name as Lua knows it.
    std::string _source;
    /// The line of the chunk at which a run-time error was raised, or 0.
    int _faultLine = 0;
    lua_State* _state;
};

}  // namespace jigsaw::inline app
