#pragma once

#include <string>
#include <string_view>

namespace jigsaw::inline events {

/// Raised by the ads, and heard as far down as the application's pause handling.
struct EventAdFullscreenStarted {
    static constexpr std::string_view Key = "EventAdStarted";

    std::string adFormat;
    std::string adUnitIdentifier;
    std::string placement;
};

}  // namespace jigsaw::inline events
