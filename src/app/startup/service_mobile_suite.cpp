#include "app/startup/service_mobile_suite.hpp"

#include "engine/di/container.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"

namespace jigsaw::inline app {

Task<> ServiceMobileSuite::Initialize() {
    if (!_taskInitialization) _taskInitialization = Start();
    return *_taskInitialization;
}

Task<> ServiceMobileSuite::Start() {
    try {
        _isReady = co_await _sdk.CheckAndFixDependencies() == IMobileSuiteSdk::DependencyStatus::Available;
    } catch (const std::exception&) {
        // A device without the suite is nothing unusual, and the game does without it.
    }
}

void InstallerMobileSuite::InstallBindings(Container& container) {
    container.Bind<MobileSuiteStandIn>().As<IMobileSuiteSdk, MobileSuiteStandIn>();
    container.Bind<ServiceMobileSuite>().As<IServiceMobileSuite>();
}

}  // namespace jigsaw::inline app
