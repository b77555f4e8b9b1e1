#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/delegate.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/owner.hpp"
#include "engine/task/cancellation.hpp"
#include "engine/task/task_state.hpp"

namespace jigsaw::inline engine {

/// What tasks of every result type share.
class TaskBase {
public:
    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Succeeded; }
    bool IsPending() const { return Status() == TaskStatus::Pending; }
    bool IsCompleted() const { return !IsPending(); }

    /// What ended it, or null. Whoever asks has to report it.
    std::exception_ptr Error() const { return _state ? _state->ObserveError() : nullptr; }

    /// Lets it run on unwatched. A failure is logged.
    void Forget() const;

    /// Calls back when it has ended in any way; at once if it has.
    void OnFinished(Callback<> callback) const;

protected:
    friend class PromiseBase;

    /// Throws what ended it, or std::logic_error while it is pending.
    void RequireSuccess() const;

    std::shared_ptr<TaskState> _state;
};

/// Work that ends later, on the main thread. A coroutine that returns one starts at once and finishes
/// inside the call when nothing waits. Copies are the same task; any number may await it, and resume in
/// order.
///
/// A member coroutine belongs to its object, which must be an `Owner`. If the owner dies during a wait, the
/// coroutine is unwound there, and its waiters get `OperationCanceled` in the next frame.
///
/// A default-made task has succeeded, so a function with nothing to wait for can `return {};`.
template <class T = void>
class [[nodiscard]] Task : public TaskBase {
public:
    Task() = default;
    explicit Task(std::shared_ptr<TaskStateOf<T>> state) { _state = std::move(state); }

    /// Any task can be awaited for its end alone.
    template <class U>
        requires std::is_void_v<T>
    Task(const Task<U>& other) : TaskBase(other) {}

    /// The result of a finished task, or its failure thrown. A result that cannot be copied is taken.
    T Result() const {
        RequireSuccess();
        if constexpr (!std::is_void_v<T>) {
            if (!_state) {
                if constexpr (std::default_initializable<T>) return T();
                throw NullError("A default-made task has no result");
            }
            T& value = *static_cast<TaskStateOf<T>&>(*_state).value;
            if constexpr (std::copy_constructible<T>)
                return value;
            else
                return std::move(value);
        }
    }
};

/// Ends a task by hand; the first outcome wins, and the waiters resume inside that call. Copies are the
/// same source.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsPending() const { return _state->Status() == TaskStatus::Pending; }

    bool TrySetResult() const
        requires std::is_void_v<T>
    {
        return _state->Finish();
    }

    template <std::convertible_to<T> Value = T>
    bool TrySetResult(Value&& value) const {
        if (!IsPending()) return false;
        _state->value.emplace(std::forward<Value>(value));
        return _state->Finish();
    }

    bool TrySetException(std::exception_ptr error) const { return _state->Finish(std::move(error)); }
    bool TrySetCanceled() const { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

private:
    std::shared_ptr<TaskStateOf<T>> _state = std::make_shared<TaskStateOf<T>>();
};

template <class T>
Task<T> TaskFromResult(T value) {
    TaskSource<T> source;
    source.TrySetResult(std::move(value));
    return source.GetTask();
}

// The rest is what the compiler needs to turn a function into a task.

class PromiseBase {
public:
    std::suspend_never initial_suspend() const { return {}; }
    void unhandled_exception() { _error = std::current_exception(); }

    auto final_suspend() noexcept {
        struct Awaiter : std::suspend_always {
            PromiseBase& promise;
            void await_suspend(std::coroutine_handle<> frame) const noexcept { promise.Finish(frame); }
        };
        return Awaiter{{}, *this};
    }

    template <class T>
    auto await_transform(Task<T> task) {
        struct Awaiter : std::suspend_always {
            TaskState& waiter;
            Task<T> task;
            bool await_suspend(std::coroutine_handle<> frame) const {
                return waiter.Suspend(frame, task._state.get());
            }
            T await_resume() const { return task.Result(); }
        };
        return Awaiter{{}, *_state, std::move(task)};
    }

    /// Whatever has an `AsTask` can be awaited: a tween, for one.
    template <class Awaitable>
        requires requires(Awaitable awaitable) { std::forward<Awaitable>(awaitable).AsTask(); }
    auto await_transform(Awaitable&& awaitable) {
        return await_transform(std::forward<Awaitable>(awaitable).AsTask());
    }

protected:
    explicit PromiseBase(std::shared_ptr<TaskState> state) : _state(std::move(state)) {}

    std::shared_ptr<TaskState> _state;

private:
    void Finish(std::coroutine_handle<> frame);

    std::exception_ptr _error;
};

template <class T>
class PromiseOf : public PromiseBase {
public:
    PromiseOf() : PromiseBase(std::make_shared<TaskStateOf<T>>()) {}
    Task<T> get_return_object() { return Task<T>(std::static_pointer_cast<TaskStateOf<T>>(_state)); }
    void return_value(T value) { static_cast<TaskStateOf<T>&>(*_state).value.emplace(std::move(value)); }
};

template <>
class PromiseOf<void> : public PromiseBase {
public:
    PromiseOf();
    Task<> get_return_object();
    void return_void() {}
};

template <class Parameter, class Type = std::remove_cvref_t<Parameter>>
concept SurvivesAWait =
    !std::same_as<Type, std::string_view> &&
    (!std::is_reference_v<Parameter> || std::is_empty_v<Type> || std::derived_from<Type, Owner>);

/// Sees the coroutine's parameters, its object among them, and ties it to the owners that it refers to.
template <class T, class... Parameters>
class Promise : public PromiseOf<T> {
public:
    template <class... Arguments>
    explicit Promise(const Arguments&... arguments) {
        static_assert(
            (SurvivesAWait<Parameters> && ...),
            "A coroutine outlives its call: its class must derive from Owner, its parameters must be "
            "values (no views) or references to Owners, and as a lambda it must not capture");

        // A lambda's closure is among the parameters but not among the arguments.
        constexpr bool isReference[] = {false, std::is_reference_v<Parameters>...};
        [[maybe_unused]] const bool* next = std::end(isReference) - sizeof...(Arguments);
        (Admit(arguments, *next++), ...);
    }

private:
    template <class Argument>
    void Admit([[maybe_unused]] const Argument& argument, [[maybe_unused]] bool isReference) {
        if constexpr (std::derived_from<Argument, Owner>) {
            if (isReference) this->_state->BelongTo(argument);
        }
    }
};

}  // namespace jigsaw::inline engine

template <class T, class... Parameters>
struct std::coroutine_traits<jigsaw::Task<T>, Parameters...> {
    using promise_type = jigsaw::Promise<T, Parameters...>;
};
