#pragma once

#include <optional>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline platform {
class IMobileSuiteSdk;
}

namespace jigsaw::inline app {

/// The one start of the mobile suite, which the remote configuration and the analytics both need.
class IServiceMobileSuite {
public:
    virtual ~IServiceMobileSuite() = default;

    virtual bool IsInitialized() const = 0;

    /// Starts it, or joins the start. Ends normally whatever the outcome; a start that failed is not
    /// repeated.
    virtual Task<> Initialize() = 0;
    Task<> WaitInitialization() { return Initialize(); }
};

class ServiceMobileSuite final : public IServiceMobileSuite, public Owner {
public:
    explicit ServiceMobileSuite(IMobileSuiteSdk& sdk) : _sdk(sdk) {}

    bool IsInitialized() const override { return _isReady; }
    Task<> Initialize() override;

private:
    Task<> Start();

    IMobileSuiteSdk& _sdk;
    std::optional<Task<>> _taskInitialization;
    bool _isReady = false;
};

struct InstallerMobileSuite : FeatureInstaller<InstallerMobileSuite> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline app
