#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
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
    static Routine NextFrame(std::type_identity_t<Callback<State>> callback, State state) {
        return WaitFrames_INTERNAL(std::move(state), std::move(callback), 1);
    }

    template <class State>
    static Routine Wait(std::type_identity_t<std::function<bool(State)>> waitFor,
                        std::type_identity_t<Callback<State>> callback, State state) {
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

    /// A walk over a collection, before its first item until `MoveNext` is first called.
    template <std::ranges::input_range Items>
    struct Enumerator {
        std::optional<std::ranges::iterator_t<const Items>> at;
        std::optional<std::ranges::range_value_t<Items>> Current;
    };

    /// Steps on to the next item, which it reads into `Current`, and answers whether there was one. A step
    /// that throws is written to the log with the text of the collection's items, and thrown on.
    template <std::ranges::input_range Items>
    static bool MoveNext(Enumerator<Items>& ie, const Items& collection) {
        try {
            if (ie.at) {
                ++*ie.at;
            } else {
                ie.at = std::ranges::begin(collection);
            }
            if (*ie.at == std::ranges::end(collection)) return false;
            ie.Current = **ie.at;
            return true;
        } catch (const std::exception& error) {
            LogIterationFailure(error.what(), ItemsText(collection));
            throw;
        }
    }

    /// Calls `each(item, done)` for every item, at once or each after the `done` of the one before, and
    /// `callback(state)` when all are done, at once when there are none. A null item is done as it is.
    /// The items are read in the call: the collection need not outlive it.
    template <std::ranges::input_range Items, class State, class Each>
    static void CallInSequence(std::type_identity_t<Callback<State>> callback, State state,
                               const Items& collection, Each each, bool waitPrevious) {
        using T = std::ranges::range_value_t<Items>;
        std::vector<T> items;
        for (Enumerator<std::remove_const_t<Items>> ie; MoveNext(ie, collection);)
            items.push_back(std::move(*ie.Current));
        const std::size_t count = items.size();
        auto start = [items = std::move(items), each](std::size_t index, const Callback<>& done) {
            if constexpr (requires(const T& item) { item == nullptr; }) {
                if (items[index] == nullptr) return done();
            }
            each(items[index], done);
        };
        RunSequence([callback, state] { callback(state); }, count, std::move(start), waitPrevious);
    }

private:
    /// Each item's text, or none for a null one or one without a text, and a line break after each. As far
    /// as the collection can still be read.
    template <class Items>
    static std::string ItemsText(const Items& collection) {
        std::string text;
        try {
            for (const auto& item : collection) {
                text += ItemText(item);
                text += '\n';
            }
        } catch (const std::exception&) {
        }
        return text;
    }

    template <class T>
    static std::string ItemText(const T& item) {
        if constexpr (requires { item == nullptr; }) {
            if (item == nullptr) return {};
        }
        if constexpr (fmt::is_formattable<T>::value) {
            return fmt::format("{}", item);
        } else if constexpr (std::is_pointer_v<T>) {
            return fmt::format("{}", fmt::ptr(item));
        } else {
            return {};
        }
    }

    static void LogIterationFailure(std::string_view message, std::string_view items);

    using StartItem = std::function<void(std::size_t index, const Callback<>& done)>;

    static void RunSequence(Callback<> callback, std::size_t count, StartItem start, bool waitPrevious);
};

}  // namespace jigsaw::inline ui
