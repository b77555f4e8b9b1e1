#pragma once

#include <string>

namespace jigsaw::inline features {

/// On the application's bus, before the store is asked.
struct EventPurchaseStart {
    std::string ProductId;
};

}  // namespace jigsaw::inline features
