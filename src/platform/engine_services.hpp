#pragma once

#include <string>

#include "engine/task/task.hpp"

namespace jigsaw::inline platform {

/// The online services that come with a phone's game engine.
class IEngineServices {
public:
    virtual ~IEngineServices() = default;
    virtual Task<> InitializeAsync(std::string environmentName) = 0;
};

/// A stand-in: the desktop has no such services, so it only remembers what it was told.
class EngineServicesStandIn final : public IEngineServices {
public:
    Task<> InitializeAsync(std::string environmentName) override {
        environment = std::move(environmentName);
        return outcome;
    }

    std::string environment;

    /// A test sets this to a task that fails or never ends.
    Task<> outcome;
};

}  // namespace jigsaw::inline platform
