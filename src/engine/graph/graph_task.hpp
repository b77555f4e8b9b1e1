#pragma once

#include <optional>

#include "engine/core/owner.hpp"
#include "engine/di/injector.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/cancellation.hpp"

namespace jigsaw::inline engine {

/// An action or a condition of a graph. It lives as long as its `GraphOwner`. See docs/graphs.md.
class GraphTask : public Owner, public IInjectable {};

class ConditionTask : public GraphTask {
public:
    static void Describe(Fields<ConditionTask>& fields);

    bool invert = false;

    bool Check() { return OnCheck() != invert; }

protected:
    virtual bool OnCheck() = 0;
};

enum class ActionStatus { Running, Success, Failure };

/// Runs from `OnExecute` until it calls `EndAction` or its graph leaves it. A hook that throws is logged,
/// and fails the action.
class ActionTask : public GraphTask {
public:
    /// Starts or continues a run. Each run's outcome is given once; the next tick starts another.
    ActionStatus Tick();
    /// Abandons the run, if there is one.
    void Stop();

    bool IsRunning() const { return _isRunning; }

    /// Does nothing while the action is not running.
    void EndAction(bool success);

protected:
    virtual void OnExecute() {}
    /// Every frame of the run, the first included.
    virtual void OnUpdate() {}
    /// At the end of every run, however it came.
    virtual void OnStop() {}

    /// Cancelled when the present run ends.
    CancellationToken RunToken();

private:
    void EndRun();

    bool _isRunning = false;
    std::optional<bool> _outcome;
    std::optional<CancellationSource> _run;
};

}  // namespace jigsaw::inline engine
