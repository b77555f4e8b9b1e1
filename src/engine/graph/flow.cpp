/*
 * Implements the composite actions and conditions from which graphs are built. A parent ticks its
 * children from its own update and turns their statuses into its own end through `EndAction`,
 * which in turn calls `OnStop` and so stops the children. Loading rejects empty list entries, so
 * the loops here dereference children unchecked.
 */
#include "engine/graph/flow.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/reflect/fields.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline engine {
namespace {

template <class Task>
void RequireAll(const std::vector<std::shared_ptr<Task>>& tasks) {
    if (std::ranges::count(tasks, nullptr) > 0) throw std::invalid_argument("A task of the list is empty");
}

}  // namespace

JIGSAW_TYPE(ActionSequence);
JIGSAW_TYPE(ActionSelector);
JIGSAW_TYPE(ActionParallel);
JIGSAW_TYPE(ActionRace);
JIGSAW_TYPE(ActionRepeat);
JIGSAW_TYPE(ActionIf);
JIGSAW_TYPE(ActionDelay);
JIGSAW_TYPE(ActionWaitUntil);
JIGSAW_TYPE(ConditionTaskList);

void ActionGroup::Describe(Fields<ActionGroup>& fields) {
    fields("do", &ActionGroup::actions).ShortForm();
    fields.AfterLoad([](const ActionGroup& group) { RequireAll(group.actions); });
}

// A sequence passes false and a selector true. With children that end in success, failure,
// success, a sequence fails at the second, while a selector succeeds at the first. An empty list
// ends with `!decisive`: the sequence succeeds, the selector fails.
void ActionGroup::TickInTurn(bool decisive) {
    for (; _current < actions.size(); ++_current) {
        const ActionStatus status = actions[_current]->Tick();
        // A child's tick may have ended or stopped this group, and `OnStop` has then reset
        // `_current`; going on would tick children outside a run.
        if (status == ActionStatus::Running || !IsRunning()) return;
        if ((status == ActionStatus::Success) == decisive) return EndAction(decisive);
    }
    EndAction(!decisive);
}

void ActionGroup::OnStop() {
    _current = 0;
    // Children that aren't running are stopped too, which drops any outcome they have not yet
    // handed over.
    for (const auto& action : actions) action->Stop();
}

void ActionParallel::OnExecute() {
    _succeeded.assign(actions.size(), false);
}

void ActionParallel::OnUpdate() {
    for (std::size_t i = 0; i < actions.size() && IsRunning(); ++i) {
        // Ticking a finished action again would start a new run of it.
        if (_succeeded[i]) continue;
        const ActionStatus status = actions[i]->Tick();
        if (status == ActionStatus::Failure) return EndAction(false);
        _succeeded[i] = status == ActionStatus::Success;
    }
    // True at once for an empty list, which therefore succeeds.
    if (std::ranges::all_of(_succeeded, std::identity())) EndAction(true);
}

void ActionRace::OnUpdate() {
    for (std::size_t i = 0; i < actions.size() && IsRunning(); ++i) {
        const ActionStatus status = actions[i]->Tick();
        // Ending the race stops the other actions and makes the loop condition false. If two would
        // end in the same frame, the earlier one in the list decides.
        if (status != ActionStatus::Running) EndAction(status == ActionStatus::Success);
    }
}

void ActionRepeat::Describe(Fields<ActionRepeat>& fields) {
    fields("do", &ActionRepeat::_body).ShortForm();
    fields("until", &ActionRepeat::_until);
}

void ActionRepeat::OnUpdate() {
    const ActionStatus status = _body.Tick();
    if (status == ActionStatus::Running) return;
    // `Until::Stopped` equals neither result, so the repeat then goes on until something stops it.
    // Otherwise the next tick starts the body afresh.
    if (_until == (status == ActionStatus::Success ? Until::Success : Until::Failure)) EndAction(true);
}

void ActionIf::Describe(Fields<ActionIf>& fields) {
    fields("if", &ActionIf::_condition).Required();
    fields("then", &ActionIf::_then);
    fields("else", &ActionIf::_else);
}

void ActionIf::OnUpdate() {
    const ActionStatus status = Branch().Tick();
    if (status != ActionStatus::Running) EndAction(status == ActionStatus::Success);
}

void ActionDelay::Describe(Fields<ActionDelay>& fields) {
    fields("seconds", &ActionDelay::_seconds).ShortForm();
}

void ActionDelay::OnExecute() {
    _end = Time::Now() + _seconds;
}

void ActionDelay::OnUpdate() {
    // The first update follows `OnExecute` within the same tick, so a delay of 0 succeeds
    // immediately.
    if (Time::Now() >= _end) EndAction(true);
}

void ActionWaitUntil::Describe(Fields<ActionWaitUntil>& fields) {
    fields("condition", &ActionWaitUntil::_condition).Required().ShortForm();
}

void ActionWaitUntil::OnUpdate() {
    if (_condition->Check()) EndAction(true);
}

void ConditionTaskList::Describe(Fields<ConditionTaskList>& fields) {
    fields.Base<ConditionTask>();
    fields("conditions", &ConditionTaskList::_conditions).ShortForm();
    fields("any", &ConditionTaskList::_any);
    fields.AfterLoad([](const ConditionTaskList& list) { RequireAll(list._conditions); });
}

bool ConditionTaskList::OnCheck() {
    // Without conditions, "all" holds and "any" does not. `Check` applies each condition's own
    // `invert` here, and the list's own is applied to this result.
    return _any ? std::ranges::any_of(_conditions, &ConditionTask::Check)
                : std::ranges::all_of(_conditions, &ConditionTask::Check);
}

}  // namespace jigsaw::inline engine
