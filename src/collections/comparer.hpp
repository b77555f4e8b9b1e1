#pragma once

#include <algorithm>
#include <vector>

namespace jigsaw::inline collections {

/// An order that can be bound in a container and handed to a list.
template <class T>
class IComparer {
public:
    virtual ~IComparer() = default;

    /// Negative when `a` comes first, positive when `b` does.
    virtual int Compare(const T& a, const T& b) const = 0;

    /// Equal items keep their order.
    void Sort(std::vector<T>& items) const {
        std::stable_sort(items.begin(), items.end(),
                         [this](const T& a, const T& b) { return Compare(a, b) < 0; });
    }
};

/// -1, 0 or 1.
template <class T>
int CompareValues(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace jigsaw::inline collections
