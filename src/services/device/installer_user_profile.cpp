/*
 * Binds the session and launch services, each together with its saved state, and adapts both to
 * the start-up sequence. One installer binds the services, and two more each add a start-up step
 * that calls one of them through its interface. The steps hold plain references, so the services
 * must outlive them.
 */
#include "services/device/installer_user_profile.hpp"

#include "events/startup/service_initialize_project.hpp"
#include "services/device/service_app_launch.hpp"
#include "services/device/service_session.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline services {
namespace {

class InitializableSession final : public IInitializableProject {
public:
    explicit InitializableSession(IServiceSession& serviceSession) : _serviceSession(serviceSession) {}

    Task<> InitializeProject() override {
        // Nothing is awaited: the session has been started by the time the empty task is returned.
        _serviceSession.Initialize();
        return {};
    }

private:
    IServiceSession& _serviceSession;
};

class InitializableAppLaunch final : public IInitializableProject {
public:
    explicit InitializableAppLaunch(IServiceAppLaunch& serviceAppLaunch)
        : _serviceAppLaunch(serviceAppLaunch) {}

    Task<> InitializeProject() override {
        _serviceAppLaunch.UpdateLastLaunches();
        return {};
    }

private:
    IServiceAppLaunch& _serviceAppLaunch;
};

}  // namespace

void InstallerUserProfile::InstallBindings(Container& container) {
    // The key names the record in saved data, so a changed key would no longer find what an
    // earlier run stored.
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateSession>(
        container, KeyInstallerUserProfile::KeySmartStateSession);
    container.Bind<ServiceSession>()
        .As<IServiceSession, IListenerAppPause, IListenerAppQuit, IListenerStorageLoad>()
        .WithArguments(SessionSettings);

    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAppLaunch>(
        container, KeyInstallerUserProfile::KeySmartStateAppLaunch);
    // It listens for the storage's load, but unlike the session service not for pause or quit.
    container.Bind<ServiceAppLaunch>().As<IServiceAppLaunch, IListenerStorageLoad>();
}

void InstallerInitializableUserProfile::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableSession>(container);
}

void InstallerInitializableAppLaunch::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableAppLaunch>(container);
}

}  // namespace jigsaw::inline services
