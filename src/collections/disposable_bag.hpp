#pragma once

#include <functional>
#include <memory>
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
/// order added, then the actions. It can be filled again afterwards. Its lists are borrowed from the list
/// pools at its first entry of each kind and handed back by `Dispose`, so a bag that is never filled, or an
/// owner that is itself reused, allocates none. Main thread only.
class DisposableBag {
public:
    DisposableBag() = default;
    DisposableBag(DisposableBag&&) = default;
    DisposableBag& operator=(DisposableBag&& other);
    ~DisposableBag();

    void Add(Subscription subscription);
    void Add(DisposableAction action);

    /// An entry that throws leaves those behind it in the bag.
    void Dispose();

    /// The whole bag as one subscription, for a function that makes several.
    Subscription ToSubscription() &&;

private:
    using Entries = std::shared_ptr<std::vector<Subscription>>;

    static void Add(Entries& entries, Subscription entry);
    static void Dispose(Entries& entries);

    Entries _bagDisposables;
    Entries _bagDisposablesActions;
};

}  // namespace jigsaw::inline collections
