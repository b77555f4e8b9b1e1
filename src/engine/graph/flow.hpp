// The tasks that give a graph its shape. A behaviour tree is nothing but actions that hold actions.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/graph/graph_task.hpp"

namespace jigsaw::inline engine {

/// Written as a list, or with the list under `do`.
class ActionGroup : public ActionTask {
public:
    static void Describe(Fields<ActionGroup>& fields);

    std::vector<std::shared_ptr<ActionTask>> actions;

protected:
    /// Ticks one action after the other, within one frame where it can, until one ends with `decisive`.
    void TickInTurn(bool decisive);
    void OnStop() override;

private:
    std::size_t _current = 0;
};

/// Runs its actions in turn, and fails with the first that fails.
class ActionSequence final : public ActionGroup {
    void OnUpdate() override { TickInTurn(false); }
};

/// Tries its actions in turn, and succeeds with the first that succeeds.
class ActionSelector final : public ActionGroup {
    void OnUpdate() override { TickInTurn(true); }
};

/// Runs its actions together until all have succeeded or one has failed.
class ActionParallel final : public ActionGroup {
    void OnExecute() override;
    void OnUpdate() override;

    std::vector<bool> _succeeded;
};

/// Runs its actions together, and ends as the first of them ends.
class ActionRace final : public ActionGroup {
    void OnUpdate() override;
};

/// Runs `do` again and again, at most once a frame, and succeeds when it has ended as `until` says.
class ActionRepeat final : public ActionTask {
public:
    enum class Until { Stopped, Success, Failure };

    static void Describe(Fields<ActionRepeat>& fields);

private:
    void OnUpdate() override;
    void OnStop() override { _body.Stop(); }

    ActionSequence _body;
    Until _until = Until::Stopped;
};

/// Checks `if` once, then ends as `then` or `else` does. An absent branch succeeds.
class ActionIf final : public ActionTask {
public:
    static void Describe(Fields<ActionIf>& fields);

private:
    void OnExecute() override { _holds = _condition->Check(); }
    void OnUpdate() override;
    void OnStop() override { Branch().Stop(); }
    ActionSequence& Branch() { return _holds ? _then : _else; }

    std::shared_ptr<ConditionTask> _condition;
    ActionSequence _then;
    ActionSequence _else;
    bool _holds = false;
};

/// Succeeds after `seconds` of scaled time.
class ActionDelay final : public ActionTask {
public:
    static void Describe(Fields<ActionDelay>& fields);

private:
    void OnExecute() override;
    void OnUpdate() override;

    float _seconds = 0;
    double _end = 0;
};

/// Succeeds in the first frame in which `condition` holds.
class ActionWaitUntil final : public ActionTask {
public:
    static void Describe(Fields<ActionWaitUntil>& fields);

private:
    void OnUpdate() override;

    std::shared_ptr<ConditionTask> _condition;
};

/// Holds when all of `conditions` hold or, with `any`, when one does.
class ConditionTaskList final : public ConditionTask {
public:
    static void Describe(Fields<ConditionTaskList>& fields);

private:
    bool OnCheck() override;

    std::vector<std::shared_ptr<ConditionTask>> _conditions;
    bool _any = false;
};

}  // namespace jigsaw::inline engine
