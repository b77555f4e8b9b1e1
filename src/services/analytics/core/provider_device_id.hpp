#pragma once

#include <optional>
#include <string>

#include "engine/task/task.hpp"

namespace jigsaw::inline services {

/// Unless bound otherwise, the attribution service, whose id is also the player's.
class IProviderDeviceId {
public:
    virtual ~IProviderDeviceId() = default;

    /// Waits until the source has started, however long that takes. Nothing when it has no id to give.
    virtual Task<std::optional<std::string>> RequestDeviceId() = 0;
};

/// For runs without any outside service.
class ProviderDeviceIdEditor final : public IProviderDeviceId {
public:
    Task<std::optional<std::string>> RequestDeviceId() override {
        return TaskFromResult(std::optional<std::string>(""));
    }
};

}  // namespace jigsaw::inline services
