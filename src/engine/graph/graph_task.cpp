/*
 * Carries an action through its runs: a tick starts or continues one, `EndAction` records an
 * outcome, and a later or the same tick hands it out.
 */
#include "engine/graph/graph_task.hpp"

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline engine {

void ConditionTask::Describe(Fields<ConditionTask>& fields) {
    fields("invert", &ConditionTask::invert);
}

ActionStatus ActionTask::Tick() {
    const bool survived = Guarded([this] {
        // An action may have ended between ticks; its waiting outcome is delivered before another
        // run can start.
        if (!_isRunning && !_outcome) {
            _isRunning = true;
            _run.reset();
            OnExecute();
        }
        if (_isRunning) OnUpdate();
    });
    if (!survived) EndAction(false);

    if (!_outcome) return ActionStatus::Running;
    return *std::exchange(_outcome, std::nullopt) ? ActionStatus::Success : ActionStatus::Failure;
}

void ActionTask::Stop() {
    _outcome.reset();
    if (_isRunning) EndRun();
}

void ActionTask::EndAction(bool success) {
    if (!_isRunning) return;
    _outcome = success;
    EndRun();
}

CancellationToken ActionTask::RunToken() {
    if (!_run) _run.emplace();
    // A token requested outside a run comes back already cancelled.
    if (!_isRunning) _run->Cancel();
    return _run->Token();
}

void ActionTask::EndRun() {
    // Cleared before the hook, so `EndAction` called from `OnStop` does nothing.
    _isRunning = false;
    if (_run) _run->Cancel();
    Guarded([this] { OnStop(); });
}

}  // namespace jigsaw::inline engine
