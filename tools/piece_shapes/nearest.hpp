#pragma once

#include <algorithm>
#include <limits>

namespace jigsaw::inline tools {

template <typename T>
struct Nearest {
    const T* item = nullptr;
    float sqrDistance = std::numeric_limits<float>::max();
};

/// The first of the nearest items. `measure` is costly, so it is asked only about the items whose cheap
/// `lowerBound` leaves them a chance. An item with an infinite bound is never chosen.
template <typename Range>
auto FindNearest(const Range& items, auto lowerBound, auto measure) {
    Nearest<typename Range::value_type> best;
    const auto offer = [&](const auto& item) {
        if (lowerBound(item) > best.sqrDistance) return;
        const float sqrDistance = measure(item);
        if (sqrDistance < best.sqrDistance || (sqrDistance == best.sqrDistance && &item < best.item)) {
            best = {&item, sqrDistance};
        }
    };
    if (items.empty()) return best;

    const auto& favourite = *std::ranges::min_element(items, {}, lowerBound);
    offer(favourite);
    for (const auto& item : items) {
        if (&item != &favourite) offer(item);
    }
    return best;
}

}  // namespace jigsaw::inline tools
