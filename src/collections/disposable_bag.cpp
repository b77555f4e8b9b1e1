#include "collections/disposable_bag.hpp"

#include <memory>

#include "engine/core/log.hpp"

namespace jigsaw::inline collections {

DisposableBag& DisposableBag::operator=(DisposableBag&& other) {
    Dispose();
    _subscriptions = std::exchange(other._subscriptions, {});
    _actions = std::exchange(other._actions, {});
    return *this;
}

DisposableBag::~DisposableBag() {
    // Each failure uses up its entry, so this ends.
    while (!Guarded([this] { Dispose(); })) {
    }
}

void DisposableBag::Dispose() {
    for (std::vector<Subscription>* entries : {&_subscriptions, &_actions}) {
        // By index: an entry may add to the bag, or dispose it again.
        for (std::size_t i = 0; i < entries->size(); ++i) (*entries)[i].Dispose();
        entries->clear();
    }
}

Subscription DisposableBag::ToSubscription() && {
    return Subscription([bag = std::make_shared<DisposableBag>(std::move(*this))] { bag->Dispose(); });
}

}  // namespace jigsaw::inline collections
