/*
 * Runs the mobile suite's dependency check once and lets later callers wait on that same run.
 */
#include "app/startup/service_mobile_suite.hpp"

#include "engine/di/container.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"

namespace jigsaw::inline app {

Task<> ServiceMobileSuite::Initialize() {
    // The task is kept after it ends, so a late caller gets the finished one.
    if (!_taskInitialization) _taskInitialization = Start();
    return *_taskInitialization;
}

Task<> ServiceMobileSuite::Start() {
    if (_state == State::Ready) co_return;
    _state = State::Initializing;
    try {
        const bool isAvailable =
            co_await _sdk.CheckAndFixDependencies() == IMobileSuiteSdk::DependencyStatus::Available;
        // A status other than Available counts as a failure, just as an exception does, and the
        // kept task makes either outcome final for this object.
        _state = isAvailable ? State::Ready : State::NotInitialized;
    } catch (const std::exception&) {
        // A device without the suite is nothing unusual, and the game does without it.
        _state = State::NotInitialized;
    }
}

void InstallerMobileSuite::InstallBindings(Container& container) {
    container.Bind<MobileSuiteStandIn>().As<IMobileSuiteSdk, MobileSuiteStandIn>();
    container.Bind<ServiceMobileSuite>().As<IServiceMobileSuite>();
}

}  // namespace jigsaw::inline app
