#include "engine/core/delegate.hpp"

#include "engine/core/errors.hpp"

namespace jigsaw::inline engine {

bool DelegateBase::Equals(const DelegateBase& other) const {
    if (_target == other._target) return true;
    // The lifetime tells a receiver from an earlier one at the same address.
    return _target && other._target && _target->lifetime == other._target->lifetime &&
           _target->CallsTheSameAs(*other._target);
}

void DelegateBase::ThrowEmpty() {
    throw NullError("Called a delegate that is empty or whose receiver is destroyed");
}

}  // namespace jigsaw::inline engine
