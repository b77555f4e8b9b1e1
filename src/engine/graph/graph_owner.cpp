/*
 * Runs a graph as either a state machine or a single tree. Starting binds the variables and
 * selects the first state, and later updates tick the tree or the current state's actions. When
 * those actions end, their result picks the next state, finishes the graph or leaves the machine
 * waiting for a trigger.
 */
#include "engine/graph/graph_owner.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(GraphOwner);

void GraphState::Describe(Fields<GraphState>& fields) {
    fields("name", &GraphState::name).Required();
    fields("do", &GraphState::actions);
    fields("success", &GraphState::success);
    fields("failure", &GraphState::failure);
    fields("final", &GraphState::isFinal);
}

void GraphOwner::Describe(Fields<GraphOwner>& fields) {
    fields("states", &GraphOwner::_states);
    fields("tree", &GraphOwner::_tree);
    fields.AfterLoad(&GraphOwner::CheckStates);
}

void GraphOwner::CheckStates() {
    if (IsStateMachine() && _tree) throw std::invalid_argument("A graph has states or a tree, not both");
    for (const GraphState& state : _states) {
        // The lookup returns the first match, so a later state of the same name gets another
        // address than its own.
        if (&StateNamed(state.name) != &state)
            throw std::invalid_argument("Two states are named " + state.name);
        // Called only for its exception, so a misspelt target fails at loading and not in the
        // middle of a run.
        if (!state.success.empty()) StateNamed(state.success);
        if (!state.failure.empty()) StateNamed(state.failure);
    }
}

GraphState& GraphOwner::StateNamed(std::string_view name) {
    const auto found = std::ranges::find(_states, name, &GraphState::name);
    if (found == _states.end()) throw std::out_of_range(fmt::format("The graph has no state {}", name));
    return *found;
}

std::vector<GraphTask*> GraphOwner::Tasks() {
    std::vector<GraphTask*> tasks;
    ForEachValue<GraphTask>(*this, [&](GraphTask& task) { tasks.push_back(&task); });
    return tasks;
}

Blackboard& GraphOwner::Variables() {
    if (!_variables) {
        _variables.emplace();
        ForEachValue<GraphParameterBase>(*this, [this](auto& parameter) { parameter.Attach(*_variables); });
    }
    return *_variables;
}

void GraphOwner::StartGraph() {
    if (_isRunning || !HasGraph()) return;
    // Comes before the flag is set: if two parameters disagree on a variable's type, this throws
    // and the graph stays stopped.
    Variables();
    _isRunning = true;
    if (IsStateMachine()) Enter(_states.front());
}

void GraphOwner::StopGraph(bool success) {
    // Cleared first, so a task's `OnStop` that calls back into here returns at once and
    // `OnFinished` is raised once per run.
    if (!std::exchange(_isRunning, false)) return;
    if (_tree) _tree->Stop();
    if (_current) std::exchange(_current, nullptr)->actions.Stop();
    OnFinished(success);
}

void GraphOwner::TriggerState(std::string_view name) {
    // Looked up before the running check, so an unknown name throws even while the graph is
    // stopped.
    GraphState& state = StateNamed(name);
    if (!_isRunning) return;
    Enter(state);
    // From inside a state's tick this only switches states. The stopped sequence then reports
    // `Running`, the outer loop returns, and the new state is first ticked at the next update.
    if (!_isTicking) TickStates();
}

std::string_view GraphOwner::CurrentStateName() const {
    return _current ? _current->name : std::string_view();
}

void GraphOwner::Enter(GraphState& state) {
    _isStateDone = false;
    // `_current` already names the new state when the old one's stop hooks run. Entering the
    // present state again restarts it.
    if (GraphState* left = std::exchange(_current, &state)) left->actions.Stop();
}

void GraphOwner::OnUpdate() {
    if (!_isRunning) return;
    if (IsStateMachine()) return TickStates();
    const ActionStatus status = _tree->Tick();
    if (status != ActionStatus::Running) StopGraph(status == ActionStatus::Success);
}

void GraphOwner::TickStates() {
    _isTicking = true;
    const Finally ticked([this] { _isTicking = false; });

    // States that end at once follow each other within a frame, but a ring of them must not hold it up.
    for (std::size_t steps = _states.size(); steps > 0 && _current && !_isStateDone; --steps) {
        GraphState& state = *_current;
        const ActionStatus status = state.actions.Tick();
        if (status == ActionStatus::Running) return;

        const bool success = status == ActionStatus::Success;
        const std::string& next = success ? state.success : state.failure;
        if (!next.empty()) {
            Enter(StateNamed(next));
        } else if (state.isFinal) {
            return StopGraph(success);
        } else {
            // Without this mark the next update would run the finished actions again; `Enter`
            // clears it.
            _isStateDone = true;
        }
    }
}

void GraphOwner::OnDestroy() {
    // Stops the graph before the tasks' lifetimes end, so their `OnStop` hooks still run within
    // them.
    StopGraph(false);
    for (GraphTask* task : Tasks()) task->EndLifetime();
}

}  // namespace jigsaw::inline engine
