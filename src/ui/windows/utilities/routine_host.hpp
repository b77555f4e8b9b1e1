#pragma once

#include <cstddef>
#include <functional>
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

    template <class State>
    static Routine NextFrame(State state, std::type_identity_t<Callback<State>> callback) {
        return NextFrame([state, callback] { callback(state); });
    }

    template <class State>
    static Routine Wait(State state, std::type_identity_t<std::function<bool(State)>> waitFor,
                        std::type_identity_t<Callback<State>> callback) {
        return Wait([state, waitFor] { return waitFor(state); }, [state, callback] { callback(state); });
    }

    /// Calls `each(item, done)` for every item, at once or each after the `done` of the one before, and
    /// `callback` when all are done. A null item is done as it is.
    template <class T, class Each>
    static void CallInSequence(Callback<> callback, std::vector<T> collection, Each each, bool waitPrevious) {
        const std::size_t count = collection.size();
        auto start = [items = std::move(collection), each](std::size_t index, const Callback<>& done) {
            if constexpr (requires(T item) { item == nullptr, *item; }) {
                if (items[index] == nullptr) return done();
            }
            each(items[index], done);
        };
        RunSequence(std::move(callback), count, std::move(start), waitPrevious);
    }

private:
    using StartItem = std::function<void(std::size_t index, const Callback<>& done)>;

    static void RunSequence(Callback<> callback, std::size_t count, StartItem start, bool waitPrevious);
};

}  // namespace jigsaw::inline ui
