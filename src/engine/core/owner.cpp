/*
 * Keeps one shared state per lifetime, with its flags and the callbacks waiting for its end.
 * Copies of a Lifetime point at the same state, so they all see it end. An Owner makes the state
 * when GetLifetime is first called, and renewal drops it instead of resetting it, so old copies
 * stay ended.
 */
#include "engine/core/owner.hpp"

#include <cstdint>
#include <map>

#include "engine/core/log.hpp"

namespace jigsaw::inline engine {

struct Lifetime::State : Flags {
    std::map<std::uint64_t, std::function<void()>> callbacks;
    std::uint64_t nextId = 0;
};

Lifetime Lifetime::Begin() {
    Lifetime lifetime;
    lifetime._state = std::make_shared<State>();
    return lifetime;
}

Subscription Lifetime::OnEnded(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->ended) {
        callback();
        return {};
    }
    const auto state = std::static_pointer_cast<State>(_state);
    const auto id = state->nextId++;
    state->callbacks.emplace(id, std::move(callback));
    return Subscription([weak = std::weak_ptr(state), id] {
        // Extracted first: what the callback captured may dispose further subscriptions as it goes.
        if (const auto state = weak.lock()) state->callbacks.extract(id);
    });
}

void Lifetime::End() const {
    const auto state = std::static_pointer_cast<State>(_state);
    if (!state) return;
    // Set before the callbacks run, so that one registered from inside a callback is called at
    // once instead of joining the map being emptied.
    state->ended = true;
    while (!state->callbacks.empty()) {
        const auto last = state->callbacks.extract(std::prev(state->callbacks.end()));
        Guarded(last.mapped());
    }
}

Owner::~Owner() {
    if (_lifetime._state) _lifetime._state->destroyed = true;
    _lifetime.End();
}

const Lifetime& Owner::GetLifetime() const {
    if (!_lifetime._state) _lifetime = Lifetime::Begin();
    return _lifetime;
}

void Owner::EndLifetime() {
    GetLifetime().End();
}

void Owner::RenewLifetime() {
    if (_lifetime.HasEnded()) _lifetime = Lifetime();
}

}  // namespace jigsaw::inline engine
