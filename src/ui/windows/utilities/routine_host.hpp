#pragma once

#include <cstddef>
#include <functional>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/task/cancellation.hpp"

namespace jigsaw::inline ui {

/// Deferred calls for code that is no coroutine. Cancelling the result drops the call.
class RoutineHost {
public:
    using Routine = CancellationSource;

    static Routine NextFrame(Callback<> callback) { return WaitFrames(1, std::move(callback)); }
    /// Within the call for no frames.
    static Routine WaitFrames(int frames, Callback<> callback);
    /// In unscaled time.
    static Routine WaitTime(double seconds, Callback<> callback);
    /// Within the call if the condition holds already.
    static Routine Wait(std::function<bool()> waitFor, Callback<> callback);

    /// The forms with a state hand it to the callback, so that the caller needs no closure of its own.
    template <class State>
    static Routine NextFrame(State state, std::type_identity_t<Callback<State>> callback) {
        return WaitFrames_INTERNAL(std::move(state), std::move(callback), 1);
    }

    template <class State>
    static Routine Wait(State state, std::type_identity_t<std::function<bool(State)>> waitFor,
                        std::type_identity_t<Callback<State>> callback) {
        return Waiter_INTERNAL(std::move(state), std::move(waitFor), std::move(callback));
    }

    // The routines behind the two above.

    template <class State>
    static Routine WaitFrames_INTERNAL(State state, std::type_identity_t<Callback<State>> callback,
                                       int frames) {
        return WaitFrames(frames, [state = std::move(state), callback] { callback(state); });
    }

    template <class State>
    static Routine Waiter_INTERNAL(State state, std::type_identity_t<std::function<bool(State)>> waitFor,
                                   std::type_identity_t<Callback<State>> callback) {
        return Wait([state, waitFor] { return waitFor(state); }, [state, callback] { callback(state); });
    }

    /// Calls `each(item, done, state)` for every item, at once or each after the `done` of the one before,
    /// and `callback(state)` when all are done, at once when there are none. A null item is done as it is.
    template <std::ranges::input_range Items, class State, class Each>
    static void CallInSequence(std::type_identity_t<Callback<State>> callback, State state,
                               const Items& collection, Each each, bool waitPrevious) {
        using T = std::ranges::range_value_t<Items>;
        std::vector<T> items(std::ranges::begin(collection), std::ranges::end(collection));
        const std::size_t count = items.size();
        auto start = [items = std::move(items), each, state](std::size_t index, const Callback<>& done) {
            if constexpr (requires(const T& item) { item == nullptr; }) {
                if (items[index] == nullptr) return done();
            }
            each(items[index], done, state);
        };
        RunSequence([callback, state] { callback(state); }, count, std::move(start), waitPrevious);
    }

private:
    using StartItem = std::function<void(std::size_t index, const Callback<>& done)>;

    static void RunSequence(Callback<> callback, std::size_t count, StartItem start, bool waitPrevious);
};

}  // namespace jigsaw::inline ui
