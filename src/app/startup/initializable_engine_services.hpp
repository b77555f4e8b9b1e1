/*
 * Binds the online services and a project step that starts them, and lets the start-up go on
 * without their result.
 */
#pragma once

#include "engine/di/installer.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "platform/engine_services.hpp"

namespace jigsaw::inline app {

/// Starts the engine's online services without holding its stage up.
class InitializableEngineServices final : public IInitializableProject {
public:
    static constexpr auto Environment = "production";

    explicit InitializableEngineServices(IEngineServices& engineServices) : _engineServices(engineServices) {}

    Task<> InitializeProject() override {
        // The task is forgotten, not awaited: the services may still be starting when later steps
        // run, so those must not take them as ready.
        _engineServices.InitializeAsync(Environment).Forget();
        return {};
    }

private:
    IEngineServices& _engineServices;
};

struct InstallerInitializableEngineServices : FeatureInstaller<InstallerInitializableEngineServices> {
    void InstallBindings(Container& container) {
        // The step takes IEngineServices by reference, so this binding decides which
        // implementation it starts.
        container.Bind<EngineServicesStandIn>().As<IEngineServices>();
        DiExtensions::BindInitializableProject<InitializableEngineServices>(container);
    }
};

}  // namespace jigsaw::inline app
