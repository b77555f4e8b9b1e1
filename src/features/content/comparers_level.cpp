/*
 * Orders levels for lists in two ways: by the date they become visible, then by index, or by the
 * usage stored under one history key.
 */
#include "features/content/comparers_level.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "features/catalogue/records/service_level_usage.hpp"

namespace jigsaw::inline features {

int ComparerModelLevelDefault::Compare(const ModelLevel& a, const ModelLevel& b) const {
    const DateTime visibleA = a.DateTimeVisible();
    const DateTime visibleB = b.DateTimeVisible();
    // A positive answer puts b first, so the later date wins.
    if (visibleA != visibleB) return visibleB > visibleA ? 1 : -1;

    // Indices come with the downloaded chunks: their difference is taken wide, and held to an int.
    const std::int64_t difference = std::int64_t(b.GetComponent<ComponentConfigLevelIndex>().Index) -
                                    a.GetComponent<ComponentConfigLevelIndex>().Index;
    // Indices 7 for a and 9 for b give 2, so b goes first.
    return int(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

int ComparerLevelStateUsage::Compare(const ModelLevel& a, const ModelLevel& b) const {
    // The arguments are swapped, which turns the ascending comparison into a descending one.
    return CompareValues(_usage.GetLevelUsage(_keyHistory, b.id), _usage.GetLevelUsage(_keyHistory, a.id));
}

}  // namespace jigsaw::inline features
