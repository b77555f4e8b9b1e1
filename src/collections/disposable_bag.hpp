#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/subscription.hpp"

namespace jigsaw::inline collections {

/// A clean-up as a disposable, for a `DisposableBag`, where it comes after the subscriptions, or on its own.
/// Each `Dispose` runs it again; one without an action throws `NullError`.
class DisposableAction {
public:
    explicit DisposableAction(std::function<void()> action) : _action(std::move(action)) {}

    void Dispose() const;

private:
    std::function<void()> _action;
};

/// Gathers what its owner must undo, and undoes it on `Dispose` or destruction: the subscriptions in the
/// order added, then the actions. It can be filled again afterwards. Its lists are borrowed from the list
/// pools at its first entry of each kind and handed back by `Dispose`, so a bag that is never filled, or an
/// owner that is itself reused, allocates none. Main thread only.
class DisposableBag {
public:
    DisposableBag() = default;
    DisposableBag(DisposableBag&& other) noexcept;
    DisposableBag& operator=(DisposableBag&& other);
    ~DisposableBag();

    void Add(Subscription subscription);
    void Add(DisposableAction action);

    /// An entry that throws leaves those behind it in the bag. What was released stays released: a bag
    /// disposed again, from within an entry or after a failure, releases only what is left. An entry that
    /// adds to the list being walked fails the walk with std::logic_error; what it added waits for the next
    /// time.
    void Dispose();

    /// The whole bag as one subscription, for a function that makes several.
    Subscription ToSubscription() &&;

private:
    template <class Entry>
    using Entries = std::shared_ptr<std::vector<Entry>>;

    template <class Entry>
    static void Add(Entries<Entry>& entries, Entry entry);
    /// `released` counts the entries from the front that have been released, those that threw included.
    template <class Entry>
    static void Dispose(Entries<Entry>& entries, std::size_t& released);

    Entries<Subscription> _bagDisposables;
    Entries<DisposableAction> _bagDisposablesActions;
    std::size_t _releasedDisposables = 0;
    std::size_t _releasedActions = 0;
};

}  // namespace jigsaw::inline collections
