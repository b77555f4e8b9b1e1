/*
 * Works out sizes and places from one usual size and a sorted list of exceptions, each with a
 * running total of the excess so far. Lookups are binary searches over that list. A change must
 * therefore keep the order, and must renew the totals from the first entry it affects.
 */
#include "engine/controls/item_sizes.hpp"

#include <algorithm>
#include <ranges>

namespace jigsaw::inline engine {

double ItemSizes::Size(int index) const {
    const std::size_t at = UnusualBefore(index);
    return at < _unusual.size() && _unusual[at].index == index ? _unusual[at].size : _usualSize;
}

double ItemSizes::Start(int index) const {
    const std::size_t before = UnusualBefore(index);
    // With a usual size of 50, spacing 10 and item 2 at 80, item 3 starts at 3 * 60 + 30 = 210.
    return index * (_usualSize + spacing) + (before > 0 ? _unusual[before - 1].excess : 0);
}

double ItemSizes::Length() const {
    return _count > 0 ? Start(_count) - spacing : 0;
}

int ItemSizes::FirstEndingAfter(double offset) const {
    const auto indexes = std::views::iota(0, _count);
    // An item that ends exactly at the offset counts as before it: with sizes of 50 and spacing
    // 10, offset 50 gives item 1.
    const auto endsBefore = [&](int index) { return Start(index + 1) - spacing <= offset; };
    return static_cast<int>(std::ranges::partition_point(indexes, endsBefore) - indexes.begin());
}

void ItemSizes::Reset(int count, double usualSize) {
    _count = count;
    _usualSize = usualSize;
    _unusual.clear();
}

void ItemSizes::SetSize(int index, double size) {
    const std::size_t at = UnusualBefore(index);
    if (at < _unusual.size() && _unusual[at].index == index) {
        _unusual[at].size = size;
    } else {
        _unusual.insert(_unusual.begin() + at, {index, size});
    }
    SumExcessFrom(at);
}

void ItemSizes::Insert(int index, int count) {
    _count += count;
    // New items have the usual size, so the totals stay right and just the indexes move.
    for (Unusual& item : _unusual | std::views::drop(UnusualBefore(index))) item.index += count;
}

void ItemSizes::Remove(int index, int count) {
    const std::size_t first = UnusualBefore(index);
    _unusual.erase(_unusual.begin() + first, _unusual.begin() + UnusualBefore(index + count));
    for (Unusual& item : _unusual | std::views::drop(first)) item.index -= count;
    _count -= count;
    // Later totals still include the excess of the erased entries.
    SumExcessFrom(first);
}

std::size_t ItemSizes::UnusualBefore(int index) const {
    return std::ranges::lower_bound(_unusual, index, {}, &Unusual::index) - _unusual.begin();
}

// Relies on the totals before `first` being right.
void ItemSizes::SumExcessFrom(std::size_t first) {
    double excess = first > 0 ? _unusual[first - 1].excess : 0;
    for (Unusual& item : _unusual | std::views::drop(first)) {
        excess += item.size - _usualSize;
        item.excess = excess;
    }
}

}  // namespace jigsaw::inline engine
