#include "engine/task/task_state.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline engine {
namespace {

/// The end of the list of waiting coroutines. Nothing else owns their frames.
TaskState* lastParked = nullptr;

TaskStatus StatusAfter(const std::exception_ptr& error) {
    if (!error) return TaskStatus::Succeeded;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return TaskStatus::Canceled;
    } catch (...) {
        return TaskStatus::Faulted;
    }
}

}  // namespace

TaskState::~TaskState() {
    if (_status == TaskStatus::Faulted && !_isErrorObserved) Log::Exception(_error);
}

std::exception_ptr TaskState::ObserveError() {
    if (_error) _isErrorObserved = true;
    return _error;
}

bool TaskState::Finish(std::exception_ptr error) {
    if (_status != TaskStatus::Pending) return false;
    _status = StatusAfter(error);
    _error = std::move(error);
    _ownerWatches.clear();
    RunContinuations();
    return true;
}

void TaskState::RunContinuations() {
    const auto self = shared_from_this();
    for (const auto& continuation : std::exchange(_continuations, {})) Guarded(continuation);
}

void TaskState::OnFinished(std::function<void()> continuation) {
    if (_status == TaskStatus::Pending)
        _continuations.push_back(std::move(continuation));
    else
        continuation();
}

void TaskState::BelongTo(const Owner& owner) {
    _owners.push_back(owner.GetLifetime());
}

// An owner that has only ended is still in memory, so its coroutine may run on until it would have to wait.
bool TaskState::MustAbandon(bool wouldWait) const {
    return std::ranges::any_of(_owners, wouldWait ? &Lifetime::HasEnded : &Lifetime::IsDestroyed);
}

bool TaskState::Suspend(std::coroutine_handle<> frame, TaskState* awaited) {
    const bool wouldWait = awaited && awaited->_status == TaskStatus::Pending;
    const bool mustAbandon = MustAbandon(wouldWait);
    if (!wouldWait && !mustAbandon) return false;

    _parkedFrame = frame;
    _parkedBefore = std::exchange(lastParked, this);
    if (_parkedBefore) _parkedBefore->_parkedAfter = this;

    if (mustAbandon) {
        Abandon();
        return true;
    }
    if (_ownerWatches.empty()) {
        for (const Lifetime& owner : _owners) _ownerWatches.push_back(owner.OnEnded([this] { Abandon(); }));
    }
    awaited->OnFinished([self = shared_from_this()] {
        // An owner in the middle of ending may not have got round to this coroutine yet.
        if (self->MustAbandon(true)) self->Abandon();
        if (self->_parkedFrame) self->Unpark().resume();
    });
    return true;
}

std::coroutine_handle<> TaskState::Unpark() {
    (_parkedAfter ? _parkedAfter->_parkedBefore : lastParked) = _parkedBefore;
    if (_parkedBefore) _parkedBefore->_parkedAfter = _parkedAfter;
    _parkedBefore = _parkedAfter = nullptr;
    return std::exchange(_parkedFrame, nullptr);
}

void TaskState::Abandon() {
    if (!_parkedFrame) return;  // It is running, and finds out at its next wait.

    const auto self = shared_from_this();
    Unpark().destroy();
    _ownerWatches.clear();
    _status = TaskStatus::Canceled;
    _error = std::make_exception_ptr(OperationCanceled());

    // We may be deep inside a destructor, which is no place for the waiters' code.
    if (_continuations.empty()) return;
    PostToMain([self, continuations = std::exchange(_continuations, {})] {
        for (const auto& continuation : continuations) Guarded(continuation);
    });
}

bool TaskState::AbandonAll() {
    const bool any = lastParked != nullptr;
    while (lastParked) lastParked->Abandon();
    return any;
}

}  // namespace jigsaw::inline engine
