#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline app {

/// The position of each key in a list, for sorting by it.
class ContainerOrder {
public:
    /// A key that occurs twice keeps its last position.
    void UpdateOrder(std::span<const std::string> keys) {
        _order.clear();
        for (int position = 0; const std::string& key : keys) _order[key] = position++;
    }

    /// 0 for an unknown key.
    int GetOrder(std::string_view key) const {
        const auto found = _order.find(key);
        return found == _order.end() ? 0 : found->second;
    }

private:
    OrderedMap<std::string, int> _order;
};

}  // namespace jigsaw::inline app
