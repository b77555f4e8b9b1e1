#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

struct lua_State;

namespace jigsaw::inline app {

/// A Lua state fit for code from outside. It has the harmless parts of the base, string, table and math
/// libraries, and a run is bounded in instructions, memory and time.
class LuaSandbox {
public:
    LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    ~LuaSandbox();

    lua_State* State() const { return _state; }

    /// Runs a chunk of source text, leaves its results on the stack and counts them. Throws
    /// std::runtime_error with Lua's message.
    int Run(const std::string& chunk);

    /// Ends every run at `until` at the latest, until it is given nullopt: for a caller that runs many in one
    /// frame.
    void BoundRuns(std::optional<std::chrono::steady_clock::time_point> until) { _bound = until; }
    /// Whether the last run was ended by that bound rather than by its own allowance.
    bool WasCutShort() const { return _cutShort; }

private:
    static LuaSandbox& Of(lua_State* state);
    static void* Allocate(void* sandbox, void* block, std::size_t oldSize, std::size_t newSize);

    /// Raises a Lua error once the run has used up its allowance.
    void Charge(double instructions);

    std::size_t _bytes = 0;
    bool _isRunning = false;
    double _instructionsLeft = 0;
    std::chrono::steady_clock::time_point _deadline;
    std::optional<std::chrono::steady_clock::time_point> _bound;
    bool _cutShort = false;
    lua_State* _state;
};

}  // namespace jigsaw::inline app
