#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/graph/blackboard.hpp"
#include "engine/graph/flow.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

struct GraphState {
    static void Describe(Fields<GraphState>& fields);

    std::string name;
    ActionSequence actions;
    /// Where the machine goes when the actions have ended. Without a name it stays until it is triggered.
    std::string success;
    std::string failure;
    /// The graph finishes when this state's actions have ended.
    bool isFinal = false;
};

/// Holds one graph, a state machine (`states`) or a behaviour tree (`tree`), and ticks it every frame while
/// it runs. See docs/graphs.md.
class GraphOwner final : public Component {
public:
    static void Describe(Fields<GraphOwner>& fields);

    /// With the graph's success, when it ends or is stopped.
    Event<bool> OnFinished;

    bool HasGraph() const { return IsStateMachine() || _tree; }
    bool IsStateMachine() const { return !_states.empty(); }
    bool IsRunning() const { return _isRunning; }

    /// Every action and condition at any depth, in the order written: for injection.
    std::vector<GraphTask*> Tasks();
    Blackboard& Variables();

    /// Nothing executes before the next update, so the tasks may still be injected. Does nothing while it
    /// runs.
    void StartGraph();
    void StopGraph(bool success = true);

    /// Leaves the present state and enters that one at once. Does nothing unless the machine runs; throws
    /// std::out_of_range for an unknown name.
    void TriggerState(std::string_view name);
    /// Empty unless a state machine runs.
    std::string_view CurrentStateName() const;

private:
    void OnUpdate() override;
    void OnDestroy() override;

    GraphState& StateNamed(std::string_view name);
    void CheckStates();
    void Enter(GraphState& state);
    void TickStates();

    std::vector<GraphState> _states;
    std::optional<ActionSequence> _tree;

    std::optional<Blackboard> _variables;
    GraphState* _current = nullptr;
    bool _isRunning = false;
    bool _isStateDone = false;
    bool _isTicking = false;
};

}  // namespace jigsaw::inline engine
