#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/task/task.hpp"

namespace jigsaw::inline services {

struct KeyEventUserProfile {
    static constexpr std::string_view EventUserIdGained = "EventUserIdGained";
};

struct EventProfileUserIdGained {
    static constexpr std::string_view Key = KeyEventUserProfile::EventUserIdGained;
};

/// The player's id, which is the attribution service's id of this device.
class IServiceUserProfile {
public:
    virtual ~IServiceUserProfile() = default;

    /// Empty until `EventProfileUserIdGained`.
    virtual std::string GetUserId() const = 0;

    /// Waits until the attribution service has started, however long that takes. Nothing when it has no id to
    /// give.
    virtual Task<std::optional<std::string>> RequestUserId() = 0;
};

}  // namespace jigsaw::inline services
