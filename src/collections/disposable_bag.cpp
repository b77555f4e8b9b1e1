#include "collections/disposable_bag.hpp"

#include <stdexcept>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/core/pools.hpp"

namespace jigsaw::inline collections {

void DisposableAction::Dispose() const {
    if (!_action) throw NullError("A disposable action has no action");
    _action();
}

DisposableBag::DisposableBag(DisposableBag&& other) noexcept
    : _bagDisposables(std::exchange(other._bagDisposables, nullptr)),
      _bagDisposablesActions(std::exchange(other._bagDisposablesActions, nullptr)),
      _releasedDisposables(std::exchange(other._releasedDisposables, 0)),
      _releasedActions(std::exchange(other._releasedActions, 0)) {}

DisposableBag& DisposableBag::operator=(DisposableBag&& other) {
    Dispose();
    _bagDisposables = std::exchange(other._bagDisposables, nullptr);
    _bagDisposablesActions = std::exchange(other._bagDisposablesActions, nullptr);
    _releasedDisposables = std::exchange(other._releasedDisposables, 0);
    _releasedActions = std::exchange(other._releasedActions, 0);
    return *this;
}

DisposableBag::~DisposableBag() {
    // Each failure uses up its entry, so this ends.
    while (!Guarded([this] { Dispose(); })) {
    }
}

void DisposableBag::Add(Subscription subscription) {
    Add(_bagDisposables, std::move(subscription));
}

void DisposableBag::Add(DisposableAction action) {
    Add(_bagDisposablesActions, std::move(action));
}

void DisposableBag::Dispose() {
    Dispose(_bagDisposables, _releasedDisposables);
    Dispose(_bagDisposablesActions, _releasedActions);
}

Subscription DisposableBag::ToSubscription() && {
    return Subscription([bag = std::make_shared<DisposableBag>(std::move(*this))] { bag->Dispose(); });
}

template <class Entry>
void DisposableBag::Add(Entries<Entry>& entries, Entry entry) {
    if (!entries) entries = PoolList<Entry>::Spawn();
    entries->push_back(std::move(entry));
}

template <class Entry>
void DisposableBag::Dispose(Entries<Entry>& entries, std::size_t& released) {
    if (!entries) return;
    // Held here, since an entry may dispose the bag again. Each entry is counted before it runs, so a walk
    // from within it, or after it threw, goes on behind it; and it runs out of the list, which may grow under
    // it.
    const Entries<Entry> walked = entries;
    const std::size_t count = walked->size();
    while (released < walked->size()) {
        Entry entry = std::move((*walked)[released++]);
        entry.Dispose();
        // What it added stays for the next walk.
        if (entries == walked && walked->size() != count)
            throw std::logic_error("An entry was added to a bag while the bag was being disposed");
    }
    if (entries != walked) return;
    PoolList<Entry>::RecycleIfRunning(entries);
    released = 0;
}

}  // namespace jigsaw::inline collections
