#include "collections/disposable_bag.hpp"

#include "engine/core/log.hpp"
#include "engine/core/pools.hpp"

namespace jigsaw::inline collections {
namespace {

/// Actions are kept as subscriptions, which run once however often they are disposed.
using PoolEntries = PoolList<Subscription>;

}  // namespace

DisposableBag& DisposableBag::operator=(DisposableBag&& other) {
    Dispose();
    _bagDisposables = std::exchange(other._bagDisposables, nullptr);
    _bagDisposablesActions = std::exchange(other._bagDisposablesActions, nullptr);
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
    Add(_bagDisposablesActions, Subscription(std::move(action.action)));
}

void DisposableBag::Dispose() {
    Dispose(_bagDisposables);
    Dispose(_bagDisposablesActions);
}

Subscription DisposableBag::ToSubscription() && {
    return Subscription([bag = std::make_shared<DisposableBag>(std::move(*this))] { bag->Dispose(); });
}

void DisposableBag::Add(Entries& entries, Subscription entry) {
    if (!entries) entries = PoolEntries::Spawn();
    entries->push_back(std::move(entry));
}

void DisposableBag::Dispose(Entries& entries) {
    if (!entries) return;
    // Held here, since an entry may dispose the bag again; by index, since one may add to it.
    const Entries walked = entries;
    for (std::size_t i = 0; i < walked->size(); ++i) (*walked)[i].Dispose();
    if (entries == walked) PoolEntries::RecycleIfRunning(entries);
}

}  // namespace jigsaw::inline collections
