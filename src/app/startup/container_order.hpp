#pragma once

#include <span>
#include <string>
#include <string_view>

#include "collections/map_key.hpp"

namespace jigsaw::inline app {

/// The position of each key in a list, for sorting by it. Its dictionary is borrowed at the first list.
class ContainerOrder {
public:
    /// A key that occurs twice keeps its last position.
    void UpdateOrder(std::span<const std::string> keys) {
        _order.Clear();
        for (int position = 0; const std::string& key : keys) _order.SetValue(key, position++);
    }

    /// 0 for an unknown key.
    int GetOrder(std::string_view key) const { return _order.GetValue(key); }

    /// Forgets the positions and hands the dictionary back.
    void Dispose() { _order.Dispose(); }

private:
    ContainerMapKey<int> _order;
};

}  // namespace jigsaw::inline app
