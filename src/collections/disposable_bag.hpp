#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/subscription.hpp"

namespace jigsaw::inline collections {

/// A clean-up for a `DisposableBag` that must come after its subscriptions.
struct DisposableAction {
    std::function<void()> action;

    void Dispose() const { action(); }
};

/// Gathers what its owner must undo, and undoes it on `Dispose` or destruction: the subscriptions in the
/// order added, then the actions. It can be filled again afterwards.
class DisposableBag {
public:
    DisposableBag() = default;
    DisposableBag(DisposableBag&&) = default;
    DisposableBag& operator=(DisposableBag&& other);
    ~DisposableBag();

    void Add(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    void Add(DisposableAction action) { _actions.emplace_back(std::move(action.action)); }

    /// An entry that throws leaves those behind it in the bag.
    void Dispose();

    /// The whole bag as one subscription, for a function that makes several.
    Subscription ToSubscription() &&;

private:
    std::vector<Subscription> _subscriptions;
    std::vector<Subscription> _actions;
};

}  // namespace jigsaw::inline collections
