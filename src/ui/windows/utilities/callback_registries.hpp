#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/core/event.hpp"

namespace jigsaw::inline ui {

/// An `Event` whose handlers may carry a state, and whose `Remove` takes out every equal one. As there, a
/// handler added during a call waits for the next, and a removed one is not called any more.
///
///     button.OnClick.Add(entity, {this, &System::OnClicked});   // calls OnClicked(entity)
template <class... Args>
class CallbackRegistries : public Event<Args...> {
public:
    template <class State>
    using StateHandler = std::type_identity_t<Callback<State, Args...>>;

    void Add(const Callback<Args...>& callback) { *this += callback; }

    void Remove(const Callback<Args...>& callback) {
        while (this->Has(callback)) *this -= callback;
    }

    template <std::equality_comparable State>
    void Add(State state, const StateHandler<State>& callback) {
        Add(WithState<State>{std::move(state), callback});
    }

    template <std::equality_comparable State>
    void Remove(State state, const StateHandler<State>& callback) {
        Remove(WithState<State>{std::move(state), callback});
    }

    void Invoke(Args... args) const { (*this)(std::forward<Args>(args)...); }

private:
    template <class State>
    struct WithState {
        State state;
        Callback<State, Args...> callback;

        void operator()(Args... args) const { callback(state, std::forward<Args>(args)...); }
        bool operator==(const WithState&) const = default;
    };
};

/// A plain callback as the state of a registration.
using ActionStruct = Callback<>;

}  // namespace jigsaw::inline ui
