// The engine's settings for this game, applied when the project's container starts.
#pragma once

#include <memory>
#include <vector>

#include "engine/di/lifecycle.hpp"

namespace jigsaw::inline app {

class ISetupBootstrapEnvironment {
public:
    virtual ~ISetupBootstrapEnvironment() = default;
    virtual void Apply() const = 0;
};

class SetupBootstrapEnvironment final : public IInitializable {
public:
    using Bootstraps = std::vector<std::shared_ptr<const ISetupBootstrapEnvironment>>;

    explicit SetupBootstrapEnvironment(Bootstraps bootstraps) : _bootstraps(std::move(bootstraps)) {}

    void Initialize() override;

private:
    Bootstraps _bootstraps;
};

/// Makes room for that many at once, so that starting one does not grow the lists mid-frame.
class SetupBootstrapTweens final : public ISetupBootstrapEnvironment {
public:
    SetupBootstrapTweens(int tweensCapacity, int sequencesCapacity)
        : _tweensCapacity(tweensCapacity), _sequencesCapacity(sequencesCapacity) {}

    void Apply() const override;

private:
    int _tweensCapacity;
    int _sequencesCapacity;
};

class SetupBootstrapFrameRate final : public ISetupBootstrapEnvironment {
public:
    explicit SetupBootstrapFrameRate(int targetFrameRate) : _targetFrameRate(targetFrameRate) {}

    void Apply() const override;

private:
    int _targetFrameRate;
};

/// Every run starts at real speed, whatever scale was saved.
class SetupBootstrapTimeScale final : public ISetupBootstrapEnvironment {
public:
    void Apply() const override;
};

}  // namespace jigsaw::inline app
