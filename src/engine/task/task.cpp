/*
 * Connects coroutines and task handles to the shared state that records how the work ended. A
 * handle without a state counts as already succeeded.
 */
#include "engine/task/task.hpp"

#include "engine/core/log.hpp"

namespace jigsaw::inline engine {

void TaskBase::Forget() const {
    if (!_state) return;
    // A raw pointer, because a shared one would make the state own itself through its own
    // callback.
    _state->OnFinished([state = _state.get()] {
        if (state->Status() == TaskStatus::Faulted) Log::Exception(state->ObserveError());
    });
}

void TaskBase::OnFinished(Callback<> callback) const {
    if (_state)
        _state->OnFinished(std::move(callback));
    else
        callback();
}

void TaskBase::RequireSuccess() const {
    if (IsPending()) throw std::logic_error("The task has not finished");
    if (const auto error = Error()) std::rethrow_exception(error);
}

void PromiseBase::Finish(std::coroutine_handle<> frame) {
    // The frame goes first, so that the waiters find whatever its parameters held released.
    const auto state = std::move(_state);
    // Moved out first, as destroying the frame destroys this promise and its members.
    auto error = std::move(_error);
    frame.destroy();
    state->Finish(std::move(error));
}

PromiseOf<void>::PromiseOf() : PromiseBase(std::make_shared<TaskStateOf<void>>()) {}

Task<> PromiseOf<void>::get_return_object() {
    return Task<>(std::static_pointer_cast<TaskStateOf<void>>(_state));
}

}  // namespace jigsaw::inline engine
