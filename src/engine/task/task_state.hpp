#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

/// The untyped core of a task: how it ended, who waits for it and, for a coroutine, the frame that runs it.
/// Only the machinery in this folder uses it.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    /// Logs a failure that nobody looked at.
    ~TaskState();

    TaskStatus Status() const { return _status; }

    /// What ended it, or null. Asking takes over the duty to report it.
    std::exception_ptr ObserveError();

    /// Ends it and continues the waiters in order. Answers false when it had ended before.
    bool Finish(std::exception_ptr error = nullptr);

    void OnFinished(std::function<void()> continuation);

    /// Ties the coroutine to an owner.
    void BelongTo(const Owner& owner);

    /// Parks the coroutine until `awaited` has finished, or unwinds it if an owner is gone. Answers false
    /// when it can go straight on.
    bool Suspend(std::coroutine_handle<> frame, TaskState* awaited);

    /// Unwinds every waiting coroutine. Answers whether there was one.
    static bool AbandonAll();

private:
    bool MustAbandon(bool wouldWait) const;
    std::coroutine_handle<> Unpark();
    void Abandon();
    void RunContinuations();

    TaskStatus _status = TaskStatus::Pending;
    bool _isErrorObserved = false;
    std::exception_ptr _error;
    std::vector<std::function<void()>> _continuations;

    std::vector<Lifetime> _owners;
    std::vector<Subscription> _ownerWatches;
    std::coroutine_handle<> _parkedFrame;
    TaskState* _parkedBefore = nullptr;
    TaskState* _parkedAfter = nullptr;
};

template <class T>
struct TaskStateOf : TaskState {
    std::optional<T> value;
};

template <>
struct TaskStateOf<void> : TaskState {};

}  // namespace jigsaw::inline engine
