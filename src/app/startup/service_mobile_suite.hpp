#pragma once

#include <cstdint>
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
    enum class State : std::int32_t {
        NotInitialized = 0,  ///< Not started yet, or the last start failed.
        Initializing = 1,    ///< The dependency check is running.
        Ready = 2,           ///< The suite answered that its dependencies are there.
    };

    explicit ServiceMobileSuite(IMobileSuiteSdk& sdk) : _sdk(sdk) {}

    bool IsInitialized() const override { return _state == State::Ready; }
    Task<> Initialize() override;

private:
    Task<> Start();

    IMobileSuiteSdk& _sdk;
    State _state = State::NotInitialized;
    std::optional<Task<>> _taskInitialization;
};

struct InstallerMobileSuite : FeatureInstaller<InstallerMobileSuite> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline app
